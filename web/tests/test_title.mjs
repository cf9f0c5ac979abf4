// The page loads without a console error, counts its download right, draws the title on its
// canvas, lights START under the pointer and opens the opponent screen on a click; the keyboard
// reaches the page's buttons, the picture fits any window, and Escape's end is said over it.
import fs from 'node:fs';
import path from 'node:path';
import {check, checkNoConsoleErrors, clickAt, consoleLog, countMatching, gameUrl, isWhite, moveTo,
        navigation, newPage, readPixels, runTest, screenshot, waitForFrames} from './browser.mjs';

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
    if (window.firstTitlePortrait === undefined && window.bangarotta && window.bangarotta.game.frames >= 2) {
      const ctx = document.getElementById('screen').getContext('2d');
      window.firstTitlePortrait = Array.from(ctx.getImageData(area.x, area.y, area.w, area.h).data);
    }
  });
}

// Installed before the page's scripts: counts the pictures the page hands the browser to decode,
// and those handed over while a game frame runs, which that frame would wait for.
function countDecodes() {
  const decode = window.createImageBitmap.bind(window);
  const request = window.requestAnimationFrame.bind(window);
  const counts = window.pictureDecodes = {all: 0, inFrames: 0};
  let inFrame = false;
  window.createImageBitmap = (...args) => {
    counts.all += 1;
    if (inFrame) counts.inFrames += 1;
    return decode(...args);
  };
  window.requestAnimationFrame = (callback) => request((time) => {
    inFrame = true;
    try {
      callback(time);
    } finally {
      inFrame = false;
    }
  });
}

// Installed before the page's scripts: every text the loading line shows.
function keepLoadingLines() {
  window.loadingLines = [];
  new MutationObserver(() => {
    const line = document.getElementById('loading-text');
    const lines = window.loadingLines;
    if (line && lines[lines.length - 1] !== line.textContent) lines.push(line.textContent);
  }).observe(document, {subtree: true, childList: true, characterData: true});
}

// The loading line counts up to the bytes the site holds for the three files, never past them.
async function loadingFiguresRight(page, site) {
  const packed = ['bangarotta.js.gz', 'bangarotta.wasm.gz', 'bangarotta.data.gz']
    .reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
  const megabytes = Math.floor(packed / 1048576 * 10) / 10;
  const figures = (await page.evaluate(() => window.loadingLines))
    .map((line) => /([\d.]+) \/ ([\d.]+) MB/.exec(line)).filter(Boolean)
    .map((parts) => [Number(parts[1]), Number(parts[2])]);
  const last = figures[figures.length - 1];
  check(figures.length > 0 && figures.every(([done, total]) => done <= total && total === megabytes) &&
        last[0] === megabytes,
        `the loading line counts to the ${megabytes} MB the site sends (${figures.map((f) => f.join('/'))})`);
}

function distinctColours(pixels) {
  return new Set(pixels.map(([r, g, b]) => (r << 16) | (g << 8) | b)).size;
}

// Tab takes the keyboard from the game to the page's first button (the language switch): Space
// then presses that button and Escape, which would end the game, is the page's and not the game's.
async function keysReachThePage(page) {
  await page.evaluate(() => {
    document.getElementById('screen').focus();
    window.buttonClicks = [];
    // The language switch's buttons have no id: a button is known by its id or its words.
    window.buttonName = (button) => button.id || button.textContent;
    // The click is counted, and goes no further: the button would switch the language.
    window.countClick = (event) => {
      if (event.target.tagName !== 'BUTTON') return;
      window.buttonClicks.push(window.buttonName(event.target));
      event.stopImmediatePropagation();
    };
    window.addEventListener('click', window.countClick, true);
  });
  await page.keyboard.press('Tab');
  const focused = await page.evaluate(() => {
    const element = document.activeElement;
    return element.tagName === 'BUTTON' ? window.buttonName(element) : '';
  });
  await page.keyboard.press(' ');
  await page.keyboard.press('Escape');
  await waitForFrames(page, 10);
  const clicks = await page.evaluate(() => {
    window.removeEventListener('click', window.countClick, true);
    return window.buttonClicks;
  });
  check(focused !== '' && clicks.length === 1 && clicks[0] === focused,
        `Tab reaches the page's first button and Space presses it (${focused}: ${clicks})`);
  check(await page.$eval('#ended', (e) => e.hidden), 'Escape on a button leaves the game playing');
}

