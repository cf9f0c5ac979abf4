// Changes to the page while the game plays, and the notices beside the picture. The game's next frame reads the picture's place on
// the page, so a change made while the game plays is laid out before that frame comes, or the
// frame would lay the whole page out. The game's own changes, such as the list of kept derbies
// after a derby, are made when the page is idle and laid out there.
import {onLanguageChange, text} from './language.js';

// The longest a change waits for the page to be idle.
const kIdleWaitMs = 500;

function layOutNow() {
  document.body.getBoundingClientRect();
}

// Runs `change` between the game's frames, when the page is next idle, and lays it out there.
export function betweenFrames(change) {
  const run = () => {
    change();
    layOutNow();
  };
  if (window.requestIdleCallback) {
    window.requestIdleCallback(run, {timeout: kIdleWaitMs});
  } else {
    setTimeout(run, 0);
  }
}

// The page's own notices, said again in the new language when the switch changes it.
const sayings = [];

// A line in the notices beside the picture, laid out as it is added. Most come from the page's
// own events, between frames; one the game says (in the game's words, as it said it) comes
// inside its frame, which would have laid it out all the same.
export function notice(line, className = '') {
  const item = document.createElement('li');
  if (className) item.className = className;
  item.textContent = line;
  document.getElementById('notices').appendChild(item);
  layOutNow();
  return item;
}

// A notice in the page's words: the text `key` of texts.js, filled in from `values`.
export function saying(key, values = {}, className = '') {
  sayings.push({item: notice(text(key, values), className), key, values});
}

onLanguageChange(() => {
  for (const {item, key, values} of sayings) item.textContent = text(key, values);
});
