// The page's board panel against a real board server started here (build/bangarotta-board with
// the built site, on a free loopback port, its boards in a folder of its own), on a board that
// already holds a derby the automatic batter played today.
//
//   derby   (every engine): today's derby played through the page to its result (by touch on an
//           emulated phone in Chromium, with the mouse elsewhere), submitted under a name (a
//           refused name first, said with the board's reason), found on the board at the rank the
//           board gave; the player's progress and key file untouched; the top entry watched to
//           its end with the score the board shows, and opened again by its link.
//   player  (Chromium): the name changed, the key shown and entered in another browser's page,
//           checked before it is taken; the panel laid out on a phone held upright and sideways.
//   offline (Chromium): the server stopped: the panel says so in one line, the game plays, a
//           board derby is kept; the server back, the kept derby is submitted. A static host
//           with no board says the same line.
//
// usage: node board_page.mjs SITE_DIR ENGINE derby|player|offline BOARD_SERVER DERBY_TAPE
//                            GAME_DIR WORK_DIR
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {run} from '../../tools/replay/trace_comparison.mjs';
import {check, checkNoConsoleErrors, clickAt, engineFromArguments, kKeyConfigKey, kPointsSlot,
        kProgressKey, kSkipped, newPage, openBrowser, pageXY, progressFile, screenshotDir,
        siteFromArguments, Skip, toBase64, waitForFrames} from './browser.mjs';
import {gameState, resultUp, rightClickUntil, swingByFinger, swingWithTheMouse} from './journeys.mjs';
import {freePort} from './webdriver.mjs';
import {centreOf, emulatePhone, fingers, kPhoneSideways, kPhoneUpright,
        requireTouch} from './phone.mjs';

const kSelectState = 3;
const kTitleState = 1;
const kWaitMs = 120000;
const kSwings = 12;
const kFingerSwings = 3;
// Right clicks or right-button taps, each half a second of the game's time: enough for any
// opponent's derby to be given up once its norma can no longer be met.
const kMostRightPresses = 400;
const kTapeName = 'Tape';
// In lower case: WebKitGTK's WebDriver types capitals as small letters.
const kPlayerName = 'board tester';
const kSlack = 1;

const [journey, boardServer, derbyTape, gameDir, workDir] = process.argv.slice(4);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function today() {
  return new Date().toISOString().slice(0, 10);
}

// --- The board server ------------------------------------------------------------------------

// The server on `port`, serving the site beside the API; answers {url, stop()} once it answers.
async function startBoard(site, data, port) {
  const server = spawn(boardServer, ['--site', site, '--data', data, '--port', String(port),
                                     '--quiet'], {stdio: ['ignore', 'pipe', 'pipe']});
  let said = '';
  const listen = (chunk) => { said += chunk; };
  server.stdout.on('data', listen);
  server.stderr.on('data', listen);
  const url = `http://127.0.0.1:${port}/`;
  for (let tries = 0; tries < 200; ++tries) {
    if (server.exitCode !== null) throw new Error('the board server stopped: ' + said);
    try {
      if ((await fetch(url + 'api/v1/daily')).ok) break;
    } catch {
      await sleep(50);
    }
  }
  return {
    url,
    async stop() {
      if (server.exitCode !== null) return;
      const gone = new Promise((resolve) => server.once('exit', resolve));
      server.kill('SIGTERM');
      await gone;
    },
  };
}

async function api(board, address, init) {
  const response = await fetch(board.url + 'api/v1/' + address, init);
  return {status: response.status, body: await response.json()};
}

// Today's derby as the automatic batter plays it, sent by a player of its own: the board's top.
async function tapeOnTheBoard(board) {
  const out = path.join(workDir, 'tape');
  fs.rmSync(out, {recursive: true, force: true});
  run(derbyTape, ['--game', gameDir, '--out', out, '--daily', today(), '--derbies', '1',
                  '--skill', 'good', '--seed', '3']);
  const replays = path.join(out, 'replays');
  const file = fs.readdirSync(replays).find((name) => name.endsWith('.replay'));
  const sent = await api(board, 'derbies?name=' + kTapeName,
                         {method: 'POST', body: fs.readFileSync(path.join(replays, file))});
  check(sent.status === 201, `the automatic batter's daily derby is on the board (${sent.status}, ` +
        `score ${sent.body.score})`);
  return sent.body;
}

