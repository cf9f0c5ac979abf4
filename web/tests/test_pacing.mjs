// The game keeps 60 frames a second whatever rate the browser calls the page at, from a
// power-saving 30 a second to a 144 Hz display; it stands still while the page is behind another
// tab, where the browser calls it for no frames at all; and after a pause, hidden or stalled, it
// starts a fresh cycle instead of rushing to catch up.
import {check, gameUrl, newPage, runTest, waitForFrames} from './browser.mjs';

const kSlowestGameRate = 57;
const kFastestGameRate = 61.5;
const kGameRate = 60;
// How far above the bound a fast display's calls must come: a frame on every call then shows.
const kFastCallsOverBound = 1.1;
const kFramePeriodMs = 1000 / kGameRate;
// Game frames measured at each rate: four seconds of play.
const kMeasuredFrames = 240;
const kHiddenMs = 2000;
const kAfterPauseMs = 500;
// Headless Chromium calls a page at 60 Hz of its own.
const kOwnCallsPerSecond = 60;
// A call that runs two frames and draws only the last draws about as much as a call that runs
// one; drawing both would draw twice as much. The bound lies halfway.
const kMostDrawsOfTwoFrames = 1.5;
// A page blocked this long has paused: the frames it missed are not run afterwards.
const kStallMs = 300;

// The page's animation frames `rate` times a second, on a steady grid, instead of the headless
// browser's own rate. Installed before the page's scripts. Counts the canvas's drawing calls
// made by the calls that ran one game frame and by those that ran two, in
// window.drawsByFrames[frames] = {calls, draws}.
function animationFramesAt(rate) {
  const period = 1000 / rate;
  let next = performance.now();
  let draws = 0;
  const canvas = CanvasRenderingContext2D.prototype;
  for (const name of ['drawImage', 'fillRect', 'fillText']) {
    const draw = canvas[name];
    canvas[name] = function(...args) {
      draws += 1;
      return draw.apply(this, args);
    };
  }
  window.animationCalls = 0;
  window.drawsByFrames = {1: {calls: 0, draws: 0}, 2: {calls: 0, draws: 0}};
  window.requestAnimationFrame = (callback) => {
    next = Math.max(next + period, performance.now() + 1);
    return setTimeout(() => {
      window.animationCalls += 1;
      const frames = (window.bangarotta && window.bangarotta.game.frames) || 0;
      draws = 0;
      callback(performance.now());
      const tally = window.drawsByFrames[((window.bangarotta && window.bangarotta.game.frames) || 0) - frames];
      if (tally) {
        tally.calls += 1;
        tally.draws += draws;
      }
    }, next - performance.now());
  };
}

// Records, in the page's own clock, when it was hidden and shown and how many game frames ran
// in the half second after it came back.
function watchVisibility() {
  window.visibility = {};
  document.addEventListener('visibilitychange', () => {
    const now = performance.now();
    const frames = window.bangarotta.game.frames || 0;
    if (document.hidden) {
      window.visibility = {hiddenAt: now, framesAtHide: frames};
      return;
    }
    Object.assign(window.visibility, {shownAt: now, framesAtShow: frames});
    setTimeout(() => {
      window.visibility.framesAfter = window.bangarotta.game.frames;
      window.visibility.afterMs = performance.now() - now;
    }, 500);
  });
}

function sample(page) {
  return page.evaluate(() => ({
    frames: window.bangarotta.game.frames || 0,
    calls: window.animationCalls || 0,
    ms: performance.now(),
  }));
}

// The frames due in `ms` after a pause: one at once, then one a period. A frame runs on the
// call nearest its deadline, so up to half a call early, and the game's clock counts whole
// milliseconds.
function framesDue(ms, callsPerSecond) {
  const earlyMs = 1000 / callsPerSecond / 2 + 1;
  return Math.floor((ms + earlyMs) / kFramePeriodMs) + 1;
}

async function openGame(session, prepare = []) {
  const {page, log} = await newPage(session);
  for (const [script, argument] of prepare) await page.evaluateOnNewDocument(script, argument);
  await page.goto(gameUrl(session, '?seed=3'), {waitUntil: 'domcontentloaded'});
  await waitForFrames(page, 60);
  return {page, log};
}

// Game frames a second over kMeasuredFrames frames, and animation frames a second meanwhile.
async function measure(page) {
  const before = await sample(page);
  await waitForFrames(page, kMeasuredFrames);
  const after = await sample(page);
  const seconds = (after.ms - before.ms) / 1000;
  return {frameRate: (after.frames - before.frames) / seconds,
          callRate: (after.calls - before.calls) / seconds};
}

