// The page around the game: loading progress, notices, the end of a run, full screen, the
// download and load of the progress file the game keeps in this browser's storage, the
// instructions for the hand in use, and the offline copy of the site.
'use strict';

(function() {
  // A progress file is 200 bytes; anything near this size is some other file.
  var kLargestProgressFile = 64 * 1024;

  var canvas = document.getElementById('screen');
  var loading = document.getElementById('loading');
  var loadingText = document.getElementById('loading-text');
  var loadingBar = document.getElementById('loading-bar');
  var notices = document.getElementById('notices');

  // The game's next frame reads the picture's place on the page, so a change to the page made
  // while the game plays is laid out before that frame comes, or the frame would lay the whole
  // page out. The game's own changes, such as the list of kept derbies after a derby, are made
  // when the page is idle and laid out there.
  var kIdleWaitMs = 500;

  function layOutNow() {
    document.body.getBoundingClientRect();
  }

  window.bangarottaBetweenFrames = function(change) {
    var run = function() {
      change();
      layOutNow();
    };
    if (window.requestIdleCallback) {
      window.requestIdleCallback(run, {timeout: kIdleWaitMs});
    } else {
      setTimeout(run, 0);
    }
  };

  // A notice is laid out as it is added. Most come from the page's own events, between frames;
  // one the game says comes inside its frame, which would have laid it out all the same.
  function notice(text) {
    var item = document.createElement('li');
    item.textContent = text;
    notices.appendChild(item);
    layOutNow();
  }

  function fail(text) {
    loading.hidden = false;
    loadingBar.hidden = true;
    loadingText.textContent = text;
  }

  var preparing = false;

  // ?seed=N plays a repeatable game (the tests use it); otherwise every game is new.
  var seed = new URLSearchParams(window.location.search).get('seed');

  window.Module = {
    canvas: canvas,
    arguments: seed !== null && /^\d+$/.test(seed) ? ['--seed', seed] : [],
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    setStatus: function(text) {
      var parts = /\((\d+)\/(\d+)\)/.exec(text);
      if (parts) {
        loadingBar.max = Number(parts[2]);
        loadingBar.value = Number(parts[1]);
        loadingText.textContent = pageLanguage.say('読み込み中… ', 'Loading… ') +
            Math.floor(Number(parts[1]) / 1048576 * 10) / 10 + ' / ' +
            Math.floor(Number(parts[2]) / 1048576 * 10) / 10 + ' MB';
      } else if (text === '') {
        loading.hidden = true;
        // The pictures are ready and the title is about to show.
        if (preparing) keepOffline();
      } else if (/Preparing/.test(text)) {
        preparing = true;
        loadingBar.removeAttribute('value');
        loadingText.textContent =
            pageLanguage.say('画像と音を準備中…', 'Preparing pictures and sounds…');
      }
    },
    onNotice: notice,
    onGameEnded: function() {
      document.getElementById('ended').hidden = false;
    },
    onAbort: function(what) {
      fail(pageLanguage.say('ゲームを開始できませんでした: ' + what +
                                '。ページを再読み込みしてください。',
                            'The game could not start: ' + what + '. Reload the page to try again.'));
    },
  };

  // The game's files are fetched by loader.js, which says when the server answers with an
  // error or not at all: the page says so instead of showing a black box.
  function downloadFailed(message) {
    var reason = message.replace(/^Uncaught (Error: )?/, '');
    fail(pageLanguage.say('ゲームのデータを読み込めませんでした (' + reason +
                              ')。ページを再読み込みしてください。',
                          'The game\'s data could not be downloaded (' + reason +
                              '). Reload the page to try again.'));
  }
  window.Module.onDownloadFailed = downloadFailed;
  window.addEventListener('error', function(event) {
    var message = String(event.message || '');
    if (/NetworkError|\.data|\.wasm|Not Found|: http/.test(message)) downloadFailed(message);
  });

  document.getElementById('again').addEventListener('click', function() {
    window.location.reload();
  });

  // The game names the stored file that holds the progress once it has started.
  function progressKey() {
    if (window.Module.progressKey) return window.Module.progressKey;
    notice('ゲームの準備中です / The game is still loading.');
    return null;
  }

  function storedProgress(key) {
    try {
      return window.localStorage.getItem(key);
    } catch (error) {
      notice(pageLanguage.say('このブラウザは保存を許可していません: ',
                              'This browser does not allow storage: ') +
             error.message);
      return null;
    }
  }

  document.getElementById('download').addEventListener('click', function() {
    var key = progressKey();
    if (key === null) return;
    var text = storedProgress(key);
    if (text === null) {
      notice(pageLanguage.say('まだ進行状況がありません。', 'No progress has been kept yet.'));
      return;
    }
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = 'save.dat';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
  });

  // The game reads its progress when it starts, and would write what it holds over a file
  // loaded under it: so the page starts again on the loaded file.
  document.getElementById('load').addEventListener('change', function(event) {
    var file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    if (file.size > kLargestProgressFile) {
      notice(pageLanguage.say(file.name + ' は進行状況ファイルではありません (' + file.size +
                                  ' バイト)。',
                              file.name + ' is not a progress file (' + file.size + ' bytes).'));
      return;
    }
    var key = progressKey();
    if (key === null) return;
    file.arrayBuffer().then(function(buffer) {
      var bytes = new Uint8Array(buffer);
      var binary = '';
      for (var i = 0; i < bytes.length; ++i) binary += String.fromCharCode(bytes[i]);
      try {
        window.localStorage.setItem(key, btoa(binary));
      } catch (error) {
        notice(pageLanguage.say('読み込めませんでした: ', 'The browser refused to keep it: ') +
               error.message);
        return;
      }
      window.location.reload();
    });
  });

  // The instructions follow the hand in use: a finger on a touch screen, the mouse elsewhere,
  // and whichever touched the page last on a machine with both.
  var root = document.documentElement;
  root.classList.toggle('touch', window.matchMedia('(pointer: coarse)').matches);
  window.addEventListener('pointerdown', function(event) {
    if (event.pointerType === 'touch' || event.pointerType === 'mouse') {
      root.classList.toggle('touch', event.pointerType === 'touch');
    }
  }, true);

  // A touch screen has no right button: these stand in for it.
  Array.prototype.forEach.call(document.querySelectorAll('.right-button'), function(button) {
    button.addEventListener('click', function() {
      if (window.Module.pressRightButton) window.Module.pressRightButton();
    });
  });

  function toggleFullScreen() {
    var box = document.getElementById('game-box');
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (box.requestFullscreen) {
      box.requestFullscreen().then(function() {
        // A phone turns the picture sideways where the browser lets a page say so.
        if (screen.orientation && screen.orientation.lock) {
          return screen.orientation.lock('landscape').catch(function() {});
        }
      }, function(error) {
        notice(pageLanguage.say('全画面にできません: ', 'Full screen refused: ') + error.message);
      });
    }
  }

  document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
  // Alt+Enter switches full screen, as on the desktop; F11 is the browser's own.
  window.addEventListener('keydown', function(event) {
    if (event.code === 'Enter' && event.altKey && !event.repeat) {
      event.preventDefault();
      toggleFullScreen();
    }
  });

  // The offline copy of the site, kept by sw.js. What it has done is also kept here, where the
  // tests read it.
  var site = window.bangarottaSite = {offline: false, updateReady: false};
  var kSiteWorker = 'sw.js';
  // Long enough for a worker busy with another page; after it the game starts as it is.
  var kTakeOverWaitMs = 3000;

  function startGame() {
    if (site.started) return;
    site.started = true;
    window.bangarottaLoader.start();
  }

  function updateReady() {
    if (site.updateReady) return;
    site.updateReady = true;
    notice('新しい版の準備ができました。次に開いたときに切り替わります / ' +
           'A new version is ready: it takes over the next time the game starts.');
  }

  function watch(registration) {
    var workers = navigator.serviceWorker;
    if (registration.waiting && workers.controller) updateReady();
    registration.addEventListener('updatefound', function() {
      var worker = registration.installing;
      if (!worker) return;
      worker.addEventListener('statechange', function() {
        if (worker.state === 'installed' && workers.controller) updateReady();
      });
    });
    workers.ready.then(function() {
      site.offline = true;
      if (!workers.controller) {
        notice('このブラウザに保存しました。次からはネットワークなしでも遊べます / ' +
               'Saved in this browser: from now on the game also starts without the network.');
      }
    });
  }

  // A version that finished downloading while an older one ran takes over now, before the game
  // starts: never in the middle of a derby, and never an old script with new data.
  function takeOverThenStart(registration) {
    var workers = navigator.serviceWorker;
    if (!registration || !registration.waiting || !workers.controller) {
      startGame();
      return;
    }
    workers.addEventListener('controllerchange', function() { window.location.reload(); });
    registration.waiting.postMessage('take-over');
    setTimeout(startGame, kTakeOverWaitMs);
  }

  var workersAllowed = 'serviceWorker' in navigator && window.isSecureContext;

  // Once the title shows, so that the copy's downloads do not slow the first visit.
  function keepOffline() {
    if (!workersAllowed || site.registering) return;
    site.registering = true;
    navigator.serviceWorker.register(kSiteWorker).then(watch, function(error) {
      notice('オフライン用に保存できません / The game cannot be kept for offline play: ' +
             error.message);
    });
  }

  // Right clicks near the picture, and keys, belong to the game; the game has the keyboard from
  // the start, until the player takes it to the page's buttons with Tab or a click. Focusing lays
  // the page out, so it comes after everything above has changed the page.
  canvas.addEventListener('mousedown', function() { canvas.focus({preventScroll: true}); });
  canvas.focus({preventScroll: true});

  if (workersAllowed) {
    navigator.serviceWorker.getRegistration().then(takeOverThenStart, startGame);
  } else {
    startGame();
  }
})();