// --- The page --------------------------------------------------------------------------------

// The game's storage of the player's own: the progress and the key file.
async function playersFiles(page) {
  return page.evaluate((keys) => keys.map((key) => localStorage.getItem(key)),
                       [kProgressKey, kKeyConfigKey]);
}

async function waitForBoardLoads(page, atLeast) {
  await page.waitForFunction((n) => window.bangarotta && window.bangarotta.board &&
                                    window.bangarotta.board.loads >= n,
                             {timeout: kWaitMs, polling: 100}, atLeast);
  await sleep(600);
}

async function boardLoads(page) {
  return page.evaluate(() => (window.bangarotta.board && window.bangarotta.board.loads) || 0);
}

async function waitForState(page, state) {
  await page.waitForFunction((s) => window.bangarotta.game.state === s,
                             {timeout: kWaitMs, polling: 50}, state);
}

async function waitForWatch(page, state) {
  await page.waitForFunction((s) => window.bangarotta.watch.state === s,
                             {timeout: kWaitMs * 3, polling: 100}, state);
}

async function rows(page, part) {
  return page.$$eval(`#board .${part} .board-entry`, (items) => items.map((item) => ({
    line: item.querySelector('.board-entry-line').textContent,
    mine: item.classList.contains('board-mine'),
  })));
}

// The centre of an opponent's tile on the opponent screen, from the opponents' table.
function tileOf(opponent) {
  const lines = fs.readFileSync(path.join(gameDir, 'dat', 'csv', 'norma.csv'), 'utf8').split('\n')
      .slice(2).map((line) => line.replace(/\/.*$/, '').trim()).filter((line) => line !== '');
  const [, , , x, y] = lines[opponent - 1].split(',').map(Number);
  return [x + 45, y + 45];
}

// Nothing of the page's lies over the picture where a finger plays the derby.
async function pictureUncovered(page) {
  const points = [[316, 376], [320, 240], [110, 100], [600, 440]];
  const covered = [];
  for (const [x, y] of points) {
    const [px, py] = await pageXY(page, x, y);
    const id = await page.evaluate((px, py) => {
      const top = document.elementFromPoint(px, py);
      return top ? top.id || top.className || top.tagName : null;
    }, px, py);
    if (id !== 'screen') covered.push(`(${x}, ${y}): ${id}`);
  }
  return covered;
}

// One of the page's buttons pressed as the player's hand would: a finger's tap on a phone, a
// click elsewhere.
async function press(page, selector, touch) {
  if (!touch) {
    await page.click(selector);
    return;
  }
  await page.$eval(selector, (element) => element.scrollIntoView({block: 'center'}));
  await sleep(200);
  const [x, y] = await centreOf(page, selector);
  const finger = await fingers(page);
  await finger.tapOnPage(x, y);
  await finger.detach();
}