function noErrors(log) {
  check(log.errors.length === 0, 'no errors in the browser console' +
        (log.errors.length ? ': ' + log.errors.join(' | ') : ''));
}

await runTest('pacing', async (session) => {
  // The fast display first: its calls tell what one frame draws.
  let drawsOfOneFrame = 0;
  for (const rate of [144, 50, 30]) {
    const {page, log} = await openGame(session, [[animationFramesAt, rate]]);
    const {frameRate, callRate} = await measure(page);
    console.log(`animation frames ${callRate.toFixed(1)}/s, game frames ${frameRate.toFixed(1)}/s`);
    // A fast display's case needs only calls far enough above the game's rate that a frame run
    // on every call would break the bound below: WebKit's timers give the page 120-130 of the
    // 144 asked for, and on a busy machine under 80.
    const called = rate > kGameRate ? callRate > kFastestGameRate * kFastCallsOverBound :
                                      Math.abs(callRate - rate) < rate * 0.15;
    check(called, `the page is called ${rate} times a second (${callRate.toFixed(1)})`);
    check(frameRate >= kSlowestGameRate && frameRate <= kFastestGameRate,
          `called ${rate} times a second, the game runs 60 frames a second ` +
          `(${frameRate.toFixed(1)})`);
    // The title draws the same each frame. On a fast display a call runs one frame at most, and
    // draws it; on a slow one, a call that runs two draws the last alone.
    const tally = await page.evaluate(() => window.drawsByFrames);
    const perCall = (frames) => tally[frames].draws / tally[frames].calls;
    if (rate > kGameRate) {
      drawsOfOneFrame = perCall(1);
    } else {
      check(tally[2].calls > 0 && perCall(2) < drawsOfOneFrame * kMostDrawsOfTwoFrames,
            `called ${rate} times a second, a call that runs two frames draws only the last ` +
            `(${perCall(2).toFixed(1)} drawing calls against ${drawsOfOneFrame.toFixed(1)} for ` +
            `one frame)`);
    }

    // The page stalls (a long task, a slow tab switch): the frames it missed are not run.
    const stall = await page.evaluate((stallMs, afterMs) => new Promise((resolve) => {
      const start = performance.now();
      while (performance.now() - start < stallMs) {
        // The page does nothing else meanwhile, as a page busy with something else.
      }
      const frames = window.bangarotta.game.frames;
      const resumed = performance.now();
      setTimeout(() => resolve({frames: window.bangarotta.game.frames - frames,
                                ms: performance.now() - resumed}), afterMs);
    }), kStallMs, kAfterPauseMs);
    const due = framesDue(stall.ms, rate);
    check(stall.frames > due / 2 && stall.frames <= due,
          `after a ${kStallMs} ms stall at ${rate} calls a second, no burst ` +
          `(${stall.frames} frames in ${Math.round(stall.ms)} ms, ${due} due)`);
    noErrors(log);
    await page.close();
  }

  // The browser's own animation frames, and a real hide: another tab brought to the front.
  const {page, log} = await openGame(session, [[watchVisibility, null]]);
  const {frameRate} = await measure(page);
  check(frameRate >= kSlowestGameRate && frameRate <= kFastestGameRate,
        `at the browser's own rate the game runs 60 frames a second (${frameRate.toFixed(1)})`);
  if (session.engine === 'webkit') {
    // WebKit's WebDriver drives one window with one page here: there is no other tab to bring
    // to the front.
    console.log('skipped in WebKit: the hidden page, for want of a second tab');
    noErrors(log);
    return;
  }
  const other = await session.browser.newPage();
  await other.bringToFront();
  await page.waitForFunction((hiddenMs) => window.visibility.hiddenAt !== undefined &&
                             performance.now() - window.visibility.hiddenAt >= hiddenMs,
                             {polling: 100, timeout: 20000}, kHiddenMs);
  await page.bringToFront();
  await page.waitForFunction(() => window.visibility.afterMs !== undefined,
                             {polling: 100, timeout: 20000});
  const seen = await page.evaluate(() => window.visibility);
  check(seen.framesAtShow === seen.framesAtHide,
        `behind another tab the game stands still (${seen.framesAtShow - seen.framesAtHide} ` +
        `frames in ${Math.round(seen.shownAt - seen.hiddenAt)} ms)`);
  const resumed = seen.framesAfter - seen.framesAtShow;
  const due = framesDue(seen.afterMs, kOwnCallsPerSecond);
  check(resumed > due / 2 && resumed <= due,
        `brought back, the game goes on at its own pace (${resumed} frames in ` +
        `${Math.round(seen.afterMs)} ms, ${due} due)`);
  await other.close();
  noErrors(log);
});
