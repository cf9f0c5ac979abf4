// Replays watched in the page. A derby the automatic batter played in the native build, opened
// by its share link, plays in the game's picture under the watching line, pauses on Space, runs
// faster on Right, and ends with the home runs and score the native replay runner gives, while
// the player's storage stays as it was; the game then comes back on the player's own progress.
// A kept replay's Watch plays it; the page's Slower, Faster and Pause buttons, which a touch
// screen has in place of keys, act as the keys do (the pause button saying Resume while paused,
// by whichever it was paused), and Escape or Stop stops it. Replays the game refuses (a byte
// changed, cut short, a link that is not base64url, a start changed by hand to values the game
// never writes) are said in one line, and the game still plays.
//
// usage: node watch_replays.mjs SITE_DIR ENGINE DERBY_TAPE NATIVE_REPLAY GAME_DIR WORK_DIR
//                               CRAFTED_REPLAYS
import fs from 'node:fs';
import path from 'node:path';
import {recordTape, run} from '../../tools/replay/trace_comparison.mjs';
import {check, checkNoConsoleErrors, countMatching, gameFrames, gameUrl, isWhite, kPointsSlot,
        kProgressKey, newPage, progressFile, readPixels, runTest, screenshot, screenshotDir,
        toBase64, waitForFrames} from './browser.mjs';

const kReplaysKey = 'bangarotta/replays';
const kTitleState = 1;
const kBarHeight = 16;
// The bar's texts draw this many white pixels at least, its time and speed alone.
const kBarText = 40;
// A kept replay whose link would pass 32 kB.
const kLargeReplayBytes = 30000;
const kWaitMs = 300000;
const kKeyGapMs = 150;
const kStillMs = 1000;
const kStillTries = 30;
const kRateMs = 1500;
// A quarter of the speed runs well under this share of the frames a second; the speed is
// measured, not assumed, since a loaded machine may run fewer frames than the display's.
const kSlowedShare = 0.6;

const [derbyTape, nativeReplay, gameDir, workDir, craftedReplays] = process.argv.slice(4);

function base64Url(bytes) {
  return Buffer.from(bytes).toString('base64url');
}

// The page's storage of the game, in the order of its keys.
async function storage(page) {
  return page.evaluate(() => {
    const keys = [];
    for (let i = 0; i < localStorage.length; ++i) keys.push(localStorage.key(i));
    const all = {};
    for (const key of keys.filter((k) => k.startsWith('bangarotta/')).sort()) {
      all[key] = localStorage.getItem(key);
    }
    return all;
  });
}

async function waitForWatch(page, state) {
  await page.waitForFunction((s) => window.bangarotta && window.bangarotta.watch.state === s,
                             {timeout: kWaitMs, polling: 50}, state);
}