// Plays today's derby from the panel's Play to its result and closes the panel: by finger on a
// phone, with the mouse elsewhere. Answers the opponent's tile.
async function playToday(page, session, daily, {touch}) {
  await press(page, '#board .board-daily .board-play', touch);
  await waitForState(page, kSelectState);
  const tile = tileOf(daily.opponent);
  const playing = await page.$eval('#board-playing', (line) => line.hidden ? '' : line.textContent);
  check(playing.includes(daily.date), 'the page says the board derby under way: ' + playing);
  if (touch) {
    const finger = await fingers(page);
    await finger.tap(...tile);
    await waitForFrames(page, 10);
    await requireTouch(page, 'a tap on the opponent');
    check(await gameState(page) !== kSelectState, 'a tap on the board\'s opponent starts its derby');
    const covered = await pictureUncovered(page);
    check(covered.length === 0, 'nothing of the page lies over the picture during the derby' +
          (covered.length ? ': ' + covered.join(', ') : ''));
    await swingByFinger(page, finger, kFingerSwings);
    // The page's right button, back in view: the panel's Play scrolled the side to the panel.
    await page.$eval('#right-button', (element) => element.scrollIntoView({block: 'nearest'}));
    await sleep(200);
    const [rx, ry] = await centreOf(page, '#right-button');
    let taps = 0;
    while (!(await resultUp(page)) && taps < kMostRightPresses) {
      await finger.tapOnPage(rx, ry);
      await waitForFrames(page, 30);
      taps += 1;
    }
    check(await resultUp(page), `the derby by finger reaches its result (${taps} taps on the ` +
          'right button)');
    await waitForFrames(page, 30);
    await finger.tap(320, 240);
    await finger.detach();
  } else {
    await clickAt(page, ...tile);
    check(await gameState(page) !== kSelectState, 'a click on the board\'s opponent starts its derby');
    await swingWithTheMouse(page, kSwings);
    const clicks = await rightClickUntil(page, session.engine, () => resultUp(page),
                                         kMostRightPresses);
    check(await resultUp(page), `the derby with the mouse reaches its result (${clicks} right ` +
          'clicks)');
    await waitForFrames(page, 30);
    await clickAt(page, 320, 240);
  }
  await page.waitForFunction(() => !document.getElementById('board-end').hidden,
                             {timeout: kWaitMs, polling: 100});
  return page.$eval('#board-end', (box) => box.textContent);
}

async function shot(page, site, engine, name, selector = null) {
  const file = path.join(screenshotDir(site, engine), name + '.png');
  if (selector) {
    // The panel is drawn again whole when anything it shows changes (an answer from the board
    // between frames): an element taken just before may be gone by the time it is shot.
    for (let attempt = 1; ; ++attempt) {
      try {
        await page.waitForSelector(selector, {timeout: kWaitMs});
        await (await page.$(selector)).screenshot({path: file});
        break;
      } catch (error) {
        if (attempt === 3) throw error;
      }
    }
  } else {
    await page.screenshot({path: file});
  }
  console.log('screenshot: ' + file);
}

// The top entry watched to its end, faster, from its Watch button; the viewer's caption names
// its board and rank. Answers the result.
async function watchTop(page, session, site, top, touch) {
  await press(page, '#board .board-daily .board-entry .board-watch', touch);
  await waitForWatch(page, 'watching');
  const caption = await page.$eval('#watching .watch-caption', (line) => line.textContent);
  check(caption.includes(kTapeName) && caption.includes('rank 1'),
        'the viewer names the entry\'s board, rank and player: ' + caption);
  await page.focus('#screen');
  for (let i = 0; i < 3; ++i) {
    await press(page, '#watching .watch-faster', touch);
    await sleep(150);
  }
  await waitForWatch(page, 'ended');
  const result = await page.evaluate(() => window.bangarotta.watch.result);
  check(!result.stopped && result.score === top.score,
        `the top entry plays to its end with the board's score (${result.score}, the board ` +
        `${top.score})`);
  await shot(page, site, session.engine, 'board_watched', '#game-box');
  await press(page, '#watch-end .watch-play', touch);
  await waitForState(page, kTitleState);
}

