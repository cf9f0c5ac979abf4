// The board panel's side of the board (board.js draws it): what it knows of today's derby and
// the boards, the player's places on them, what it last said, and the requests that change
// those: the boards loaded afresh, a kept derby submitted, an entry's replay fetched for the
// viewer. Each request is the board's (board_api.js), off the game's frames and with a time
// limit; `onBoardChange(listener)` hears when the panel should be drawn again.
import {ask, BoardRefusal, isEntryId, paths} from './board_api.js';
import {text} from './language.js';
import {kOpponentNames} from './opponents.js';
import {refuseBoardEntry, watchBoardEntry} from './replays.js';
import {boardPlayer, forgetBoardDerby, keepBoardPlayer} from './storage.js';

const kTop = 20;
const kLinkKey = 'board=';
const kDate = /^\d{4}-\d\d-\d\d$/;

// What the browser tests read of the panel (page.js's window.bangarotta.board): whether the
// board answered the last time it was asked (null before it was), and how many times the panel
// has been loaded from it or found it out of reach.
export const boardSeen = {reachable: null, loads: 0};

export const panel = {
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
  // It is kept as its result shows, and the box waits until the player has closed that result.
  ended: null,
  resultClosed: false,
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

export function dailyBoard() {
  return panel.daily || 'daily/' + utcToday();
}

export function opponentBoard(number) {
  return 'opponent/' + number;
}

// An opponent counted from 1 as a player reads it: "Opponent 5 QUASTE".
export function opponentTitle(number) {
  const name = kOpponentNames[number - 1];
  const title = text('boardOpponent', {number});
  return name ? title + ' ' + name : title;
}

// A board as a player reads it: "Opponent 5 QUASTE", "Daily derby 2027-01-03".
export function boardTitle(board) {
  if (board.startsWith('daily/')) return text('boardDailyName', {date: board.slice(6)});
  return opponentTitle(Number(board.slice(board.indexOf('/') + 1)));
}

export function entryLink(id) {
  return window.location.origin + window.location.pathname + '#' + kLinkKey + id;
}

export function entryCaption(entry) {
  const values = {board: boardTitle(String(entry.board)), rank: entry.rank, name: entry.name,
                  score: entry.score};
  return text(entry.rank === null ? 'boardEntryUnranked' : 'boardEntryCaption', values);
}

let listener = () => {};

export function onBoardChange(changed) {
  listener = changed;
}

function draw() {
  listener();
}

// --- Asking the board ------------------------------------------------------------------------

// The top of a board, and the player's place when it is not among them.
export async function fetchBoard(board) {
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
export async function load() {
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

export function askForName(derby) {
  panel.naming = derby;
  panel.namingTried = '';
  panel.namingSaid = '';
}

// Sends a kept derby; `name` the first time, or when the key kept is no player's. What the board
// answers is said beside the name's field while one is asked for, else in the panel's line.
export async function submit(derby, name) {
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


// An entry's replay in the page's viewer, its board, rank and name beside it.
export async function watchEntry(id) {
  try {
    const [entry, bytes] = await Promise.all([ask(paths.entry(id)), ask(paths.replay(id), {bytes: true})]);
    watchBoardEntry(bytes, () => ({line: entryCaption(entry), link: entryLink(id)}));
  } catch (error) {
    refuseBoardEntry(error instanceof BoardRefusal ? error.reason() : text('boardUnreachableReason'));
  }
}

export function watchLink() {
  const hash = window.location.hash;
  if (!hash.startsWith('#' + kLinkKey)) return;
  const id = hash.slice(1 + kLinkKey.length);
  if (!isEntryId(id)) {
    refuseBoardEntry(text('linkDamaged'));
    return;
  }
  watchEntry(id);
}
