// A whole derby played with the mouse alone: START, the first opponent, swings until the balls
// run out, the result panel, and back to the opponent screen.
import {check, checkNoConsoleErrors, clickAt, countMatching, gameUrl, isWhite, newPage, pixel,
        readPixels, runTest, screenshot, waitForFrames} from './browser.mjs';
import {rightClickUntil, swingWithTheMouse} from './journeys.mjs';

const kStartItem = [320, 280];
// Opponent 0's tile is the 90 x 90 square from (65, 55).
const kFirstOpponent = [110, 100];
const kPanel = [128, 128, 255];
// Far more right clicks than any derby needs to end, each 30 game frames: a bound in the game's
// time, however slowly the browser draws on a busy machine.
const kMostRightClicks = 100;
const kReadingFrames = 60;
const kSwings = 24;

const same = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 1);

async function resultPanelShown(page) {
  return same(await pixel(page, 22, 22), kPanel) && same(await pixel(page, 617, 457), kPanel) &&
         same(await pixel(page, 30, 450), kPanel);
}

// The strike zone's outline: its left column in the picture and its sides' length, ends included.
const kZone = {left: 280, size: 71};

// Chromium's trace of the page from now on, until its stop() answers how many times the page
// was laid out, and how many of those ran inside an animation frame, where the game's frame would
// have waited for them. The other engines have no such trace: null.
async function layoutTrace(page, session) {
  if (session.engine !== 'chromium') return null;
  await page.tracing.start({categories: ['devtools.timeline']});
  return {
    async stop() {
      const events = JSON.parse(new TextDecoder().decode(await page.tracing.stop())).traceEvents;
      const frames = events.filter((e) => e.name === 'FireAnimationFrame' && e.ph === 'X');
      const layouts = events.filter((e) => e.name === 'Layout' && e.ph === 'X');
      const inFrame = (e) => frames.some((f) => f.pid === e.pid && f.tid === e.tid && e.ts >= f.ts &&
                                                e.ts <= f.ts + f.dur);
      return {layouts: layouts.length, inFrames: layouts.filter(inFrame).length};
    },
  };
}

await runTest('derby', async (session, site) => {
  const {page, log} = await newPage(session);
  await page.goto(gameUrl(session, '?seed=1'));
  await waitForFrames(page, 20);
  await clickAt(page, ...kStartItem);
  await clickAt(page, ...kFirstOpponent);
  await waitForFrames(page, 30);
  await screenshot(page, site, 'pitch_view');
  // The pitch view draws its pictures keyed: the key colour, which fills their backgrounds, is
  // clear wherever they stand.
  const keyShown = countMatching(await readPixels(page, 0, 0, 640, 480), (p) => same(p, kPanel));
  check(keyShown === 0, `the pitch view shows no pixel of the key colour (${keyShown} shown)`);
  // The strike zone is an outline of four red lines, drawn last, each end to end.
  const isRed = ([r, g, b]) => r === 255 && g === 0 && b === 0;
  const leftSide = await readPixels(page, kZone.left, 0, 1, 480);
  const top = leftSide.findIndex(isRed);
  const sides = [
    await readPixels(page, kZone.left, top, kZone.size, 1),
    await readPixels(page, kZone.left, top + kZone.size - 1, kZone.size, 1),
    await readPixels(page, kZone.left, top, 1, kZone.size),
    await readPixels(page, kZone.left + kZone.size - 1, top, 1, kZone.size),
  ].map((line) => countMatching(line, isRed));
  check(top >= 0 && sides.every((red) => red === kZone.size),
        `the strike zone's four sides are red end to end (${sides.join(', ')} of ${kZone.size} ` +
        `pixels, from row ${top})`);

  // Swing at the first pitches: the left button held starts a new swing as soon as one ends;
  // it is let go now and then, as a player would. Then the right button, which skips the rest
  // once the quota is met and gives up once it can no longer be, ends the derby; a left press
  // would close the result panel as soon as it came up.
  const started = Date.now();
  const swings = kSwings;
  await swingWithTheMouse(page, swings, async (swing) => {
    if (swing % 8 === 0) await screenshot(page, site, 'derby_' + swing / 8);
  });
  const rightClicks = await rightClickUntil(page, session.engine, () => resultPanelShown(page),
                                            kMostRightClicks);
  const shown = await resultPanelShown(page);
  check(shown, `the result panel comes up after ${swings} swings and ${rightClicks} right clicks` +
        ` (${Math.round((Date.now() - started) / 1000)} s)`);
  await waitForFrames(page, 5);
  const panelText = countMatching(await readPixels(page, 50, 100, 540, 290), isWhite);
  check(panelText > 1000, `the panel shows its lines (${panelText} white pixels)`);
  await screenshot(page, site, 'result');

  // A second of the game's time with the panel up, as a player reads it, whatever the browser's
  // speed: a fast browser spends that much in the screenshot alone.
  await waitForFrames(page, kReadingFrames);
  const trace = await layoutTrace(page, session);
  await clickAt(page, 320, 240);
  await waitForFrames(page, 10);
  // The derby just kept is listed; the page made that change, and laid it out, between frames.
  await page.waitForFunction(() => document.querySelectorAll('#replays li').length === 1,
                             {timeout: 10000});
  await waitForFrames(page, 10);
  if (trace) {
    const {layouts, inFrames} = await trace.stop();
    check(layouts > 0 && inFrames === 0,
          `the derby's end lays the page out between frames (${inFrames} of ${layouts} layouts ` +
          'inside a frame)');
  }
  const line = countMatching(await readPixels(page, 20, 420, 400, 36), isWhite);
  const panel = await resultPanelShown(page);
  await screenshot(page, site, 'after_derby');
  check(line > 300 && !panel,
        `a click closes the panel on the opponent screen (${line} white pixels, panel ${panel})`);
  await checkNoConsoleErrors(page, log);
});