async function derbyJourney(session, site, board, tape) {
  const touch = session.engine === 'chromium';
  const {page, log} = await newPage(session);
  if (touch) await emulatePhone(page, kPhoneSideways);
  await page.goto(session.url + 'index.html?lang=en');
  await waitForFrames(page, 5);
  await page.evaluate((key, value) => localStorage.setItem(key, value), kProgressKey,
                      toBase64(progressFile({[kPointsSlot]: 4321})));
  await page.reload();
  await waitForBoardLoads(page, 1);
  const before = await playersFiles(page);
  const daily = (await api(board, 'daily')).body;

  const top = await rows(page, 'board-daily');
  check(top.length === 1 && top[0].line.startsWith('1. ' + kTapeName) &&
        top[0].line.includes(tape.score.toLocaleString('en')),
        'today\'s derby shows its top: ' + JSON.stringify(top));
  const heading = await page.$eval('#board .board-daily', (part) => part.textContent);
  check(heading.includes(daily.date) && heading.includes(`Opponent ${daily.opponent}`) &&
        heading.includes(`Power ${daily.levels[0]}, Contact ${daily.levels[1]}, Speed ` +
                         daily.levels[2]),
        'today\'s derby names its day, opponent and levels: ' + heading);
  const portrait = await page.$eval('#board .board-daily .board-portrait',
                                    (img) => img.complete && img.naturalWidth > 0);
  check(portrait, 'and shows the opponent\'s portrait');

  const over = await playToday(page, session, daily, {touch});
  check(/The board derby is over: \d+ home runs, score \d+/.test(over),
        'the page offers the derby\'s end: ' + over);
  await shot(page, site, session.engine, 'board_derby_over', touch ? null : '#game-box');
  check(JSON.stringify(await playersFiles(page)) === JSON.stringify(before),
        'the board derby left the player\'s progress and key file as they were');

  // Submitted under a name: one the board refuses first, said with its reason.
  await press(page, '#board-end .board-submit', touch);
  await page.waitForSelector('#board-end .board-name-field input', {timeout: 10000});
  const rules = await page.$eval('#board-end .board-name-rules', (line) => line.textContent);
  check(rules.includes('16 characters'), 'the name\'s field says the board\'s rules: ' + rules);
  await page.type('#board-end .board-name-field input', kTapeName.toLowerCase());
  await press(page, '#board-end .board-name-submit', touch);
  await page.waitForFunction(() => {
    const said = document.querySelector('#board-end .board-field-said');
    return said && !said.hidden;
  }, {timeout: kWaitMs, polling: 100});
  const refusal = await page.$eval('#board-end .board-field-said', (line) => line.textContent);
  check(refusal.includes('Not submitted: Another player has that name'),
        'a name taken is refused with the board\'s reason: ' + refusal);
  await page.$eval('#board-end .board-name-field input', (input) => { input.value = ''; });
  await page.type('#board-end .board-name-field input', kPlayerName);
  await press(page, '#board-end .board-name-submit', touch);
  await page.waitForFunction(() => {
    const said = document.querySelector('#board-end .board-said');
    return said && said.textContent.includes('Submitted');
  }, {timeout: kWaitMs, polling: 100});
  const submitted = await page.$eval('#board-end .board-said', (line) => line.textContent);
  const rank = Number(/rank (\d+)/.exec(submitted)[1]);
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('bangarotta/board-player')));
  check(kept && kept.name === kPlayerName && /^[0-9a-f]{32}$/.test(kept.token),
        'the name and the key are kept in the page\'s storage (' + (kept && kept.name) + ')');
  const mine = (await api(board, `boards/daily/${daily.date}?limit=20`)).body.entries
      .find((entry) => entry.player === kept.player);
  check(mine && mine.rank === rank, `the page says the rank the board gives (${rank}, the board ` +
        `${mine && mine.rank}): ${submitted}`);
  await shot(page, site, session.engine, 'board_submitted', touch ? null : '#game-box');
  await press(page, '#board-end .board-back', touch);
  await waitForState(page, kTitleState);
  await page.waitForFunction((n) => window.bangarotta.board.loads >= n, {timeout: kWaitMs}, 2);
  await sleep(600);
  const listed = await rows(page, 'board-daily');
  check(listed.length === 2 && listed[rank - 1].mine && listed[rank - 1].line.includes(kPlayerName),
        `the panel lists the derby at rank ${rank}: ` + JSON.stringify(listed));
  check(JSON.stringify(await playersFiles(page)) === JSON.stringify(before),
        'the game came back on the player\'s own progress');
  check((await page.evaluate(() => localStorage.getItem('bangarotta/board-derbies'))) === '[]',
        'a submitted derby is no longer kept to submit');

  const topEntry = (await api(board, `boards/daily/${daily.date}?limit=1`)).body.entries[0];
  await watchTop(page, session, site, topEntry, touch);

  // The top entry's link opens the page on it, playing, its board and rank beside it.
  await page.goto('about:blank');
  await page.goto(session.url + 'index.html?lang=en#board=' + topEntry.entry);
  await waitForWatch(page, 'watching');
  const linked = await page.$eval('#watching .watch-caption', (line) => line.textContent);
  check(linked.includes(`Daily derby ${daily.date}, rank 1: ${kTapeName}, score ` +
                        topEntry.score.toLocaleString('en')),
        'an entry\'s link plays it, its board and rank beside it: ' + linked);
  await page.goto('about:blank');
  await page.goto(session.url + 'index.html?lang=en#board=999999');
  await page.waitForFunction(() => window.bangarotta.watch.state === 'refused', {timeout: kWaitMs});
  const missing = await page.$$eval('#notices .replay-refused', (items) => items.map((i) => i.textContent));
  check(missing.length === 1 && !missing[0].includes('\n'),
        'a link to no entry is said in one line: ' + missing[0]);
  await waitForFrames(page, 10);
  check(await gameState(page) === kTitleState, 'and the game plays');
  await checkNoConsoleErrors(page, log);
  await page.close();
  return kept;
}

