// The game in the page: starts the game's script on the files loader.js fetched, and is the one
// thing the game's platform talks to. The platform (src/platform/web/web_page.js) reaches the
// page only through `kPage` below, which it is handed as Module.page; the page's other modules
// reach the game only through this module's exports. What the game tells is passed on to the
// views page.js and replays.js set, and what they ask waits here until the game takes it at its
// next frame.
import {gameFiles, runScript} from './loader.js';
import {language} from './language.js';
import * as storage from './storage.js';

// What the game has told the page, for the browser tests and the benchmarks (page.js hands it
// to them): the game frames run, the state and the last batted ball's verdict the last one
// ended in, where the game last read the pointer, and a function counting the bytes of the
// pictures the page holds.
export const gameSeen = {frames: 0, state: null, ballOutcome: null, pointerX: null, pointerY: null,
                         pictureBytes: null};

// The page's side of the game's getting ready and its end (page.js), of its replays
// (replays.js), and of its board derbies (board.js).
let pageView = null;
let replayView = null;
let boardView = null;
// Functions the platform offers the page's buttons.
let keyPress = null;
let rightPress = null;
let volumeSet = null;
let volumeGet = null;
// The sound at its loudest, as a first visit has it.
const kLoudest = 100;
// Frame 0 boots; the one after it is the first the picture shows.
const kFirstDrawnFrame = 2;
// The stored file that holds the player's progress, once the game names it.
let progressPath = null;
// A replay to watch, a board whose derby to play, and the game asked back after either, until
// the game takes them.
let watchRequest = null;
let boardRequest = null;
let playRequested = false;
// The board whose derbies the game plays, from its word until the page asks for something else;
// whether the derby under way has reached its result panel, and whether one is under way.
let boardPlayed = null;
// The name the game last kept a replay under (e.g. daily-2027-01-03_vs05_3hr_441).
let keptLast = '';
let boardDerbyUnderWay = false;
let boardTermsOf = null;
// The game's states from the derby's first to its last.
const kFirstDerbyState = 90;
const kLastDerbyState = 100;

const kPage = {
  canvas: document.getElementById('screen'),

  // Getting ready: the sounds are being decoded and the font waited for; then the game starts.
  preparing: () => pageView.preparing(),
  ready: () => pageView.ready(),
  // A line beside the picture.
  notice: (line) => pageView.notice(line),
  gameEnded: () => pageView.ended(),
  // The game's words follow the page's switch from the next frame on.
  english: () => language() === 'en',

  offerKeyPresses: (press) => { keyPress = press; },
  offerRightButton: (press) => { rightPress = press; },
  offerPictureBytes: (count) => { gameSeen.pictureBytes = count; },
  offerSoundVolume: (set, get) => {
    volumeSet = set;
    volumeGet = get;
  },
  // The sound's volume, {percent, muted}, kept over visits.
  keepVolume: storage.keepVolume,
  keptVolume: storage.keptVolume,
  frameRan: (state, ballOutcome) => {
    gameSeen.frames += 1;
    if (gameSeen.frames === kFirstDrawnFrame) pageView.drawn();
    gameSeen.state = state;
    gameSeen.ballOutcome = ballOutcome;
    if (boardPlayed !== null) followBoardDerby(state);
  },
  pointerRead: (x, y) => {
    gameSeen.pointerX = x;
    gameSeen.pointerY = y;
  },

  // The save files, kept in the page's storage. readFile answers the bytes kept, null when none
  // are (or the browser refuses storage) and false when what is kept is not bytes; writeFile
  // and keepReplay throw the browser's refusal.
  progressFileNamed: (path) => { progressPath = path; },
  readFile: (path) => {
    try {
      return storage.readFile(path);
    } catch (error) {
      return error instanceof storage.DamagedEntry ? false : null;
    }
  },
  writeFile: storage.writeFile,
  fileExists: storage.fileExists,
  keepReplay: (name, best, bytes) => {
    keptLast = name;
    storage.keepReplay(name, best, bytes);
    // The page redraws its list when it chooses, not inside the game's frame.
    replayView.replaysKept();
  },

  // Watching: the replay the page hands over (its bytes, taken once), the game asked back once
  // a replay is over, and how watching goes.
  takeWatchRequest: () => {
    const bytes = watchRequest;
    watchRequest = null;
    return bytes;
  },
  takePlayRequest: () => {
    const asked = playRequested;
    playRequested = false;
    return asked;
  },
  watchStarted: () => {
    leaveBoard();
    replayView.started();
  },
  watchPaused: (paused) => replayView.paused(paused),
  watchRefused: (reason) => replayView.refused(reason),
  watchEnded: (stopped, homeRuns, score) => replayView.ended(stopped, homeRuns, score),

  // Board derbies: the board whose derby the page asks for (its name, taken once), the board
  // the game then plays or why it cannot, and the terms of any board, by name.
  takeBoardRequest: () => {
    const name = boardRequest;
    boardRequest = null;
    return name;
  },
  // The game says so of a board derby that reached its result, right after it gave its replay
  // to keepReplay: it is then the board's, kept for the board too, whatever the replay list does.
  boardDerbyReached: (bytes) => {
    if (boardPlayed !== null) boardView.derbyKept(boardPlayed, keptLast, bytes);
  },
  boardOpened: (board, opponent, levels) => {
    boardPlayed = board;
    boardDerbyUnderWay = false;
    boardView.opened(board, opponent, levels);
  },
  boardRefused: (reason) => boardView.refused(reason),
  // Offered as the game starts: the board panel may then ask the board.
  offerBoardTerms: (terms) => {
    boardTermsOf = terms;
    if (boardView) boardView.started();
  },
};

