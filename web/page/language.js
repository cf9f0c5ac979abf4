// The page's language, 日本語 or English, and the game's with it: the game draws its words in
// the language of the page's root element, frame by frame. ?lang=ja|en in the address decides
// for that visit; otherwise the player's last choice, kept in this browser; on a first visit,
// the browser's preferred language (Japanese for ja, English for anything else).
'use strict';

var pageLanguage = (function() {
  var kStorageKey = 'bangarotta/language';
  var kLanguages = ['ja', 'en'];

  // Every text of the page, by the data-text of the element that shows it.
  var kTexts = {
    'loading': ['読み込み中…', 'Loading…'],
    'ended': ['ゲームは終了しました。', 'The game has ended.'],
    'again': ['もう一度遊ぶ', 'Play again'],
    'full-screen': ['全画面', 'Full screen'],
    'download': ['進行状況を保存', 'Download progress'],
    'load': ['進行状況を読み込む', 'Load progress'],
  };

  function known(value) {
    return kLanguages.indexOf(value) >= 0 ? value : null;
  }

  function stored() {
    try {
      return known(window.localStorage.getItem(kStorageKey));
    } catch (error) {
      return null;
    }
  }

  function preferred() {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                  : [navigator.language || ''];
    return /^ja(-|$)/i.test(list[0]) ? 'ja' : 'en';
  }

  var current = known(new URLSearchParams(window.location.search).get('lang')) || stored() ||
      preferred();

  function show() {
    document.documentElement.lang = current;
    var index = kLanguages.indexOf(current);
    document.querySelectorAll('[data-text]').forEach(function(element) {
      var texts = kTexts[element.getAttribute('data-text')];
      if (texts) element.textContent = texts[index];
    });
    document.querySelectorAll('section[lang]').forEach(function(section) {
      section.hidden = section.lang !== current;
    });
    document.querySelectorAll('#language button').forEach(function(button) {
      button.setAttribute('aria-pressed', String(button.getAttribute('data-lang') === current));
    });
  }

  // A choice on the switch is the player's from now on: kept, and no longer overridden by an
  // address that named a language.
  function choose(language) {
    current = language;
    try {
      window.localStorage.setItem(kStorageKey, language);
    } catch (error) {
      // Storage refused: the choice holds for this visit.
    }
    var address = new URL(window.location.href);
    if (address.searchParams.has('lang')) {
      address.searchParams.delete('lang');
      window.history.replaceState(null, '', address);
    }
    show();
  }

  document.querySelectorAll('#language button').forEach(function(button) {
    button.addEventListener('click', function() { choose(button.getAttribute('data-lang')); });
  });
  show();

  return {
    current: function() { return current; },
    // The Japanese or the English of a line the page says.
    say: function(japanese, english) { return current === 'en' ? english : japanese; },
  };
})();
