// The board panel (ボード / Board): today's derby first (its opponent's portrait and name, the
// board's levels, Play, the top 20 and the player's own place under them when lower), then each
// opponent's board chosen from the twelve, the board derbies kept but not yet submitted, and
// the player's name and key. Watch on every entry plays its replay, fetched from the board, in
// the page's viewer (replays.js); an entry's link, index.html#board=ENTRY, opens the page on it.
//
// Play hands the game a board (game.js), whose derbies it then plays in memory on the board's
// own progress, as Watch leaves the player's progress and key file alone. A derby that reaches
// its result is kept in this browser (storage.js) before anything is sent, and the page offers
// Submit and Play again over the picture; Back to the game gives the game back on the player's
// own progress. Without the board (offline, the server down, a static host) the panel says so in
// one line, the game plays on, and the derbies played are kept to submit later.
//
// Every request is the board's (board_api.js), off the game's frames and with a time limit; the
// panel is drawn between frames (changes.js). It starts asking once the game has started, so it
// never competes with the game's own files for the network.
import {ask, BoardRefusal, isEntryId, paths} from './board_api.js';
import {button, element, nameForm, playerSection} from './board_player.js';
import {betweenFrames, notice} from './changes.js';
import {askForBoard, askForGame, boardPlaying, boardTerms, showBoardIn} from './game.js';
import {onLanguageChange, text} from './language.js';
import {kOpponentNames, kOpponentPitchers} from './opponents.js';
import {refuseBoardEntry, watchBoardEntry} from './replays.js';
import {boardPlayer, forgetBoardDerby, kBoardDerbiesKey, kBoardPlayerKey, keepBoardDerby,
        keepBoardPlayer, keptBoardDerbies} from './storage.js';

const kTop = 20;
const kOpponents = 12;
const kLinkKey = 'board=';
const kDate = /^\d{4}-\d\d-\d\d$/;
// What the game names a board derby's replay after: ..._vs05_12hr_1985.
const kReplayFigures = /_(\d+)hr_(\d+)$/;

// What the browser tests read of the panel (page.js's window.bangarotta.board): whether the
// board answered the last time it was asked (null before it was), and how many times the panel
// has been loaded from it or found it out of reach.
export const boardSeen = {reachable: null, loads: 0};

const panel = {
  // The game can say boards' terms, and the panel may start asking the board.
  started: false,
  // Today's derby: the board's day once it has said, the page's own (UTC) until then.
  daily: null,
  chosen: 1,
  // Each board's top and the player's place, as last fetched: {entries, mine}.
  boards: new Map(),
  // The panel's last word: a submission's rank or refusal, a name changed.
  said: null,
  // The board derby just over, for the box over the picture: {board, homeRuns, score, bytes}.
  ended: null,
  // The derby whose submission waits for the player's name, the name last tried and what the
  // board said of it.
  naming: null,
  namingTried: '',
  namingSaid: '',
};
let loadRound = 0;

function utcToday() {
  return new Date().toISOString().slice(0, 10);
}

function dailyBoard() {
  return panel.daily || 'daily/' + utcToday();
}

function opponentBoard(number) {
  return 'opponent/' + number;
}

// An opponent counted from 1 as a player reads it: "Opponent 5 QUASTE".
function opponentTitle(number) {
  const name = kOpponentNames[number - 1];
  const title = text('boardOpponent', {number});
  return name ? title + ' ' + name : title;
}

// A board as a player reads it: "Opponent 5 QUASTE", "Daily derby 2027-01-03".
function boardTitle(board) {
  if (board.startsWith('daily/')) return text('boardDailyName', {date: board.slice(6)});
  return opponentTitle(Number(board.slice(board.indexOf('/') + 1)));
}

function entryLink(id) {
  return window.location.origin + window.location.pathname + '#' + kLinkKey + id;
}

function entryCaption(entry) {
  const values = {board: boardTitle(String(entry.board)), rank: entry.rank, name: entry.name,
                  score: entry.score};
  return text(entry.rank === null ? 'boardEntryUnranked' : 'boardEntryCaption', values);
}

function draw() {
  betweenFrames(drawNow);
}

// --- Asking the board ------------------------------------------------------------------------

