// The page around the game: every hook the page's scripts (web/page/) and the browser tests read
// or call lives here, and nowhere else, so that what the page and the game say to each other is
// found in one place: the canvas, the status and notice lines, the watched replay's controls,
// the progress file's key, the frame count and state the tests wait on, and the functions the
// page's own buttons call. The other roles reach the page only through PAGE.

var LibraryBangarottaPage = {
  $PAGE: {
    // Whether the page is in English, kept as the page's language changes.
    english: null,

    say: function(text) {
      if (Module['onNotice']) Module['onNotice'](text);
    },

    // The page's replay controls (replays.js): they hand over replays to watch and ask for the
    // game back; the game tells them how watching goes.
    watchPage: function() {
      return typeof window !== 'undefined' ? window.bangarottaWatch : undefined;
    },

    // The page's canvas, which the game's picture is drawn on.
    canvas: function() { return Module['canvas']; },

    // The line under the canvas while the game gets ready.
    setStatus: function(text) {
      if (Module['setStatus']) Module['setStatus'](text);
    },

    // Functions the page's own buttons call: a key of a replay's (replays.js), the right button
    // for a touch screen (page.js), the sound's volume; and the bytes of pictures the page holds,
    // for the bench.
    offerKeyPresses: function(press) { Module['pressKey'] = press; },
    offerRightButton: function(press) { Module['pressRightButton'] = press; },
    offerPictureBytes: function(count) { Module['pictureBytes'] = count; },
    // The volume, for the page's sound buttons: setSoundVolume(percent, muted) and soundVolume()
    // (web_audio.js).
    offerSoundVolume: function(set, get) {
      Module['setSoundVolume'] = set;
      Module['soundVolume'] = get;
    },

    // What the game did, for the page's tests as the game's state is: the draws that found their
    // picture not yet ready, and where the game last read the pointer.
    blankDrawn: function(count) { Module['blankDraws'] = count; },
    pointerRead: function(x, y) {
      Module['pointerX'] = x;
      Module['pointerY'] = y;
    },

    // The list of kept replays changed (web_keep_replay).
    replaysChanged: function() {
      if (window.bangarottaReplaysChanged) window.bangarottaReplaysChanged();
    },
  },

  web_prepare__deps: ['$PAGE', '$AUDIO', '$TEXT'],
  web_prepare: function(ready, run) {
    PAGE.setStatus('Preparing sounds...');
    Promise.all([AUDIO.prepareSounds(), TEXT.loadFont()]).then(function() {
      PAGE.setStatus('');
      {{{ makeDynCall('vi', 'ready') }}}(run);
    });
  },

  web_name_progress_file__deps: ['$STORAGE'],
  web_name_progress_file: function(path) {
    Module['progressKey'] = STORAGE.kStoragePrefix + UTF8ToString(path);
  },

  web_frame_ran: function(state, ballOutcome) {
    Module['gameFrames'] = (Module['gameFrames'] || 0) + 1;
    Module['gameState'] = state;
    Module['ballOutcome'] = ballOutcome;
  },

  web_game_ended: function() {
    if (Module['onGameEnded']) Module['onGameEnded']();
  },

  // The page's language is its root element's: the language switch sets it. Not in a page at
  // all, the game is in its own Japanese.
  web_english__deps: ['$PAGE'],
  web_english: function() {
    if (typeof document === 'undefined') return 0;
    if (PAGE.english === null) {
      var root = document.documentElement;
      var read = function() { PAGE.english = /^en/.test(root.lang) ? 1 : 0; };
      read();
      new MutationObserver(read).observe(root, {attributes: true, attributeFilter: ['lang']});
    }
    return PAGE.english;
  },

  web_take_watch_request__deps: ['$PAGE', '$AUDIO'],
  web_take_watch_request: function(count) {
    var page = PAGE.watchPage();
    var bytes = page && page.request;
    if (!bytes) return 0;
    page.request = null;
    // The page's button was the viewer's gesture: the replay's sounds may play.
    AUDIO.startAudio();
    var out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAP32[count >> 2] = bytes.length;
    return out;
  },

  web_take_play_request__deps: ['$PAGE'],
  web_take_play_request: function() {
    var page = PAGE.watchPage();
    if (!page || !page.playRequested) return 0;
    page.playRequested = false;
    return 1;
  },

  web_watch_started__deps: ['$PAGE'],
  web_watch_started: function() {
    var page = PAGE.watchPage();
    if (page) page.started();
  },

  web_watch_refused__deps: ['$PAGE'],
  web_watch_refused: function(reason) {
    var page = PAGE.watchPage();
    if (page) page.refused(UTF8ToString(reason));
  },

  web_watch_ended__deps: ['$PAGE'],
  web_watch_ended: function(stopped, homeRuns, score) {
    var page = PAGE.watchPage();
    if (page) page.ended(stopped !== 0, homeRuns, score);
  },

  web_notice__deps: ['$PAGE'],
  web_notice: function(text) { PAGE.say(UTF8ToString(text)); },
};

mergeInto(LibraryManager.library, LibraryBangarottaPage);
