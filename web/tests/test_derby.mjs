// A whole derby played with the mouse alone: START, the first opponent, swings until the balls
// run out, the result panel, and back to the opponent screen.
import {check, clickAt, countMatching, gameUrl, isWhite, moveTo, newPage, pixel, readPixels,
        runTest, screenshot, waitForFrames} from './browser.mjs';

const kStartItem = [320, 280];
// Opponent 0's tile is the 90 x 90 square from (65, 55).
const kFirstOpponent = [110, 100];
// Where the batter meets the ball: the aim point follows the pointer.
const kAim = [320, 360];
const kPanel = [128, 128, 255];
const kDerbyTimeoutMs = 300000;
const kSwings = 24;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const same = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 1);

async function resultPanelShown(page) {
  return same(await pixel(page, 22, 22), kPanel) && same(await pixel(page, 617, 457), kPanel) &&
         same(await pixel(page, 30, 450), kPanel);
}

await runTest('derby', async (session, site) => {
  const {page, log} = await newPage(session);
  await page.goto(gameUrl(session, '?seed=1'));
  await waitForFrames(page, 20);
  await clickAt(page, ...kStartItem);
  await clickAt(page, ...kFirstOpponent);
  await waitForFrames(page, 30);
  await screenshot(page, site, 'pitch_view');

  // Swing at the first pitches: the left button held starts a new swing as soon as one ends;
  // it is let go now and then, as a player would. Then the right button, which skips the rest
  // once the norma is met and gives up once it can no longer be, ends the derby; a left press
  // would close the result panel as soon as it came up.
  const started = Date.now();
  let swings = 0;
  for (; swings < kSwings; ++swings) {
    await moveTo(page, kAim[0] + (swings % 5) * 4 - 8, kAim[1]);
    await page.mouse.down();
    await sleep(700);
    await page.mouse.up();
    await sleep(300);
    if (swings % 8 === 0) await screenshot(page, site, 'derby_' + swings / 8);
  }
  let rightClicks = 0;
  while (!(await resultPanelShown(page))) {
    if (Date.now() - started > kDerbyTimeoutMs) check(false, 'the derby ends within its time');
    await page.mouse.down({button: 'right'});
    await sleep(100);
    await page.mouse.up({button: 'right'});
    await sleep(400);
    rightClicks += 1;
  }
  check(true, `the result panel comes up after ${swings} swings and ${rightClicks} right clicks`);
  await waitForFrames(page, 5);
  const panelText = countMatching(await readPixels(page, 50, 100, 540, 290), isWhite);
  check(panelText > 1000, `the panel shows its lines (${panelText} white pixels)`);
  await screenshot(page, site, 'result');

  await clickAt(page, 320, 240);
  await waitForFrames(page, 10);
  const line = countMatching(await readPixels(page, 20, 420, 400, 36), isWhite);
  check(line > 300 && !(await resultPanelShown(page)), 'a click closes the panel on the opponent screen');
  await screenshot(page, site, 'after_derby');
  check(log.errors.length === 0, 'no errors in the browser console' +
        (log.errors.length ? ': ' + log.errors.join(' | ') : ''));
});
