// The page around the game: the loading line, notices, the end of a run, full screen, the
// progress file the game keeps in this browser's storage saved to a file and loaded from one,
// the instructions for the hand in use, and starting the game once the offline copy allows.
import {notice, saying} from './changes.js';
import {gameSeen, pressRightButton, progressFile, soundVolume, startGame} from './game.js';
import {onLanguageChange, text} from './language.js';
import {GameFilesError} from './loader.js';
import {keepOffline, site, startWhenCurrent} from './offline.js';
import {watching} from './replays.js';
import {DamagedEntry, readFile, writeFile} from './storage.js';
import {setVolume} from './volume.js';

// A progress file is 200 bytes; anything near this size is some other file.
const kLargestProgressFile = 64 * 1024;
const kBytesPerMegabyte = 1048576;

const canvas = document.getElementById('screen');
const loading = document.getElementById('loading');
const loadingText = document.getElementById('loading-text');
const loadingBar = document.getElementById('loading-bar');

// What the browser tests and the benchmarks read of the page; the page's own modules never do.
window.bangarotta = {game: gameSeen, watch: watching, site,
                     volume: {set: setVolume, get: soundVolume}};

// What the loading line says, as a text of texts.js, so that it follows the language switch.
let loadingLine = {key: 'loading', values: {}};

function sayLoading(key, values = {}) {
  loadingLine = {key, values};
  loadingText.textContent = text(key, values);
}
onLanguageChange(() => sayLoading(loadingLine.key, loadingLine.values));

function fail(key, values) {
  loading.hidden = false;
  loadingBar.hidden = true;
  sayLoading(key, values);
}

// Megabytes to one decimal, rounded down, so that the line never says more than has come.
function megabytes(bytes) {
  return Math.floor(bytes / kBytesPerMegabyte * 10) / 10;
}

// The game's files are fetched by loader.js, which says when the server answers with an error,
// or not at all, or the browser cannot unpack them: the page says so instead of showing a black
// box.
function downloadFailed(error) {
  if (error instanceof GameFilesError && error.key === 'cannotUnpack') {
    fail('cannotUnpack');
    return;
  }
  const reason = error instanceof GameFilesError ? () => text(error.key, error.values)
                                                 : String((error && error.message) || error);
  fail('notDownloaded', {reason});
}

const gameView = {
  progress: (loaded, total) => {
    loadingBar.max = total;
    loadingBar.value = loaded;
    sayLoading('loadingBytes', {loaded: megabytes(loaded), total: megabytes(total)});
  },
  preparing: () => {
    loadingBar.removeAttribute('value');
    sayLoading('preparing');
  },
  // The sounds and the font are ready and the title is about to show: only now does the
  // offline copy download the site, so as not to slow the first visit.
  ready: () => {
    loading.hidden = true;
    keepOffline();
  },
  // The game's picture has its first frame: the still of the title gives way to it.
  drawn: () => {
    document.getElementById('still').hidden = true;
  },
  notice,
  ended: () => {
    document.getElementById('ended').hidden = false;
  },
  aborted: (what) => fail('notStarted', {what}),
  downloadFailed,
};

document.getElementById('again').addEventListener('click', () => window.location.reload());

// The game names the stored file that holds the progress once it has started.
function progressPath() {
  const path = progressFile();
  if (path === null) saying('stillLoading');
  return path;
}

function download(bytes) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  link.download = 'save.dat';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

document.getElementById('download').addEventListener('click', () => {
  const path = progressPath();
  if (path === null) return;
  let bytes;
  try {
    bytes = readFile(path);
  } catch (error) {
    if (error instanceof DamagedEntry) {
      saying('progressDamaged');
    } else {
      saying('storageRefused', {reason: error.message});
    }
    return;
  }
  if (bytes === null) {
    saying('noProgress');
    return;
  }
  download(bytes);
});

// The game reads its progress when it starts, and would write what it holds over a file
// loaded under it: so the page starts again on the loaded file.
document.getElementById('load').addEventListener('change', (event) => {
  const file = event.target.files[0];
  event.target.value = '';
  if (!file) return;
  if (file.size > kLargestProgressFile) {
    saying('notProgress', {name: file.name, size: file.size});
    return;
  }
  const path = progressPath();
  if (path === null) return;
  file.arrayBuffer().then((buffer) => {
    try {
      writeFile(path, new Uint8Array(buffer));
    } catch (error) {
      saying('loadRefused', {reason: error.message});
      return;
    }
    window.location.reload();
  });
});

// The instructions follow the hand in use: a finger on a touch screen, the mouse elsewhere,
// and whichever touched the page last on a machine with both.
// The styles start from the pointer the machine has (page.css), as this does.
const root = document.documentElement;
function handInUse(touch) {
  root.classList.toggle('touch', touch);
  root.classList.toggle('mouse', !touch);
}
handInUse(window.matchMedia('(pointer: coarse)').matches);
window.addEventListener('pointerdown', (event) => {
  if (event.pointerType === 'touch' || event.pointerType === 'mouse') {
    handInUse(event.pointerType === 'touch');
  }
}, true);

// A touch screen has no right button: these stand in for it.
for (const button of document.querySelectorAll('.right-button')) {
  button.addEventListener('click', pressRightButton);
}

function toggleFullScreen() {
  const box = document.getElementById('game-box');
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (box.requestFullscreen) {
    box.requestFullscreen().then(() => {
      // A phone turns the picture sideways where the browser lets a page say so.
      if (screen.orientation && screen.orientation.lock) {
        return screen.orientation.lock('landscape').catch(() => {});
      }
    }, (error) => saying('fullScreenRefused', {reason: error.message}));
  }
}

document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
// Alt+Enter switches full screen, as on the desktop; F11 is the browser's own.
window.addEventListener('keydown', (event) => {
  if (event.code === 'Enter' && event.altKey && !event.repeat) {
    event.preventDefault();
    toggleFullScreen();
  }
});

// Right clicks near the picture, and keys, belong to the game; the game has the keyboard from
// the start, until the player takes it to the page's buttons with Tab or a click. Focusing lays
// the page out, so it comes after everything above has changed the page.
canvas.addEventListener('mousedown', () => canvas.focus({preventScroll: true}));
canvas.focus({preventScroll: true});
// Once every module has run (the board panel's after this one) and the page's face is in, the
// page shows its words, buttons and panels, each in its place: words shown in another face first
// would move when it came. A face slower than the browser's own wait for one is not waited for.
const kLongestFaceWaitMs = 3000;
document.addEventListener('DOMContentLoaded', () => {
  const face = document.fonts ? document.fonts.load('1em GameGothic', 'あA').catch(() => {}) : null;
  const longest = new Promise((resolve) => setTimeout(resolve, kLongestFaceWaitMs));
  Promise.race([face, longest].filter(Boolean)).then(() => root.classList.add('set-up'));
});

startWhenCurrent(() => startGame(gameView));
