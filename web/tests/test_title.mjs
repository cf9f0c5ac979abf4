// The page loads without a console error, draws the title on its canvas, lights START under the
// pointer and opens the opponent screen on a click.
import {check, clickAt, countMatching, gameUrl, isWhite, moveTo, newPage, readPixels, runTest,
        screenshot, waitForFrames} from './browser.mjs';

// START's hover rectangle is 240 < x < 400, 260 < y < 300; its text starts at (270, 260).
const kStart = {x: 270, y: 262, w: 100, h: 34};

// The title pitcher's face, drawn four times its size round (500, 230).
const kPortrait = {x: 420, y: 100, w: 160, h: 260};

// Installed before the page's scripts: keeps the portrait's pixels as the first title frame
// (the game's second) left them, before the pictures decoded while the title shows are ready.
function keepFirstTitleFrame(area) {
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    callback(time);
    if (window.firstTitlePortrait === undefined && window.Module && window.Module.gameFrames >= 2) {
      const ctx = document.getElementById('screen').getContext('2d');
      window.firstTitlePortrait = Array.from(ctx.getImageData(area.x, area.y, area.w, area.h).data);
    }
  });
}

function distinctColours(pixels) {
  return new Set(pixels.map(([r, g, b]) => (r << 16) | (g << 8) | b)).size;
}

await runTest('title', async (session, site) => {
  const {page, log} = await newPage(session);
  // The page's audio context, to see that sound is on.
  await page.evaluateOnNewDocument(() => {
    const Context = window.AudioContext;
    window.AudioContext = function() {
      window.gameAudio = new Context();
      return window.gameAudio;
    };
  });
  await page.evaluateOnNewDocument(keepFirstTitleFrame, kPortrait);
  await page.goto(gameUrl(session, '?seed=7'));
  await waitForFrames(page, 30);
  check(await page.title() === 'バンガロッタ', 'the page is titled バンガロッタ');
  check(await page.$eval('#loading', (e) => e.hidden), 'the loading line is gone once the game runs');

  const whole = await readPixels(page, 0, 0, 640, 480);
  check(distinctColours(whole) > 50, 'the title picture is drawn on the canvas (' +
        distinctColours(whole) + ' colours)');
  const first = (await page.evaluate(() => window.firstTitlePortrait))
    .filter((value, i) => i % 4 !== 3);
  const portrait = await readPixels(page, kPortrait.x, kPortrait.y, kPortrait.w, kPortrait.h);
  const differing = portrait.flat().filter((value, i) => value !== first[i]).length;
  check(distinctColours(portrait) > 5 && differing === 0,
        `the first title frame already shows the pitcher (${differing} values differ later)`);
  await moveTo(page, 100, 440);
  await waitForFrames(page, 3);
  const unlit = countMatching(await readPixels(page, kStart.x, kStart.y, kStart.w, kStart.h), isWhite);
  await screenshot(page, site, 'title');

  await moveTo(page, 320, 280);
  await waitForFrames(page, 3);
  const lit = countMatching(await readPixels(page, kStart.x, kStart.y, kStart.w, kStart.h), isWhite);
  check(unlit < 10 && lit > 150, `START lights under the pointer (${unlit} white pixels, then ${lit})`);
  await screenshot(page, site, 'title_start_lit');

  await clickAt(page, 320, 280);
  await waitForFrames(page, 5);
  // Headless Chromium lets sound start at once, so only its end is seen here.
  check(await page.evaluate(() => window.gameAudio.state) === 'running', 'sound is on after a click');
  check(!log.warnings.some((line) => /sound/.test(line)), 'the four sounds are decoded');
  // The opponent screen's line at the bottom: "対戦相手を選んでください" in white at (20, 420).
  const line = countMatching(await readPixels(page, 20, 420, 400, 36), isWhite);
  const topLine = countMatching(await readPixels(page, 20, 0, 480, 34), isWhite);
  check(line > 300 && topLine > 300, `a click on START opens the opponent screen (${line}, ${topLine} white pixels in its two lines)`);
  await screenshot(page, site, 'opponents');

  check(await page.$eval('#ended', (e) => e.hidden), 'the page does not say the game has ended');
  await page.keyboard.down('Escape');
  await page.waitForFunction(() => !document.getElementById('ended').hidden, {timeout: 10000});
  await page.keyboard.up('Escape');
  const frames = await page.evaluate(() => window.Module.gameFrames);
  await new Promise((resolve) => setTimeout(resolve, 500));
  check(await page.evaluate(() => window.Module.gameFrames) === frames,
        'Escape ends the game and the page says so: ' + await page.$eval('#ended', (e) => e.textContent));
  await Promise.all([page.waitForNavigation(), page.click('#again')]);
  await waitForFrames(page, 10);
  check(await page.$eval('#ended', (e) => e.hidden), 'and starts it again on request');

  check(log.errors.length === 0, 'no errors in the browser console' +
        (log.errors.length ? ': ' + log.errors.join(' | ') : ''));
});
