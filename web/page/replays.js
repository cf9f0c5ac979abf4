// The derbies this browser kept, newest first, each with Watch, Download (the same file the
// desktop game keeps in replays/ and plays with --replay) and a share link; a replay file loaded
// from the machine, or carried by a link (index.html#replay=<base64url>), is watched in the
// game's picture. The game stores the list under one key and calls bangarottaReplaysChanged once
// it has added a derby; an entry that is not a replay the game could have stored is left out.
//
// Watching hands the bytes to the game (window.bangarottaWatch), which reads and checks them as
// the desktop does, plays them on the progress inside the replay and touches none of the
// player's storage; the page says a refusal in one line and offers the game back once a replay
// is over.
'use strict';

(function() {
  var kStorageKey = 'bangarotta/replays';
  var kExtension = '.replay';
  // What the game's own names hold: the date, the opponent, the home runs and the score.
  var kSafeName = /^[0-9A-Za-z_-]{1,80}$/;
  // The game refuses a larger file; one byte more is read, for it to say so.
  var kLargestReplay = 1 << 20;
  // A link is offered, and read, only up to this length.
  var kLongestLink = 32 * 1024;
  var kLinkKey = 'replay=';
  var kTexts = {
    heading: ['リプレイ', 'Replays'],
    none: ['まだ試合のリプレイはありません。', 'No derby has been kept yet.'],
    download: ['ダウンロード', 'Download'],
    best: ['ベストスコア', 'best score'],
    watch: ['見る', 'Watch'],
    link: ['共有リンク', 'Share link'],
    linkHint: ['このリンクを開くと、同じ試合がリプレイで見られます',
               'Opening this link plays the same derby'],
    tooLarge: ['リンクには大きすぎます', 'too large for a link'],
    load: ['リプレイファイルを読み込む', 'Load a replay file'],
    watching: ['リプレイを再生中: スペースで一時停止、← → で速さ、Esc で終了。',
               'Watching a replay: Space pauses, Left and Right change the speed, Escape stops.'],
    ended: ['リプレイが終わりました: ホームラン {h} 本、スコア {s}。',
            'The replay has ended: {h} home runs, score {s}.'],
    stopped: ['リプレイを止めました: ホームラン {h} 本、スコア {s}。',
              'The replay was stopped: {h} home runs, score {s}.'],
    refused: ['このリプレイは再生できません: {r}', 'This replay cannot be played: {r}'],
    linkTooLong: ['リンクが 32 kB を超えています', 'the link is longer than 32 kB'],
    linkDamaged: ['リンクが壊れています', 'the link is damaged'],
    unreadable: ['ファイルを読めません', 'the file cannot be read'],
    play: ['ゲームに戻る', 'Back to the game'],
    slower: ['遅く', 'Slower'],
    pause: ['一時停止 / 再開', 'Pause / go on'],
    faster: ['速く', 'Faster'],
    stop: ['止める', 'Stop'],
  };
  // The viewer's keys, as the page's buttons press them: a touch screen has no keyboard.
  var kWatchKeys = [['slower', 'ArrowLeft'], ['pause', 'Space'], ['faster', 'ArrowRight'],
                    ['stop', 'Escape']];

  function text(key, values) {
    var line = kTexts[key][document.documentElement.lang === 'en' ? 1 : 0];
    Object.keys(values || {}).forEach(function(name) {
      line = line.replace('{' + name + '}', values[name]);
    });
    return line;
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

  function base64Url(bytes) {
    var raw = '';
    for (var i = 0; i < bytes.length; ++i) raw += String.fromCharCode(bytes[i]);
    return window.btoa(raw).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  // Null for anything but base64url.
  function fromBase64Url(code) {
    if (!/^[A-Za-z0-9_-]*$/.test(code) || code.length % 4 === 1) return null;
    var padded = code.replace(/-/g, '+').replace(/_/g, '/');
    while (padded.length % 4 !== 0) padded += '=';
    return bytesOf(padded);
  }

  // The page's own address with the replay in it.
  function linkTo(bytes) {
    var page = window.location;
    return page.origin + page.pathname + '#' + kLinkKey + base64Url(bytes);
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

  // --- Watching ------------------------------------------------------------------------------

  var canvas = document.getElementById('screen');
  // Said beside the picture while a replay plays, and over it once the replay is over.
  var watchLine = document.createElement('p');
  watchLine.id = 'watching';
  watchLine.hidden = true;
  var endBox = document.createElement('p');
  endBox.id = 'watch-end';
  endBox.hidden = true;
  var endLine = document.createElement('span');
  var playButton = document.createElement('button');
  playButton.type = 'button';
  playButton.className = 'watch-play';
  endBox.appendChild(endLine);
  endBox.appendChild(document.createTextNode(' '));
  endBox.appendChild(playButton);
  var backButton = playButton.cloneNode();
  var watchText = document.createElement('span');
  watchLine.appendChild(watchText);
  watchLine.appendChild(document.createTextNode(' '));
  var watchKeys = document.createElement('span');
  watchKeys.className = 'watch-keys';
  var keyButtons = kWatchKeys.map(function(pair) {
    var key = document.createElement('button');
    key.type = 'button';
    key.className = 'watch-' + pair[0];
    // Only while a replay plays: the same keys mean other things to the game itself.
    key.addEventListener('click', function() {
      if (watch.state === 'watching' && window.Module && window.Module.pressKey) {
        window.Module.pressKey(pair[1]);
      }
    });
    watchKeys.appendChild(key);
    return key;
  });
  watchLine.appendChild(watchKeys);
  watchLine.appendChild(backButton);

  // What the game takes and tells (web_page.js); the tests read state and result too.
  var watch = window.bangarottaWatch = {
    request: null,
    playRequested: false,
    // idle, asked, watching, ended, refused or playing
    state: 'idle',
    result: null,
    started: function() {
      watch.state = 'watching';
      watch.result = null;
      var ended = document.getElementById('ended');
      if (ended) ended.hidden = true;
      showWatch();
    },
    refused: function(reason) {
      watch.state = 'refused';
      forgetLink();
      say(text('refused', {r: reason}));
    },
    ended: function(stopped, homeRuns, score) {
      watch.state = 'ended';
      watch.result = {stopped: stopped, homeRuns: homeRuns, score: score};
      showWatch();
      playButton.focus({preventScroll: true});
    },
  };

  function say(line) {
    var notices = document.getElementById('notices');
    var item = document.createElement('li');
    item.className = 'replay-refused';
    item.textContent = line;
    notices.appendChild(item);
  }

  function showWatch() {
    watchLine.hidden = watch.state !== 'watching';
    endBox.hidden = watch.state !== 'ended';
    watchText.textContent = text('watching');
    playButton.textContent = backButton.textContent = text('play');
    keyButtons.forEach(function(key, index) { key.textContent = text(kWatchKeys[index][0]); });
    if (watch.result) {
      endLine.textContent = text(watch.result.stopped ? 'stopped' : 'ended',
                                 {h: watch.result.homeRuns, s: watch.result.score});
    }
  }

  // The game takes the bytes at its next frame, or as it starts; the viewer's keys go to it.
  function watchBytes(bytes) {
    watch.request = bytes;
    watch.state = 'asked';
    if (canvas) canvas.focus({preventScroll: true});
  }

  function forgetLink() {
    if (window.location.hash.indexOf('#' + kLinkKey) === 0) {
      window.history.replaceState(null, '', window.location.pathname + window.location.search);
    }
  }

  function backToGame() {
    watch.playRequested = true;
    watch.state = 'playing';
    watch.result = null;
    forgetLink();
    showWatch();
    if (canvas) canvas.focus({preventScroll: true});
  }
  playButton.addEventListener('click', backToGame);
  backButton.addEventListener('click', backToGame);

  // A link's replay: its length is bounded before anything is decoded, and the bytes go only to
  // the game's reader, which refuses what is not a whole replay of this game.
  function watchLink() {
    var hash = window.location.hash;
    if (hash.indexOf('#' + kLinkKey) !== 0) return;
    if (hash.length > kLongestLink) {
      watch.refused(text('linkTooLong'));
      return;
    }
    var bytes = fromBase64Url(hash.slice(1 + kLinkKey.length));
    if (!bytes) {
      watch.refused(text('linkDamaged'));
      return;
    }
    watchBytes(bytes);
  }

  function loadFile(event) {
    var file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    forgetLink();
    file.slice(0, kLargestReplay + 1).arrayBuffer().then(function(buffer) {
      watchBytes(new Uint8Array(buffer));
    }, function() {
      watch.refused(text('unreadable'));
    });
  }

  // --- The list ------------------------------------------------------------------------------

  // Links made for the last list, whose blobs are let go when the list is drawn again.
  var links = [];

  function button(label, className) {
    var element = document.createElement('button');
    element.type = 'button';
    element.className = className;
    element.textContent = label;
    return element;
  }

  function loadControl() {
    var label = document.createElement('label');
    label.className = 'button replay-load';
    var caption = document.createElement('span');
    caption.textContent = text('load');
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = kExtension + ',application/octet-stream';
    input.addEventListener('change', loadFile);
    label.appendChild(caption);
    label.appendChild(input);
    return label;
  }

  function shareLink(replay) {
    var address = linkTo(replay.bytes);
    if (address.length > kLongestLink) {
      var note = document.createElement('span');
      note.className = 'replay-link-too-large';
      note.textContent = '(' + text('tooLarge') + ')';
      return note;
    }
    var link = document.createElement('a');
    link.href = address;
    link.className = 'button replay-link';
    link.title = text('linkHint');
    link.textContent = text('link');
    return link;
  }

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
      var watchButton = button(text('watch'), 'replay-watch');
      watchButton.addEventListener('click', function() {
        forgetLink();
        watchBytes(replay.bytes);
      });
      var link = document.createElement('a');
      var url = URL.createObjectURL(new Blob([replay.bytes], {type: 'application/octet-stream'}));
      links.push(url);
      link.href = url;
      link.download = replay.name + kExtension;
      link.className = 'button replay-download';
      link.textContent = text('download');
      [name, watchButton, link, shareLink(replay)].forEach(function(part) {
        item.appendChild(part);
        item.appendChild(document.createTextNode(' '));
      });
      list.appendChild(item);
    });
    box.appendChild(list);
  }

  var gameBox = document.getElementById('game-box');
  if (gameBox) gameBox.appendChild(endBox);
  // Beside the page's other buttons, which a phone held upright shows under the picture; the
  // list below them may run past the screen's end.
  var controls = document.getElementById('controls');
  var loadReplay = loadControl();
  if (controls) controls.appendChild(loadReplay);
  // Its buttons above the page's others, within reach without scrolling on a phone.
  if (controls) controls.parentNode.insertBefore(watchLine, controls);

  // The game says so from inside the frame that kept a derby; the list is redrawn, and the page
  // laid out, between frames (page.js), so that the game's next frame does not wait for them.
  window.bangarottaReplaysChanged = function() { window.bangarottaBetweenFrames(show); };
  // The language switch changes the root's lang; the list and the lines follow it.
  new MutationObserver(function() {
    loadReplay.firstChild.textContent = text('load');
    show();
    showWatch();
  }).observe(document.documentElement, {attributes: true, attributeFilter: ['lang']});
  // Another tab of the game may keep a derby too.
  window.addEventListener('storage', function(event) {
    if (event.key === kStorageKey) show();
  });
  // A link opened in the page already open, or a share link clicked in the list.
  window.addEventListener('hashchange', watchLink);
  show();
  showWatch();
  watchLink();
})();
