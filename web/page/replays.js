// The derbies this browser kept, newest first, each with Watch, Download (the same file the
// desktop game keeps in replays/ and plays with --replay) and a share link; a replay file loaded
// from the machine, or carried by a link (index.html#replay=<base64url>), is watched in the
// game's picture. The game keeps the list (storage.js) and says when it has added a derby.
//
// Watching hands the bytes to the game (game.js), which reads and checks them as the desktop
// does, plays them on the progress inside the replay and touches none of the player's storage;
// the page says a refusal in one line and offers the game back once a replay is over.
import {betweenFrames, saying} from './changes.js';
import {askForGame, askToWatch, pressKey, showReplaysIn} from './game.js';
import {language, onLanguageChange, text} from './language.js';
import {kOpponentNames} from './opponents.js';
import {fromBase64Url, kReplaysKey, keptReplays, replayNamed, toBase64Url} from './storage.js';

const kExtension = '.replay';
// The game refuses a larger file; one byte more is read, for it to say so.
const kLargestReplay = 1 << 20;
// A link is offered, and read, only up to this length.
const kLongestLink = 32 * 1024;
const kLinkKey = 'replay=';
// A board entry's link (board.js) opens the viewer too; going back to the game forgets either.
const kLinkKeys = [kLinkKey, 'board='];
// The viewer's keys, as the page's buttons press them: a touch screen has no keyboard. The pause
// button says what it does next: Pause, or Resume while paused.
const kWatchKeys = [['watchSlower', 'slower', 'ArrowLeft'], ['watchPause', 'pause', 'Space'],
                    ['watchFaster', 'faster', 'ArrowRight'], ['watchStop', 'stop', 'Escape']];
const kPauseKey = 1;

// The watcher as the game and the page leave it, for the browser tests too (page.js hands it to
// them): state is idle, asked, watching, ended, refused or playing; paused, while watching;
// result, once a replay is over, {stopped, homeRuns, score}.
export const watching = {state: 'idle', paused: false, result: null};

// The page's own address with the replay in it.
function linkTo(bytes) {
  const page = window.location;
  return page.origin + page.pathname + '#' + kLinkKey + toBase64Url(bytes);
}

// --- Watching ------------------------------------------------------------------------------

const canvas = document.getElementById('screen');
// Said beside the picture while a replay plays, and over it once the replay is over.
const watchLine = document.createElement('p');
watchLine.id = 'watching';
watchLine.hidden = true;
const endBox = document.createElement('p');
endBox.id = 'watch-end';
endBox.hidden = true;
const endLine = document.createElement('span');
const playButton = document.createElement('button');
playButton.type = 'button';
playButton.className = 'watch-play';
endBox.append(endLine, ' ', playButton);
const backButton = playButton.cloneNode();
const watchText = document.createElement('span');
const watchKeys = document.createElement('span');
watchKeys.className = 'watch-keys';
const keyButtons = kWatchKeys.map(([, name, code]) => {
  const key = document.createElement('button');
  key.type = 'button';
  key.className = 'watch-' + name;
  // Only while a replay plays: the same keys mean other things to the game itself.
  key.addEventListener('click', () => {
    if (watching.state === 'watching') pressKey(code);
  });
  watchKeys.appendChild(key);
  return key;
});
// What is watched, where the page knows more than the replay says: a board's entry, its board,
// rank, name and link (board.js).
const captionLine = document.createElement('span');
captionLine.className = 'watch-caption';
const endCaption = captionLine.cloneNode();
let caption = null;
watchLine.append(captionLine, watchText, ' ', watchKeys, backButton);
endBox.prepend(endCaption);

function showCaption(element) {
  element.textContent = '';
  element.hidden = caption === null;
  if (caption === null) return;
  const {line, link} = caption();
  element.append(line, ' ');
  if (link) {
    const anchor = document.createElement('a');
    anchor.className = 'button watch-link';
    anchor.href = link;
    anchor.textContent = text('replayLink');
    element.append(anchor, ' ');
  }
}

function showWatch() {
  watchLine.hidden = watching.state !== 'watching';
  endBox.hidden = watching.state !== 'ended';
  watchText.textContent = text('watching');
  playButton.textContent = backButton.textContent = text('backToGame');
  keyButtons.forEach((key, index) => { key.textContent = text(kWatchKeys[index][0]); });
  if (watching.paused) keyButtons[kPauseKey].textContent = text('watchResume');
  showCaption(captionLine);
  showCaption(endCaption);
  if (watching.result) {
    const {stopped, homeRuns, score} = watching.result;
    endLine.textContent = text(stopped ? 'watchStopped' : 'watchEnded',
                               {homeRuns: text('homeRuns', {count: homeRuns}), score});
  }
}

function forgetLink() {
  if (kLinkKeys.some((key) => window.location.hash.startsWith('#' + key))) {
    window.history.replaceState(null, '', window.location.pathname + window.location.search);
  }
}

// `reason`: the game's, or the page's own as a function that says it in the page's language.
function refused(reason) {
  watching.state = 'refused';
  forgetLink();
  saying('watchRefused', {reason}, 'replay-refused');
}

// The viewer's keys go to the game.
function watchBytes(bytes, captioned = null) {
  caption = captioned;
  askToWatch(bytes);
  watching.state = 'asked';
  canvas.focus({preventScroll: true});
}

function backToGame() {
  askForGame();
  watching.state = 'playing';
  watching.result = null;
  caption = null;
  forgetLink();
  showWatch();
  canvas.focus({preventScroll: true});
}
playButton.addEventListener('click', backToGame);
backButton.addEventListener('click', backToGame);