// The top of a board, and the player's place when it is not among them.
async function fetchBoard(board) {
  const top = await ask(paths.board(board, {limit: kTop}));
  const entries = Array.isArray(top.entries) ? top.entries : [];
  const player = boardPlayer();
  let mine = null;
  if (player) {
    mine = entries.find((entry) => entry.player === player.player) || null;
    if (!mine) {
      const around = await ask(paths.board(board, {limit: 1, around: player.player}));
      mine = (Array.isArray(around.entries) ? around.entries : [])
          .find((entry) => entry.player === player.player) || null;
    }
  }
  panel.boards.set(board, {entries, mine});
}

// Today's derby, the chosen opponent's board and the player's places, afresh; a round started
// later wins over one still under way.
async function load() {
  if (!panel.started) return;
  const round = ++loadRound;
  try {
    const daily = await ask(paths.daily());
    if (round !== loadRound) return;
    if (typeof daily.date === 'string' && kDate.test(daily.date)) panel.daily = 'daily/' + daily.date;
    await Promise.all([fetchBoard(dailyBoard()), fetchBoard(opponentBoard(panel.chosen))]);
    if (round !== loadRound) return;
    boardSeen.reachable = true;
  } catch (error) {
    if (round !== loadRound) return;
    // The board's own refusal of a board request is a board that answers.
    boardSeen.reachable = error instanceof BoardRefusal;
  }
  boardSeen.loads += 1;
  draw();
}

function askForName(derby) {
  panel.naming = derby;
  panel.namingTried = '';
  panel.namingSaid = '';
}

// Sends a kept derby; `name` the first time, or when the key kept is no player's. What the board
// answers is said beside the name's field while one is asked for, else in the panel's line.
async function submit(derby, name) {
  const player = boardPlayer();
  if (!player && name === undefined) {
    askForName(derby);
    draw();
    return;
  }
  const named = name !== undefined;
  try {
    const answer = await ask(paths.submit(named ? name : undefined),
                             {method: 'POST', body: derby.bytes, token: named ? undefined : player.token});
    if (answer.token) {
      keepBoardPlayer({player: answer.player, name: answer.name, token: answer.token});
    }
    forgetBoardDerby(derby.bytes);
    panel.naming = null;
    panel.namingSaid = '';
    const values = {board: boardTitle(String(answer.board)), rank: answer.rank, score: answer.score};
    panel.said = {line: text(answer.counts ? 'boardSubmitted' : 'boardSubmittedNotCounting', values),
                  link: isEntryId(String(answer.entry)) ? entryLink(answer.entry) : null};
    if (panel.ended && panel.ended.data === derby.data) panel.ended.submitted = true;
    load();
  } catch (error) {
    const line = error instanceof BoardRefusal ? text('boardSubmitRefused', {reason: error.reason()})
                                               : text('boardOffline');
    if (!(error instanceof BoardRefusal)) boardSeen.reachable = false;
    if (named) {
      panel.namingTried = name;
      panel.namingSaid = line;
    } else if (error instanceof BoardRefusal && error.status === 401) {
      // A key kept that is no player's any more: a name makes a new player, whose key replaces
      // it.
      askForName(derby);
      panel.namingSaid = line;
    } else {
      panel.said = {line};
    }
    draw();
  }
}

function namePart(derby) {
  return nameForm((name) => submit(derby, name),
                  {said: panel.namingSaid, value: panel.namingTried});
}

// An entry's replay in the page's viewer, its board, rank and name beside it.
async function watchEntry(id) {
  try {
    const [entry, bytes] = await Promise.all([ask(paths.entry(id)), ask(paths.replay(id), {bytes: true})]);
    watchBoardEntry(bytes, () => ({line: entryCaption(entry), link: entryLink(id)}));
  } catch (error) {
    refuseBoardEntry(error instanceof BoardRefusal ? error.reason() : text('boardUnreachableReason'));
  }
}

function watchLink() {
  const hash = window.location.hash;
  if (!hash.startsWith('#' + kLinkKey)) return;
  const id = hash.slice(1 + kLinkKey.length);
  if (!isEntryId(id)) {
    refuseBoardEntry(text('linkDamaged'));
    return;
  }
  watchEntry(id);
}

function play(board) {
  panel.ended = null;
  panel.naming = null;
  panel.said = null;
  askForBoard(board);
  document.getElementById('screen').focus({preventScroll: true});
}

// --- The panel -------------------------------------------------------------------------------

// The opponent's pitcher's face (from 0).
function portrait(opponent) {
  const picture = element('img', 'board-portrait');
  picture.src = 'portraits/pitcher-' + String(kOpponentPitchers[opponent]).padStart(2, '0') + '.png';
  picture.alt = kOpponentNames[opponent] || '';
  // A portrait the site lacks leaves its place empty.
  picture.addEventListener('error', () => { picture.hidden = true; });
  return picture;
}