// --- The player's name and key, and the phone's layouts ---------------------------------------

async function layoutJourney(session, site) {
  for (const [name, size] of [['upright', kPhoneUpright], ['sideways', kPhoneSideways]]) {
    const {page} = await newPage(session);
    await emulatePhone(page, size);
    await page.goto(session.url + 'index.html?lang=en');
    await waitForBoardLoads(page, 1);
    await page.$eval('#board', (panel) => panel.scrollIntoView());
    await sleep(300);
    await shot(page, site, session.engine, 'board_phone_' + name);
    const wide = await page.evaluate(() => {
      const width = document.documentElement.clientWidth;
      return Array.from(document.querySelectorAll('#board *'))
          .filter((element) => element.getClientRects().length > 0)
          .filter((element) => {
            const r = element.getBoundingClientRect();
            return r.left < -1 || r.right > width + 1;
          }).map((element) => element.className || element.tagName);
    });
    const scroll = await page.evaluate(() => document.documentElement.scrollWidth -
                                             document.documentElement.clientWidth);
    check(wide.length === 0 && scroll <= kSlack, `${name}: nothing of the panel is off the ` +
          `screen's sides (${wide.join(', ') || 'none'}; ${scroll} px to scroll sideways)`);
    const small = await page.$$eval('#board button, #board select, #board input, #board .button',
                                    (items) => items.filter((item) => {
                                      const r = item.getBoundingClientRect();
                                      return r.height < 43 || r.width < 43;
                                    }).map((item) => item.className || item.tagName));
    check(small.length === 0, `${name}: the panel's controls are a finger's size` +
          (small.length ? ' (not: ' + small.join(', ') + ')' : ''));
    await page.close();
  }
}