// The page scrolls down to its help, and never sideways: the picture fits the page's width
// whatever the window's size, with or without a vertical scrollbar.
async function noScrollbarAtAnySize(page) {
  const sizes = [[320, 240], [480, 800], [800, 620], [1024, 600], [1280, 1000], [1900, 1000]];
  const wide = [];
  for (const [width, height] of sizes) {
    await page.setViewport({width, height});
    await waitForFrames(page, 3);
    const fit = await page.evaluate(() => ({
      scroll: document.documentElement.scrollWidth,
      client: document.documentElement.clientWidth,
      picture: document.getElementById('screen').getBoundingClientRect().width,
    }));
    if (fit.scroll > fit.client || fit.picture > fit.client) wide.push(`${width}x${height}: ${JSON.stringify(fit)}`);
  }
  await page.setViewport({width: 800, height: 620});
  check(wide.length === 0, 'no horizontal scrollbar at any window size' +
        (wide.length ? ': ' + wide.join(', ') : ''));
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
  await page.evaluateOnNewDocument(keepLoadingLines);
  await page.evaluateOnNewDocument(countDecodes);
  await page.goto(gameUrl(session, '?seed=7'));
  await waitForFrames(page, 30);
  await loadingFiguresRight(page, site);
  const language = await page.evaluate(() => document.documentElement.lang);
  const title = await page.title();
  check(title === (language === 'en' ? 'Bangarotta' : 'バンガロッタ'),
        `the page is titled in its language (${language}): ${title}`);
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
  // Headless browsers let sound start at once, so only its end is seen here. Firefox opens no
  // audio context without a sound device, which the test machine lacks: there it stays
  // suspended, and only the sounds' decoding is checked.
  const audio = await page.evaluate(() => window.gameAudio && window.gameAudio.state);
  if (session.engine === 'firefox') {
    console.log(`sound: not started in Firefox without a sound device (the context is ${audio})`);
  } else {
    check(audio === 'running', `sound is on after a click (${audio})`);
  }
  const {warnings} = await consoleLog(page, log);
  check(!warnings.some((line) => /sound/.test(line)), 'the four sounds are decoded');
  // The opponent screen's line at the bottom: "対戦相手を選んでください" in white at (20, 420).
  const line = countMatching(await readPixels(page, 20, 420, 400, 36), isWhite);
  const topLine = countMatching(await readPixels(page, 20, 0, 480, 34), isWhite);
  check(line > 300 && topLine > 300, `a click on START opens the opponent screen (${line}, ${topLine} white pixels in its two lines)`);
  await screenshot(page, site, 'opponents');
  const decodes = await page.evaluate(() => window.pictureDecodes);
  check(decodes.all > 0 && decodes.inFrames === 0,
        `pictures are decoded between frames, never inside one (${decodes.inFrames} of ${decodes.all})`);

  check(await page.$eval('#ended', (e) => e.hidden), 'the page does not say the game has ended');
  await keysReachThePage(page);
  await noScrollbarAtAnySize(page);
  await page.evaluate(() => document.getElementById('screen').focus());
  await page.keyboard.down('Escape');
  await page.waitForFunction(() => !document.getElementById('ended').hidden, {timeout: 10000});
  await page.keyboard.up('Escape');
  const frames = await page.evaluate(() => window.bangarotta.game.frames);
  await new Promise((resolve) => setTimeout(resolve, 500));
  check(await page.evaluate(() => window.bangarotta.game.frames) === frames,
        'Escape ends the game and the page says so: ' + await page.$eval('#ended', (e) => e.textContent));
  await screenshot(page, site, 'ended');
  const ended = await page.evaluate(() => {
    const line = document.getElementById('ended').getBoundingClientRect();
    const picture = document.getElementById('screen').getBoundingClientRect();
    const top = document.elementFromPoint(line.left + line.width / 2, line.top + line.height / 2);
    return {inside: line.left >= picture.left && line.right <= picture.right &&
                    line.top >= picture.top && line.bottom <= picture.bottom,
            seen: top !== null && document.getElementById('ended').contains(top),
            inView: line.bottom <= window.innerHeight && line.right <= window.innerWidth};
  });
  check(ended.inside && ended.seen && ended.inView,
        `the line shows over the picture, in view (${JSON.stringify(ended)})`);
  await navigation(page, () => page.click('#again'));
  await waitForFrames(page, 10);
  check(await page.$eval('#ended', (e) => e.hidden), 'and starts it again on request');

  await checkNoConsoleErrors(page, log);
});