// A link's replay: its length is bounded before anything is decoded, and the bytes go only to
// the game's reader, which refuses what is not a whole replay of this game.
function watchLink() {
  const hash = window.location.hash;
  if (!hash.startsWith('#' + kLinkKey)) return;
  if (hash.length > kLongestLink) {
    refused(() => text('linkTooLong'));
    return;
  }
  const bytes = fromBase64Url(hash.slice(1 + kLinkKey.length));
  if (!bytes) {
    refused(() => text('linkDamaged'));
    return;
  }
  watchBytes(bytes);
}

function loadFile(event) {
  const file = event.target.files[0];
  event.target.value = '';
  if (!file) return;
  forgetLink();
  file.slice(0, kLargestReplay + 1).arrayBuffer().then(
      (buffer) => watchBytes(new Uint8Array(buffer)), () => refused(() => text('fileUnreadable')));
}

// A board's entry (board.js): its replay's bytes, and `captioned()` giving {line, link} in the
// page's language, shown beside the viewer while it plays and once it is over.
export function watchBoardEntry(bytes, captioned) {
  watchBytes(bytes, captioned);
}

// Said in one line, as a refused link is: a board's entry that could not be had.
export function refuseBoardEntry(reason) {
  refused(reason);
}

// --- The list ------------------------------------------------------------------------------

// Links made for the last list, whose blobs are let go when the list is drawn again.
let links = [];

function button(label, className) {
  const element = document.createElement('button');
  element.type = 'button';
  element.className = className;
  element.textContent = label;
  return element;
}

// The button that loads a replay file stands in index.html among the page's others, so that the
// buttons have their places from the first paint.
function loadControl() {
  const input = document.querySelector('#controls .replay-load input');
  input.accept = kExtension + ',application/octet-stream';
  input.addEventListener('change', loadFile);
}

function shareLink(replay) {
  const address = linkTo(replay.bytes);
  if (address.length > kLongestLink) {
    const note = document.createElement('span');
    note.className = 'replay-link-too-large';
    note.textContent = '(' + text('replayTooLarge') + ')';
    return note;
  }
  const link = document.createElement('a');
  link.href = address;
  link.className = 'button replay-link';
  link.title = text('replayLinkHint');
  link.textContent = text('replayLink');
  return link;
}

// When the derby was kept, as the page's language writes a date and time.
function when(date) {
  const options = {year: 'numeric', month: language() === 'en' ? 'short' : 'numeric',
                   day: 'numeric', hour: '2-digit', minute: '2-digit', hourCycle: 'h23'};
  return new Intl.DateTimeFormat(language(), options).format(date);
}

// A kept derby as the player knows it: when, against whom, its home runs and its score; a name
// the game does not give is shown as it stands.
function described(replay) {
  const derby = replayNamed(replay.name);
  if (!derby) return replay.name;
  const opponent = kOpponentNames[derby.opponent - 1] ||
                   text('opponentNumbered', {number: derby.opponent});
  let line = text('replayEntry', {when: when(derby.kept), opponent,
                                  homeRuns: text('homeRuns', {count: derby.homeRuns}),
                                  score: derby.score});
  if (derby.board) line += ' ' + text('replayOnBoard', {board: derby.board});
  return line;
}

function show() {
  const box = document.getElementById('replays');
  links.forEach((url) => URL.revokeObjectURL(url));
  links = [];
  box.textContent = '';
  const heading = document.createElement('h2');
  heading.textContent = text('replaysHeading');
  box.appendChild(heading);
  const replays = keptReplays();
  if (replays.length === 0) {
    const none = document.createElement('p');
    none.textContent = text('noReplays');
    box.appendChild(none);
    return;
  }
  const list = document.createElement('ol');
  for (const replay of replays) {
    const item = document.createElement('li');
    const name = document.createElement('span');
    name.className = 'replay-name';
    name.textContent = described(replay) + (replay.best ? ' (' + text('replayBest') + ')' : '');
    const watchButton = button(text('replayWatch'), 'replay-watch');
    watchButton.addEventListener('click', () => {
      forgetLink();
      watchBytes(replay.bytes);
    });
    const link = document.createElement('a');
    const url = URL.createObjectURL(new Blob([replay.bytes], {type: 'application/octet-stream'}));
    links.push(url);
    link.href = url;
    link.download = replay.name + kExtension;
    link.className = 'button replay-download';
    link.textContent = text('replayDownload');
    for (const part of [name, watchButton, link, shareLink(replay)]) item.append(part, ' ');
    list.appendChild(item);
  }
  box.appendChild(list);
}

document.getElementById('game-box').appendChild(endBox);
loadControl();
// Its buttons above the page's others, within reach without scrolling on a phone.
document.getElementById('controls').before(watchLine);

showReplaysIn({
  // Said from inside the frame that kept a derby; the list is redrawn, and the page laid out,
  // between frames, so that the game's next frame does not wait for them.
  replaysKept: () => betweenFrames(show),
  started: () => {
    watching.state = 'watching';
    watching.paused = false;
    watching.result = null;
    document.getElementById('ended').hidden = true;
    showWatch();
  },
  // Said from inside a frame: the button's new word is shown between frames.
  paused: (paused) => {
    watching.paused = paused;
    betweenFrames(showWatch);
  },
  refused,
  ended: (stopped, homeRuns, score) => {
    watching.state = 'ended';
    watching.paused = false;
    watching.result = {stopped, homeRuns, score};
    showWatch();
    playButton.focus({preventScroll: true});
  },
});
onLanguageChange(() => {
  show();
  showWatch();
});
// Another tab of the game may keep a derby too.
window.addEventListener('storage', (event) => {
  if (event.key === kReplaysKey) show();
});
// A link opened in the page already open, or a share link clicked in the list.
window.addEventListener('hashchange', watchLink);
show();
showWatch();
watchLink();