function entryRow(entry, mine) {
  const row = element('li', mine ? 'board-entry board-mine' : 'board-entry');
  const values = {rank: entry.rank, name: entry.name, score: entry.score,
                  homeRuns: () => text('homeRuns', {count: entry.home_runs})};
  row.append(element('span', 'board-entry-line', text('boardRow', values)), ' ');
  if (isEntryId(String(entry.entry))) {
    const watch = button(text('boardWatch'), 'board-watch');
    watch.addEventListener('click', () => watchEntry(String(entry.entry)));
    row.append(watch);
  }
  return row;
}

// One board: its opponent, levels and Play, then its top and the player's place.
function boardPart(board, heading, className) {
  const part = element('article', 'board-one ' + className);
  const head = element('div', 'board-head');
  const terms = boardTerms(board);
  if (terms && kOpponentPitchers[terms.opponent] !== undefined) head.append(portrait(terms.opponent));
  const about = element('div', 'board-about');
  about.append(element('h3', '', heading));
  if (terms) {
    // An opponent's board is named for its opponent already.
    if (board.startsWith('daily/')) {
      about.append(element('p', 'board-rival', opponentTitle(terms.opponent + 1)));
    }
    const [power, contact, speed] = terms.levels;
    about.append(element('p', 'board-levels', text('boardLevels', {power, contact, speed})));
  }
  const playButton = button(text('boardPlay'), 'board-play');
  playButton.addEventListener('click', () => play(board));
  head.append(about, playButton);
  part.append(head);
  const fetched = boardSeen.reachable ? panel.boards.get(board) : null;
  if (!fetched) return part;
  const player = boardPlayer();
  if (fetched.entries.length === 0) {
    part.append(element('p', 'board-empty', text('boardEmpty')));
  } else {
    const list = element('ol', 'board-top');
    for (const entry of fetched.entries) list.append(entryRow(entry, player && entry.player === player.player));
    part.append(list);
  }
  if (player && fetched.mine && !fetched.entries.includes(fetched.mine)) {
    const below = element('ol', 'board-top board-below');
    below.append(entryRow(fetched.mine, true));
    part.append(below);
  } else if (player && !fetched.mine) {
    part.append(element('p', 'board-not-on', text('boardNotOnBoard')));
  }
  return part;
}

function opponentChooser() {
  const label = element('label', 'board-choose');
  const select = element('select');
  for (let number = 1; number <= kOpponents; ++number) {
    const option = element('option', '', boardTitle(opponentBoard(number)));
    option.value = String(number);
    option.selected = number === panel.chosen;
    select.append(option);
  }
  select.addEventListener('change', () => {
    panel.chosen = Number(select.value);
    draw();
    if (boardSeen.reachable) {
      fetchBoard(opponentBoard(panel.chosen)).then(draw, () => load());
    }
  });
  label.append(element('span', '', text('boardChoose')), select);
  return label;
}

function saidLine(said, className) {
  const line = element('p', className, said.line);
  if (said.link) {
    const link = element('a', 'button board-link', text('boardShareLink'));
    link.href = said.link;
    line.append(' ', link);
  }
  return line;
}

function keptPart() {
  const derbies = keptBoardDerbies();
  const part = element('div', 'board-kept');
  if (derbies.length === 0) return part;
  part.append(element('h3', '', text('boardKept')));
  const list = element('ul');
  for (const derby of derbies) {
    const row = element('li');
    const line = text('boardKeptRow', {board: boardTitle(derby.board),
                                       homeRuns: () => text('homeRuns', {count: derby.homeRuns}),
                                       score: derby.score});
    const send = button(text('boardSubmit'), 'board-submit');
    send.addEventListener('click', () => submit(derby));
    const forget = button(text('boardForget'), 'board-forget');
    forget.addEventListener('click', () => {
      forgetBoardDerby(derby.bytes);
      draw();
    });
    row.append(element('span', '', line), ' ', send, ' ', forget);
    if (panel.naming && panel.naming.data === derby.data && !endBoxShown()) {
      row.append(namePart(derby));
    }
    list.append(row);
  }
  part.append(list);
  return part;
}

const box = element('section');
box.id = 'board';
const playingLine = element('p');
playingLine.id = 'board-playing';
const endBox = element('div');
endBox.id = 'board-end';