async function playerJourney(session, site, board, kept) {
  const {page, log} = await newPage(session);
  await page.goto(session.url + 'index.html?lang=en');
  await waitForBoardLoads(page, 1);
  await page.type('#board .board-rename input', 'Renamed Tester');
  await page.click('#board .board-rename-button');
  await page.waitForFunction(() => document.querySelector('#board .board-player-name') &&
                                   document.querySelector('#board .board-player-name').textContent
                                       .includes('Renamed Tester'), {timeout: kWaitMs});
  const me = await api(board, 'players/me', {headers: {Authorization: 'Bearer ' + kept.token}});
  check(me.body.name === 'Renamed Tester', 'the name is changed on the board from the panel');
  await page.click('#board .board-show-key');
  const shown = await page.$eval('#board .board-key', (line) => line.textContent);
  check(shown.includes(kept.token) && shown.includes('like a password'),
        'the key is shown on asking, with a line to keep it like a password');
  await shot(page, site, session.engine, 'board_player', '#board .board-player');
  await checkNoConsoleErrors(page, log);
  await page.close();

  // Another browser: its page knows no player until it is given the key, which the board checks.
  const other = await openBrowser(site, {engine: session.engine, origin: session.url});
  try {
    const {page: second, log: secondLog} = await newPage(other);
    await second.goto(other.url + 'index.html?lang=en');
    await waitForBoardLoads(second, 1);
    const useKey = async (key) => {
      await second.$eval('#board .board-enter-key input', (input) => { input.value = ''; });
      await second.type('#board .board-enter-key input', key);
      await second.click('#board .board-use-key');
    };
    await useKey('0'.repeat(32));
    await second.waitForFunction(() => {
      const said = document.querySelector('#board .board-enter-key .board-field-said');
      return said && !said.hidden;
    }, {timeout: kWaitMs});
    const refused = await second.$eval('#board .board-enter-key .board-field-said',
                                       (line) => line.textContent);
    check(refused.includes('No player has this key') &&
          (await second.evaluate(() => localStorage.getItem('bangarotta/board-player'))) === null,
          'a key of no player is refused with the board\'s reason and nothing kept: ' + refused);
    await useKey(kept.token.toUpperCase());
    await second.waitForFunction(() => document.querySelector('#board .board-player-name'),
                                 {timeout: kWaitMs});
    const taken = await second.evaluate(() => JSON.parse(localStorage.getItem('bangarotta/board-player')));
    check(taken.token === kept.token && taken.name === 'Renamed Tester',
          'the player\'s key, checked with the board, is taken with the player\'s name');
    await checkNoConsoleErrors(second, secondLog);
  } finally {
    await other.close();
  }
}

// --- Without the board ---------------------------------------------------------------------

// The name's field, where a first submission asks for it, filled in and sent.
async function nameAndSubmit(page, scope, name) {
  const field = scope + ' .board-name-field input';
  await page.waitForSelector(field, {timeout: 10000});
  await page.$eval(field, (input) => { input.value = ''; });
  await page.type(field, name);
  await page.click(scope + ' .board-name-submit');
}

async function unreachableSaid(page) {
  await waitForBoardLoads(page, 1);
  const lines = await page.$$eval('#board .board-unreachable', (items) => items.map((i) => i.textContent));
  return lines;
}