async function barWhite(page) {
  return countMatching(await readPixels(page, 0, 0, 640, kBarHeight), isWhite);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A key pressed on the picture, with time for the page to pass it on before the next.
async function press(page, key) {
  await page.focus('#screen');
  await page.keyboard.press(key);
  await sleep(kKeyGapMs);
}

// Game frames once they have stood still for kStillMs; null if they never do.
async function framesStandStill(page) {
  for (let tries = 0; tries < kStillTries; ++tries) {
    const frames = await gameFrames(page);
    await sleep(kStillMs);
    if (await gameFrames(page) === frames) return frames;
  }
  return null;
}

// Game frames a second over kRateMs.
async function frameRate(page) {
  const frames = await gameFrames(page);
  await sleep(kRateMs);
  return (await gameFrames(page) - frames) * 1000 / kRateMs;
}

// One of the page's buttons for the viewer's keys, clicked twice or as often as asked.
async function clickWatchKey(page, name, times = 1) {
  for (let i = 0; i < times; ++i) {
    await page.click('#watching .watch-' + name);
    await sleep(kKeyGapMs);
  }
}

// The page's pause button says `word`, as it does once the game has told the page.
async function pauseButtonSays(page, word) {
  return page.waitForFunction((w) => document.querySelector('#watching .watch-pause').textContent === w,
                              {timeout: 5000, polling: 50}, word).then(() => true, () => false);
}

// How the page says a derby's home runs and score in English.
function ending(homeRuns, score) {
  return `${homeRuns} home run${homeRuns === 1 ? '' : 's'}, score ${score.toLocaleString('en')}`;
}

// The played game runs on: frames go on and it stands on its title.
async function gamePlays(page) {
  await waitForFrames(page, 10);
  return page.evaluate(() => window.bangarotta.game.state);
}

async function refusals(page) {
  return page.$$eval('#notices .replay-refused', (items) => items.map((item) => item.textContent));
}

await runTest('watch_replays', async (session, site) => {
  if (!craftedReplays) {
    throw new Error('usage: node watch_replays.mjs SITE_DIR ENGINE DERBY_TAPE NATIVE_REPLAY ' +
                    'GAME_DIR WORK_DIR CRAFTED_REPLAYS');
  }
  recordTape(derbyTape, gameDir, workDir, '0');
  const tapeReplays = path.join(workDir, 'tape', 'replays');
  const name = fs.readdirSync(tapeReplays).find((file) => file.endsWith('.replay'));
  check(name !== undefined, 'the native game kept the derby as a replay');
  const replayFile = path.join(tapeReplays, name);
  const replay = fs.readFileSync(replayFile);
  const native = run(nativeReplay, ['--game', path.join(workDir, 'tape', 'game'), '--replay',
                                    replayFile]);
  const nativeEnding = /home runs (\d+), score (\d+)/.exec(native);
  check(nativeEnding !== null, 'the native runner says how the derby ended: ' + native.trim());
  const [homeRuns, score] = [Number(nativeEnding[1]), Number(nativeEnding[2])];

  const {page, log} = await newPage(session);
  await page.goto(gameUrl(session, '?lang=en'));
  await waitForFrames(page, 5);
  // The player's own: progress with points, and two kept derbies, one too large for a link.
  const large = Buffer.alloc(kLargeReplayBytes, 7);
  await page.evaluate((entries) => {
    for (const [key, value] of entries) localStorage.setItem(key, value);
  }, [[kProgressKey, toBase64(progressFile({[kPointsSlot]: 4321}))],
      [kReplaysKey, JSON.stringify([
        {name: '2026-12-17_09-00-00_vs01_0hr_0', best: false, data: toBase64(large)},
        {name: '2026-12-17_10-00-00_vs01_tape', best: false, data: toBase64(replay)}])]]);
  const before = await storage(page);

  // The share link, opened afresh: the replay plays without the game having started.
  const link = gameUrl(session, '?lang=en#replay=' + base64Url(replay));
  check(link.length < 32 * 1024, `a derby's link fits in 32 kB (${link.length} characters)`);
  await page.goto('about:blank');
  await page.goto(link);
  await waitForWatch(page, 'watching');
  await waitForFrames(page, 60);
  const playing = await barWhite(page);
  check(playing > kBarText, `the watching line is drawn over the picture (${playing} white pixels)`);
  await press(page, 'Space');
  const pausedAt = await framesStandStill(page);
  const paused = await barWhite(page);
  check(pausedAt !== null && paused > playing,
        `Space pauses: no frame for a second, the line says so (${paused} white pixels)`);
  check(await pauseButtonSays(page, 'Resume'), 'paused by Space, the page\'s button says Resume');
  await screenshot(page, site, 'replay_watched');
  await press(page, 'Space');
  await waitForFrames(page, 10);
  check(await pauseButtonSays(page, 'Pause'), 'going on, it says Pause');
  for (let i = 0; i < 3; ++i) await press(page, 'ArrowRight');
  await waitForWatch(page, 'ended');
  const result = await page.evaluate(() => window.bangarotta.watch.result);
  check(!result.stopped && result.homeRuns === homeRuns && result.score === score,
        `the replay ends as the native runner says: ${JSON.stringify(result)}, ` +
        `native ${ending(homeRuns, score)}`);
  const endLine = await page.$eval('#watch-end', (box) => box.hidden ? '' : box.textContent);
  check(endLine.includes(ending(homeRuns, score)) &&
        endLine.includes('Back to the game'), 'the page says how it ended and offers the game: ' +
        endLine);
  check(JSON.stringify(await storage(page)) === JSON.stringify(before),
        'watching left the progress and the kept replays as they were');
  const endShot = path.join(screenshotDir(site, session.engine), 'replay_ended.png');
  await (await page.$('#game-box')).screenshot({path: endShot});
  console.log('screenshot: ' + endShot);

  await page.click('#watch-end button');
  check(await gamePlays(page) === kTitleState, 'Back to the game starts the game on its title');
  const after = await storage(page);
  check(after[kProgressKey] === before[kProgressKey] && after[kReplaysKey] === before[kReplaysKey],
        'the game came back on the player\'s own progress');
  check(!(await page.evaluate(() => window.location.hash)), 'the address no longer holds the replay');

  // The list: a link for the derby, none for the large one; Watch plays, the page's buttons
  // change its speed and pause it, Escape stops.
  const rows = await page.$$eval('#replays li', (items) => items.map((item) => ({
    link: item.querySelector('.replay-link') && item.querySelector('.replay-link').href,
    tooLarge: item.querySelector('.replay-link-too-large') !== null,
  })));
  check(rows.length === 2 && rows[0].link === link.replace('?lang=en', '') && rows[1].tooLarge,
        'each kept derby has its share link, or says it is too large for one');
  await page.click('#replays li .replay-watch');
  await waitForWatch(page, 'watching');
  await waitForFrames(page, 30);
  const normalRate = await frameRate(page);
  await clickWatchKey(page, 'slower', 2);
  const slowedRate = await frameRate(page);
  await clickWatchKey(page, 'faster', 2);
  const againRate = await frameRate(page);
  check(slowedRate < normalRate * kSlowedShare && againRate > normalRate * kSlowedShare,
        `Slower twice runs a quarter of the frames, Faster twice brings them back: ` +
        `${normalRate}, ${slowedRate}, ${againRate} frames a second`);
  await clickWatchKey(page, 'pause');
  check(await framesStandStill(page) !== null && await pauseButtonSays(page, 'Resume'),
        'the page\'s Pause button pauses the replay, and then says Resume');
  await clickWatchKey(page, 'pause');
  check(await frameRate(page) > 0 && await pauseButtonSays(page, 'Pause'),
        'pressed again, it goes on and says Pause');
  await press(page, 'Escape');
  await waitForWatch(page, 'ended');
  check((await page.evaluate(() => window.bangarotta.watch.result.stopped)) &&
        (await page.$eval('#watch-end', (box) => box.textContent)).includes('stopped'),
        'Escape stops a watched replay and the page says so');
  await page.click('#watch-end button');
  check(await gamePlays(page) === kTitleState, 'the game comes back after a stopped replay');
  await page.click('#replays li .replay-watch');
  await waitForWatch(page, 'watching');
  await waitForFrames(page, 30);
  await clickWatchKey(page, 'stop');
  await waitForWatch(page, 'ended');
  check(await page.evaluate(() => window.bangarotta.watch.result.stopped),
        'the page\'s Stop button stops a watched replay as Escape does');
  await page.click('#watch-end button');
  check(await gamePlays(page) === kTitleState, 'the game comes back after the Stop button');

  // Refused: by the load control while the game plays, and by links opened afresh.
  const flipped = Buffer.from(replay);
  flipped[flipped.length >> 1] ^= 0x10;
  const flippedFile = path.join(workDir, 'flipped.replay');
  fs.writeFileSync(flippedFile, flipped);
  await (await page.$('#controls .replay-load input')).uploadFile(flippedFile);
  await page.waitForFunction(() => window.bangarotta.watch.state === 'refused',
                             {timeout: kWaitMs, polling: 50});
  let said = await refusals(page);
  check(said.length === 1 && said[0].startsWith('This replay cannot be played: ') &&
        said[0].includes('damaged'), 'a loaded file with a byte changed is refused: ' + said);
  check(await gamePlays(page) === kTitleState, 'the game plays on after the refusal');

  const cases = [
    {what: 'cut short', code: base64Url(replay.subarray(0, replay.length - 9)), says: 'cut short'},
    {what: 'not base64url', code: '%%%', says: 'the link is damaged'},
  ];
  // A start changed by hand: the reader refuses each before a frame of it runs.
  const craftedDir = path.join(workDir, 'crafted');
  run(craftedReplays, ['--game', gameDir, '--out', craftedDir]);
  const refusedDir = path.join(craftedDir, 'refused');
  for (const name of fs.readdirSync(refusedDir).sort()) {
    cases.push({what: 'with a crafted start (' + name + ')',
                code: base64Url(fs.readFileSync(path.join(refusedDir, name))),
                says: 'impossible values'});
  }
  for (const c of cases) {
    await page.goto('about:blank');
    await page.goto(gameUrl(session, '?lang=en#replay=' + c.code));
    await page.waitForFunction(() => window.bangarotta.watch.state === 'refused',
                               {timeout: kWaitMs, polling: 50});
    said = await refusals(page);
    check(said.length === 1 && said[0].includes(c.says) && !said[0].includes('\n'),
          `a link ${c.what} is refused in one line: ${said}`);
    check(await gamePlays(page) === kTitleState, `the game starts after a link ${c.what}`);
  }
  const refusalShot = path.join(screenshotDir(site, session.engine), 'replay_refused.png');
  await (await page.$('#side')).screenshot({path: refusalShot});
  console.log('screenshot: ' + refusalShot);
  await checkNoConsoleErrors(page, log);
});