function leaveBoard() {
  if (boardPlayed === null) return;
  boardPlayed = null;
  boardView.left();
}

// A board derby's states as its frames run: a derby started and its result closed, which the
// board panel hears of once each.
function followBoardDerby(state) {
  const inDerby = state >= kFirstDerbyState && state <= kLastDerbyState;
  if (inDerby && !boardDerbyUnderWay) boardView.derbyStarted();
  if (!inDerby && boardDerbyUnderWay) boardView.derbyClosed();
  boardDerbyUnderWay = inDerby;
}

// ?seed=N plays a repeatable game (the tests use it); otherwise every game is new.
function commandLine() {
  const seed = new URLSearchParams(window.location.search).get('seed');
  return seed !== null && /^\d+$/.test(seed) ? ['--seed', seed] : [];
}

// Starts the game once its files are in. `view` shows how that goes: progress(loaded, total) in
// bytes, preparing(), ready(), drawn() once the picture shows the game's first frame,
// notice(line), ended(), aborted(what) when the game stops on a fault, downloadFailed(error)
// when its files cannot be had (loader.js's error).
export function startGame(view) {
  pageView = view;
  gameFiles(view.progress).then(([script, wasm, data]) => {
    // Emscripten's settings, which its script reads from the global Module.
    window.Module = {
      arguments: commandLine(),
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      onAbort: (what) => view.aborted(what),
      // The wasm was compiled as it came (loader.js): the game's script only instantiates it,
      // and goes on in a task after the one that ran the script.
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(wasm, imports).then(
            (instance) => setTimeout(() => receive(instance, wasm), 0),
            (error) => view.aborted(String(error)));
        return {};
      },
      getPreloadedPackage: () => data,
      // Given somewhere to say how it goes, emscripten's runtime starts the game in a task of
      // its own once it has laid out the data's files, not in the same one: two shorter waits
      // for the page's thread. The page has its own loading line.
      setStatus: () => {},
      page: kPage,
    };
    runScript(script);
  }, (error) => view.downloadFailed(error));
}

// `view` hears of the game's replays: replaysKept() after the game kept one, and started(),
// paused(paused) as the viewer pauses and resumes, refused(reason) and ended(stopped, homeRuns,
// score) for one being watched.
export function showReplaysIn(view) {
  replayView = view;
}

// The game takes the bytes at its next frame, or as it starts.
export function askToWatch(bytes) {
  watchRequest = bytes;
}

export function askForGame() {
  playRequested = true;
  leaveBoard();
}

// `view` hears of board derbies: started() once the game can say boards' terms, opened(board,
// opponent, levels) once the game plays that board's derbies, left() once it no longer does,
// refused(reason), derbyStarted() as each derby starts, derbyKept(board, name, bytes) as one
// reaches its result, with the name the game gave its replay, and derbyClosed() once the player
// has closed that result.
export function showBoardIn(view) {
  boardView = view;
  if (boardTermsOf) view.started();
}

// The game plays the derbies of the board named ("daily/2027-01-03", "opponent/5") from its next
// frame, in memory on the board's own progress.
export function askForBoard(name) {
  boardRequest = name;
}

// The board's terms as the game computes them, {opponent (from 0), levels}: null for a name no
// board has, or before the game can say.
export function boardTerms(name) {
  return boardTermsOf ? boardTermsOf(name) : null;
}

// The board whose derbies the game plays, or null.
export function boardPlaying() {
  return boardPlayed;
}

// A key of the replay viewer's (by its KeyboardEvent.code); nothing before the game listens.
export function pressKey(code) {
  if (keyPress) keyPress(code);
}

// The right button, for a touch screen, which has none.
export function pressRightButton() {
  if (rightPress) rightPress();
}

// The sound's volume: percent 0 to 100, and muted, which silences at once and keeps the percent.
// Before the game listens it is the volume kept, which the game starts with.
export function setSoundVolume(percent, muted) {
  if (volumeSet) {
    volumeSet(percent, muted);
  } else {
    storage.keepVolume({percent: Math.max(0, Math.min(kLoudest, Math.round(percent))),
                        muted: Boolean(muted)});
  }
}

// {percent, muted}: the game's, or before the game listens the volume kept.
export function soundVolume() {
  if (volumeGet) return volumeGet();
  return storage.keptVolume() || {percent: kLoudest, muted: false};
}

// The path of the stored file holding the player's progress, or null before the game names it.
export function progressFile() {
  return progressPath;
}