// The board out of reach: a static host (the test's own server, which serves no board), then the
// board server stopped under an open page and started again.
async function withoutTheBoard(session, site, data, port) {
  const staticHost = await openBrowser(site, {engine: session.engine});
  try {
    const {page, log} = await newPage(staticHost);
    await page.goto(staticHost.url + 'index.html?lang=en');
    const lines = await unreachableSaid(page);
    check(lines.length === 1 && !lines[0].includes('\n') && lines[0].includes('cannot be reached'),
          'a static host with no board: the panel says so in one line: ' + lines[0]);
    check(await page.evaluate(() => window.bangarotta.board.reachable) === false &&
          await gameState(page) === kTitleState, 'and the game plays');
    await checkNoConsoleErrors(page, log);
  } finally {
    await staticHost.close();
  }

  let board = await startBoard(site, data, port);
  const {page, log} = await newPage(session);
  await page.goto(session.url + 'index.html?lang=en');
  await waitForBoardLoads(page, 1);
  await board.stop();
  // The player comes back to the page: it asks the board again, and finds it gone.
  const loads = await boardLoads(page);
  await page.evaluate(() => window.dispatchEvent(new Event('online')));
  await waitForBoardLoads(page, loads + 1);
  const lines = await page.$$eval('#board .board-unreachable', (items) => items.map((i) => i.textContent));
  check(lines.length === 1 && lines[0].includes('cannot be reached'),
        'the board stopped: the panel says so in one line: ' + lines[0]);
  await shot(page, site, session.engine, 'board_unreachable', '#board');

  // The first opponent's board, played with the mouse while the board is down, is kept.
  await page.select('#board .board-choose select', '1');
  await sleep(600);
  await page.click('#board .board-opponent .board-play');
  await waitForState(page, kSelectState);
  await clickAt(page, 110, 100);
  await swingWithTheMouse(page, 4);
  await rightClickUntil(page, session.engine, () => resultUp(page), kMostRightPresses);
  check(await resultUp(page), 'the board derby is played without the board');
  await waitForFrames(page, 30);
  await clickAt(page, 320, 240);
  await page.waitForFunction(() => !document.getElementById('board-end').hidden, {timeout: kWaitMs});
  // The first submission asks for a name; the board is down, which is said beside it.
  await page.click('#board-end .board-submit');
  await nameAndSubmit(page, '#board-end', kPlayerName);
  await page.waitForFunction(() => {
    const said = document.querySelector('#board-end .board-field-said');
    return said && !said.hidden && said.textContent.includes('cannot be reached');
  }, {timeout: kWaitMs, polling: 100});
  await page.click('#board-end .board-back');
  await waitForState(page, kTitleState);
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('bangarotta/board-derbies')));
  check(kept.length === 1 && kept[0].board === 'opponent/1',
        'the derby is kept in the page\'s storage to submit later');

  board = await startBoard(site, data, port);
  try {
    await sleep(500);
    await page.waitForSelector('#board .board-kept .board-submit', {timeout: kWaitMs});
    await page.click('#board .board-kept .board-submit');
    await nameAndSubmit(page, '#board .board-kept', kPlayerName);
    await page.waitForFunction(() => {
      const said = document.querySelector('#board .board-said');
      return said && said.textContent.includes('Submitted');
    }, {timeout: kWaitMs, polling: 100});
    const said = await page.$eval('#board .board-said', (line) => line.textContent);
    const entries = (await api(board, 'boards/opponent/1')).body.entries;
    check(entries.length === 1 && said.includes(`rank ${entries[0].rank}`) &&
          said.includes(`score ${entries[0].score.toLocaleString('en')}`),
          'the board back, the kept derby is submitted: ' + said);
    check((await page.evaluate(() => localStorage.getItem('bangarotta/board-derbies'))) === '[]',
          'and is kept no longer');
    await checkNoConsoleErrors(page, log);
  } finally {
    await board.stop();
  }
}

// --- The run -------------------------------------------------------------------------------

const site = siteFromArguments();
const engine = engineFromArguments();
if (!workDir || !['derby', 'player', 'offline'].includes(journey)) {
  console.error('usage: node board_page.mjs SITE_DIR ENGINE derby|player|offline BOARD_SERVER ' +
                'DERBY_TAPE GAME_DIR WORK_DIR');
  process.exit(2);
}
if (!fs.existsSync(boardServer)) {
  console.log(`skipped: no board server at ${boardServer}`);
  process.exit(kSkipped);
}
fs.rmSync(workDir, {recursive: true, force: true});
const data = path.join(workDir, 'data');
fs.mkdirSync(data, {recursive: true});
const port = await freePort();
let board = null;
let session = null;
try {
  if (journey === 'offline') {
    session = await openBrowser(site, {engine, origin: `http://127.0.0.1:${port}/`});
    await withoutTheBoard(session, site, data, port);
  } else {
    board = await startBoard(site, data, port);
    const tape = await tapeOnTheBoard(board);
    session = await openBrowser(site, {engine, origin: board.url});
    const kept = await derbyJourney(session, site, board, tape);
    if (journey === 'player') {
      await playerJourney(session, site, board, kept);
      await layoutJourney(session, site);
    }
  }
  console.log(`board_page ${journey} in ${engine}: passed`);
} catch (error) {
  if (error instanceof Skip) {
    console.log(`skipped: board_page ${journey} in ${engine}: ${error.message}`);
    process.exitCode = kSkipped;
  } else {
    console.error(`board_page ${journey} in ${engine}: ` + (error && error.stack || error));
    process.exitCode = 1;
  }
} finally {
  if (session) await session.close();
  if (board) await board.stop();
}
