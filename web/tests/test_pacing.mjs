// The game keeps 60 frames a second on a display that refreshes faster, stands still while the
// page is hidden, and does not rush to catch up when it is shown again.
import {check, gameUrl, newPage, runTest, waitForFrames} from './browser.mjs';

const kFastRefreshHz = 144;
const kMeasureMs = 3000;

// The page's animation frames at 144 Hz instead of the headless browser's own rate.
function fastAnimationFrames(periodMs) {
  window.fastFrameCalls = 0;
  window.requestAnimationFrame = (callback) => setTimeout(() => {
    window.fastFrameCalls += 1;
    callback(performance.now());
  }, periodMs);
}

async function counts(page) {
  return page.evaluate(() => ({
    frames: window.Module.gameFrames || 0,
    calls: window.fastFrameCalls,
    ms: performance.now(),
  }));
}

function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
    Object.defineProperty(document, 'visibilityState',
                          {configurable: true, get: () => (hidden ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

await runTest('pacing', async (session) => {
  const {page, log} = await newPage(session);
  await page.evaluateOnNewDocument(fastAnimationFrames, 1000 / kFastRefreshHz);
  await page.goto(gameUrl(session, '?seed=3'));
  await waitForFrames(page, 60);

  const before = await counts(page);
  await sleep(kMeasureMs);
  const after = await counts(page);
  const seconds = (after.ms - before.ms) / 1000;
  const callRate = (after.calls - before.calls) / seconds;
  const frameRate = (after.frames - before.frames) / seconds;
  console.log(`animation frames ${callRate.toFixed(1)}/s, game frames ${frameRate.toFixed(1)}/s`);
  check(callRate > 90, 'the page is called for frames faster than 60 a second');
  check(frameRate <= 61.5 && frameRate >= 30,
        `the game runs at most 60 frames a second (${frameRate.toFixed(1)})`);

  await setHidden(page, true);
  await sleep(200);
  const hiddenStart = await counts(page);
  await sleep(1500);
  const hiddenEnd = await counts(page);
  check(hiddenEnd.frames === hiddenStart.frames,
        `no game frame runs while the page is hidden (${hiddenEnd.frames - hiddenStart.frames})`);
  check(hiddenEnd.calls - hiddenStart.calls > 60, 'the page was still called for frames meanwhile');

  await setHidden(page, false);
  const shown = await counts(page);
  await sleep(1000);
  const shownEnd = await counts(page);
  const resumed = shownEnd.frames - shown.frames;
  const allowed = (shownEnd.ms - shown.ms) / 1000 * 60 + 3;
  check(resumed > 10 && resumed <= allowed,
        `shown again, the game goes on at its own pace (${resumed} frames in ` +
        `${Math.round(shownEnd.ms - shown.ms)} ms)`);
  check(log.errors.length === 0, 'no errors in the browser console' +
        (log.errors.length ? ': ' + log.errors.join(' | ') : ''));
});
