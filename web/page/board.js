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
// Every request is board_asking.js's, off the game's frames and with a time limit; the
// panel is drawn between frames (changes.js). It starts asking once the game has started, so it
// never competes with the game's own files for the network.
import {isEntryId} from './board_api.js';
import {boardSeen, boardTitle, dailyBoard, fetchBoard, load, onBoardChange, opponentBoard,
        opponentTitle, panel, submit, watchEntry, watchLink} from './board_asking.js';
import {button, element, nameForm, playerSection} from './board_player.js';
import {betweenFrames, notice} from './changes.js';
import {askForBoard, askForGame, boardPlaying, boardTerms, showBoardIn} from './game.js';
import {onLanguageChange, text} from './language.js';
import {kOpponentNames, kOpponentPitchers} from './opponents.js';
import {boardPlayer, forgetBoardDerby, kBoardDerbiesKey, kBoardPlayerKey, keepBoardDerby,
        keptBoardDerbies} from './storage.js';

const kOpponents = 12;
// What the game names a board derby's replay after: ..._vs05_12hr_1985.
const kReplayFigures = /_(\d+)hr_(\d+)$/;

function draw() {
  betweenFrames(drawNow);
}

function namePart(derby) {
  return nameForm((name) => submit(derby, name),
                  {said: panel.namingSaid, value: panel.namingTried});
}

function play(board) {
  panel.ended = null;
  panel.naming = null;
  panel.said = null;
  askForBoard(board);
  document.getElementById('screen').focus({preventScroll: true});
}

// --- The panel -------------------------------------------------------------------------------

// Each part's portrait, kept across the panel's drawings: a picture made again would have the
// browser drop the load of the one it replaces, still under way on a slow link.
const portraits = new Map();

// The opponent's pitcher's face (from 0), in the part of the panel named `place`.
function portrait(opponent, place) {
  const kept = portraits.get(place);
  if (kept && kept.opponent === opponent) return kept.picture;
  const picture = element('img', 'board-portrait');
  portraits.set(place, {opponent, picture});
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
  if (terms && kOpponentPitchers[terms.opponent] !== undefined) head.append(portrait(terms.opponent, className));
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
  return panel.ended !== null && panel.resultClosed && boardPlaying() !== null;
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
    panel.resultClosed = false;
    draw();
  },
  // The player closed the result of the derby kept before it.
  derbyClosed: () => {
    panel.resultClosed = true;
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
onBoardChange(draw);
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
