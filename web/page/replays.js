// The derbies this browser kept, newest first, each with a Download that gives the same file the
// desktop game keeps in replays/ and plays with --replay. The game stores the list under one key
// and calls bangarottaReplaysChanged once it has added a derby; an entry that is not a replay
// the game could have stored is left out rather than offered.
'use strict';

(function() {
  var kStorageKey = 'bangarotta/replays';
  var kExtension = '.replay';
  // What the game's own names hold: the date, the opponent, the home runs and the score.
  var kSafeName = /^[0-9A-Za-z_-]{1,80}$/;
  var kTexts = {
    heading: ['リプレイ', 'Replays'],
    none: ['まだ試合のリプレイはありません。', 'No derby has been kept yet.'],
    download: ['ダウンロード', 'Download'],
    best: ['ベストスコア', 'best score'],
  };

  function text(key) {
    return kTexts[key][document.documentElement.lang === 'en' ? 1 : 0];
  }

  function bytesOf(data) {
    try {
      var raw = window.atob(data);
      var bytes = new Uint8Array(raw.length);
      for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
      return bytes;
    } catch (error) {
      return null;
    }
  }

  function kept() {
    var list;
    try {
      list = JSON.parse(window.localStorage.getItem(kStorageKey) || '[]');
    } catch (error) {
      return [];
    }
    if (!Array.isArray(list)) return [];
    var replays = [];
    list.forEach(function(entry) {
      if (!entry || typeof entry.name !== 'string' || !kSafeName.test(entry.name) ||
          typeof entry.data !== 'string') {
        return;
      }
      var bytes = bytesOf(entry.data);
      if (bytes && bytes.length > 0) replays.push({name: entry.name, best: entry.best === true, bytes: bytes});
    });
    return replays.reverse();
  }

  // Links made for the last list, whose blobs are let go when the list is drawn again.
  var links = [];

  function show() {
    var box = document.getElementById('replays');
    if (!box) return;
    links.forEach(function(url) { URL.revokeObjectURL(url); });
    links = [];
    box.textContent = '';
    var heading = document.createElement('h2');
    heading.textContent = text('heading');
    box.appendChild(heading);
    var replays = kept();
    if (replays.length === 0) {
      var none = document.createElement('p');
      none.textContent = text('none');
      box.appendChild(none);
      return;
    }
    var list = document.createElement('ol');
    replays.forEach(function(replay) {
      var item = document.createElement('li');
      var name = document.createElement('span');
      name.className = 'replay-name';
      name.textContent = replay.name + (replay.best ? ' (' + text('best') + ')' : '');
      var link = document.createElement('a');
      var url = URL.createObjectURL(new Blob([replay.bytes], {type: 'application/octet-stream'}));
      links.push(url);
      link.href = url;
      link.download = replay.name + kExtension;
      link.className = 'button replay-download';
      link.textContent = text('download');
      item.appendChild(name);
      item.appendChild(document.createTextNode(' '));
      item.appendChild(link);
      list.appendChild(item);
    });
    box.appendChild(list);
  }

  window.bangarottaReplaysChanged = show;
  // The language switch changes the root's lang; the list follows it.
  new MutationObserver(show).observe(document.documentElement,
                                     {attributes: true, attributeFilter: ['lang']});
  // Another tab of the game may keep a derby too.
  window.addEventListener('storage', function(event) {
    if (event.key === kStorageKey) show();
  });
  show();
})();
