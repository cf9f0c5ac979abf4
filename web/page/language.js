// The page's language, 日本語 or English, and the game's with it: the game asks for it frame by
// frame (game.js). The rule is language_rule.js's: ?lang=ja|en in the address, then the
// player's last choice on the switch, kept in this browser, then the browser's preferred
// languages. The page's root element carries it too, for its styles and the browser's reading
// of the page, and the page's title, description, app manifest and still of the title follow it.
import {chooseLanguage} from './language_rule.js';
import {kLanguageKey, keepText, readText} from './storage.js';
import {kManifests, kStills, textIn} from './texts.js';

function preferred() {
  if (navigator.languages && navigator.languages.length) return navigator.languages;
  return navigator.language ? [navigator.language] : [];
}

let current = chooseLanguage({asked: new URLSearchParams(window.location.search).get('lang'),
                              kept: readText(kLanguageKey), preferred: preferred()});
const listeners = [];

export function language() {
  return current;
}

// The text `key` of texts.js in the page's language.
export function text(key, values) {
  return textIn(current, key, values);
}

// `listener` is called after each change of language, once the page's own texts follow it.
export function onLanguageChange(listener) {
  listeners.push(listener);
}

// The still of the title in the page's language. The browser goes on showing the one it has
// until the other is in; one still coming in is let finish first (some browsers count a request
// cut short as a failure).
function showStill() {
  const still = document.getElementById('still');
  if (still.hidden || still.getAttribute('src') === kStills[current]) return;
  if (!still.complete) {
    for (const type of ['load', 'error']) still.addEventListener(type, showStill, {once: true});
    return;
  }
  still.setAttribute('src', kStills[current]);
}

// The elements of index.html that name a text: data-text for what they show, data-label for
// what they are called (aria-label), data-content for a meta element's content.
function show() {
  document.documentElement.lang = current;
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = text(element.dataset.text);
  }
  for (const element of document.querySelectorAll('[data-label]')) {
    element.setAttribute('aria-label', text(element.dataset.label));
  }
  for (const element of document.querySelectorAll('[data-content]')) {
    element.setAttribute('content', text(element.dataset.content));
  }
  document.querySelector('link[rel="manifest"]').setAttribute('href', kManifests[current]);
  showStill();
  for (const section of document.querySelectorAll('section[lang]')) {
    section.hidden = section.lang !== current;
  }
  for (const button of document.querySelectorAll('#language button')) {
    button.setAttribute('aria-pressed', String(button.dataset.lang === current));
  }
}

// A choice on the switch is the player's from now on: kept, and no longer overridden by an
// address that named a language. Storage refused, the choice holds for this visit.
function choose(choice) {
  current = choice;
  keepText(kLanguageKey, choice);
  const address = new URL(window.location.href);
  if (address.searchParams.has('lang')) {
    address.searchParams.delete('lang');
    window.history.replaceState(null, '', address);
  }
  show();
  for (const listener of listeners) listener(current);
}

for (const button of document.querySelectorAll('#language button')) {
  button.addEventListener('click', () => choose(button.dataset.lang));
}
show();