function endBoxShown() {
  return panel.ended !== null && boardPlaying() !== null;
}

function drawPlaying() {
  const board = boardPlaying();
  playingLine.hidden = board === null;
  playingLine.textContent = '';
  if (board === null) return;
  const back = button(text('backToGame'), 'board-back');
  back.addEventListener('click', backToGame);
  playingLine.append(element('span', '', text('boardPlaying', {board: boardTitle(board)})), ' ', back);
}

function backToGame() {
  panel.ended = null;
  panel.naming = null;
  askForGame();
  drawNow();
  document.getElementById('screen').focus({preventScroll: true});
}

function drawEnd() {
  endBox.textContent = '';
  endBox.hidden = !endBoxShown();
  if (endBox.hidden) return;
  const {board, homeRuns, score} = panel.ended;
  endBox.append(element('p', '', text('boardDerbyOver',
                                      {homeRuns: () => text('homeRuns', {count: homeRuns}), score})));
  const buttons = element('p', 'board-end-buttons');
  if (!panel.ended.submitted) {
    const send = button(text('boardSubmit'), 'board-submit');
    send.addEventListener('click', () => submit(panel.ended));
    buttons.append(send, ' ');
  }
  const again = button(text('boardPlayAgain'), 'board-again');
  again.addEventListener('click', () => play(board));
  const back = button(text('backToGame'), 'board-back');
  back.addEventListener('click', backToGame);
  buttons.append(again, ' ', back);
  if (panel.naming === panel.ended) endBox.append(namePart(panel.ended));
  if (panel.said) endBox.append(saidLine(panel.said, 'board-said'));
  endBox.append(buttons);
}

function drawNow() {
  drawPlaying();
  drawEnd();
  box.textContent = '';
  box.append(element('h2', '', text('boardHeading')));
  if (boardSeen.reachable === false) {
    box.append(element('p', 'board-unreachable', text('boardUnreachable')));
  } else if (boardSeen.reachable === null) {
    box.append(element('p', 'board-loading', text('boardLoading')));
  }
  if (panel.said && !endBoxShown()) box.append(saidLine(panel.said, 'board-said'));
  if (panel.started) {
    box.append(boardPart(dailyBoard(), text('boardDaily', {date: dailyBoard().slice(6)}), 'board-daily'));
    box.append(opponentChooser());
    box.append(boardPart(opponentBoard(panel.chosen), boardTitle(opponentBoard(panel.chosen)),
                         'board-opponent'));
  }
  box.append(keptPart());
  box.append(playerSection((line) => {
    panel.said = {line};
    load();
    draw();
  }));
}

// Beside the replays; the line of a board derby under way above the page's buttons, as the
// viewer's is; the box of its end over the picture.
document.getElementById('replays').before(box);
document.getElementById('controls').before(playingLine);
document.getElementById('game-box').appendChild(endBox);
playingLine.hidden = true;
endBox.hidden = true;

showBoardIn({
  // The game has started: the panel knows the boards' terms and asks the board.
  started: () => {
    panel.started = true;
    load();
  },
  opened: () => draw(),
  left: () => draw(),
  refused: (reason) => notice(text('boardRefusedBoard', {reason})),
  derbyStarted: () => {
    panel.ended = null;
    panel.naming = null;
    draw();
  },
  // Said from inside the frame that ended the derby: kept at once, so that nothing is lost
  // whatever comes next; the panel is drawn between frames.
  derbyKept: (board, name, bytes) => {
    const figures = kReplayFigures.exec(name);
    const derby = {board, homeRuns: figures ? Number(figures[1]) : 0,
                   score: figures ? Number(figures[2]) : 0, bytes};
    try {
      derby.data = keepBoardDerby(board, derby.homeRuns, derby.score, bytes);
    } catch (error) {
      notice(text('boardNotKept', {reason: error.message}));
    }
    panel.ended = derby;
    panel.said = null;
    draw();
  },
});
onLanguageChange(drawNow);
// Another tab may submit, keep a derby or take a key.
window.addEventListener('storage', (event) => {
  if (event.key === kBoardDerbiesKey || event.key === kBoardPlayerKey) draw();
});
// The board tried again when the network comes back, or the player comes back to the page.
window.addEventListener('online', load);
document.addEventListener('visibilitychange', () => {
  if (!document.hidden && boardSeen.reachable === false) load();
});
window.addEventListener('hashchange', watchLink);
window.bangarotta.board = boardSeen;
drawNow();
watchLink();
