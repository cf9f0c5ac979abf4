// The page around the game. The page hands the game one object, Module.page (its side is
// web/page/game.js), and everything the platform says to the page or asks of it goes to that
// object through PAGE: this file's functions, and the other roles' calls on PAGE.page (the
// canvas, notices, the functions the page's own buttons call, storage). Nothing else of the
// platform reaches the page, and the page reaches the platform through nothing else.

var LibraryBangarottaPage = {
  $PAGE: {
    page: null,
  },
  $PAGE__postset: 'PAGE.page = Module["page"];',

  web_prepare__deps: ['$PAGE', '$AUDIO', '$TEXT'],
  // The audio is opened in a task of its own, after the one that opened the canvas: making an
  // audio context costs a phone tens of milliseconds, which the page's thread takes better apart.
  web_prepare: function(ready, run) {
    PAGE.page.preparing();
    setTimeout(function() {
      AUDIO.openAudio();
      Promise.all([AUDIO.prepareSounds(), TEXT.loadFont()]).then(function() {
        PAGE.page.ready();
        {{{ makeDynCall('vi', 'ready') }}}(run);
      });
    }, 0);
  },

  web_name_progress_file__deps: ['$PAGE'],
  web_name_progress_file: function(path) { PAGE.page.progressFileNamed(UTF8ToString(path)); },

  web_frame_ran__deps: ['$PAGE'],
  web_frame_ran: function(state, ballOutcome) { PAGE.page.frameRan(state, ballOutcome); },

  web_game_ended__deps: ['$PAGE'],
  web_game_ended: function() { PAGE.page.gameEnded(); },

  // The page's language switch may change it between any two frames.
  web_english__deps: ['$PAGE'],
  web_english: function() { return PAGE.page.english() ? 1 : 0; },

  web_take_watch_request__deps: ['$PAGE', '$AUDIO'],
  web_take_watch_request: function(count) {
    var bytes = PAGE.page.takeWatchRequest();
    if (!bytes) return 0;
    // The page's button was the viewer's gesture: the replay's sounds may play.
    AUDIO.startAudio();
    var out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAP32[count >> 2] = bytes.length;
    return out;
  },

  web_take_play_request__deps: ['$PAGE'],
  web_take_play_request: function() { return PAGE.page.takePlayRequest() ? 1 : 0; },

  web_watch_started__deps: ['$PAGE'],
  web_watch_started: function() { PAGE.page.watchStarted(); },

  web_watch_paused__deps: ['$PAGE'],
  web_watch_paused: function(paused) { PAGE.page.watchPaused(paused !== 0); },

  web_watch_refused__deps: ['$PAGE'],
  web_watch_refused: function(reason) { PAGE.page.watchRefused(UTF8ToString(reason)); },

  web_board_derby_reached__deps: ['$PAGE'],
  web_board_derby_reached: function(bytes, count) {
    PAGE.page.boardDerbyReached(HEAPU8.slice(bytes, bytes + count));
  },

  web_watch_ended__deps: ['$PAGE'],
  web_watch_ended: function(stopped, homeRuns, score) {
    PAGE.page.watchEnded(stopped !== 0, homeRuns, score);
  },

  web_take_board_request__deps: ['$PAGE', '$AUDIO'],
  web_take_board_request: function() {
    var name = PAGE.page.takeBoardRequest();
    if (!name) return 0;
    // The page's Play button was the player's gesture: the derby's sounds may play.
    AUDIO.startAudio();
    var size = lengthBytesUTF8(name) + 1;
    var out = _malloc(size);
    stringToUTF8(name, out, size);
    return out;
  },

  web_board_opened__deps: ['$PAGE'],
  web_board_opened: function(board, opponent, power, contact, speed) {
    PAGE.page.boardOpened(UTF8ToString(board), opponent, [power, contact, speed]);
  },

  web_board_refused__deps: ['$PAGE'],
  web_board_refused: function(reason) { PAGE.page.boardRefused(UTF8ToString(reason)); },

  // The page asks between frames, never inside one: {opponent, levels}, or null.
  web_offer_board_terms__deps: ['$PAGE'],
  web_offer_board_terms: function(terms, run) {
    PAGE.page.offerBoardTerms(function(board) {
      var size = lengthBytesUTF8(board) + 1;
      var text = _malloc(size);
      stringToUTF8(board, text, size);
      var out = _malloc(4 * 4);
      var known = {{{ makeDynCall('iiii', 'terms') }}}(run, text, out);
      var at = out >> 2;
      var answer = known ? {opponent: HEAP32[at],
                            levels: [HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]]} : null;
      _free(text);
      _free(out);
      return answer;
    });
  },

  web_notice__deps: ['$PAGE'],
  web_notice: function(text) { PAGE.page.notice(UTF8ToString(text)); },
};

mergeInto(LibraryManager.library, LibraryBangarottaPage);
