// The web game's figures for ./bench/run, in headless Chromium on the built site served from this
// machine: the bytes a first visit transfers, the time from navigation to the first title frame
// drawn on the canvas, and the script and wasm time of the game's frames on each screen.
// Prints one figure line per measurement ("web visit ...", "web screen NAME ..."), as measure.sh
// gathers them, and the bytes of each site file on stderr.
//
// usage: node bench/web_measure.mjs SITE_DIR

import {readdirSync, readFileSync, statSync} from 'node:fs';
import {join, relative} from 'node:path';
import {gzipSync, brotliCompressSync, constants as zlib} from 'node:zlib';
import {
  clickAt, countMatching, gameUrl, isWhite, kProgressKey, moveTo, newPage, openBrowser,
  progressFile, readPixels, toBase64, waitForFrames,
} from '../web/tests/browser.mjs';

const kVisits = 7;
const kHeldFrames = 600;
const kSettleFrames = 60;
const kTitleFrame = 2;  // frame 0 boots; the next one draws the title
const kStart = [320, 280];
const kLevelUp = [320, 320];
const kRest = [315, 330];
// The darkening pitcher's opponent, the costliest pitch view: its tile's middle on the select
// screen, from dat/csv/norma.csv.
const kDarkeningTile = [485 + 45, 55 + 45];
const kFirstTile = [65 + 45, 55 + 45];
const kAllOpen = Object.fromEntries(Array.from({length: 12}, (_, slot) => [slot, 1]));
// Where the batter meets the ball: the aim point follows the pointer.
const kAim = [320, 360];
const kDerbyTimeoutMs = 300000;

// Installed before the page's own scripts: times every animation-frame callback that ran a game
// frame (the game's frame function: its wasm, the platform's script and the canvas calls), and
// notes when the first title frame has been drawn.
function frameTimer() {
  const request = window.requestAnimationFrame.bind(window);
  window.benchFrames = {ms: [], firstTitleMs: null};
  window.requestAnimationFrame = (callback) => request((time) => {
    const before = (window.Module && window.Module.gameFrames) || 0;
    const start = performance.now();
    callback(time);
    const end = performance.now();
    const after = (window.Module && window.Module.gameFrames) || 0;
    if (after > before) {
      window.benchFrames.ms.push(end - start);
      if (after >= 2 && window.benchFrames.firstTitleMs === null) {
        window.benchFrames.firstTitleMs = end;
      }
    }
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(sorted, share) {
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];
}

function siteFiles(dir) {
  return readdirSync(dir, {recursive: true}).map((name) => join(dir, name))
    .filter((path) => statSync(path).isFile());
}

// Every site file as a server would send it compressed, brotli and gzip at their usual levels.
function compressedSizes(site) {
  const totals = {raw: 0, gzip: 0, br: 0};
  for (const path of siteFiles(site)) {
    const bytes = readFileSync(path);
    const gzip = gzipSync(bytes, {level: 9}).length;
    const br = brotliCompressSync(bytes, {params: {[zlib.BROTLI_PARAM_QUALITY]: 9}}).length;
    totals.raw += bytes.length;
    totals.gzip += gzip;
    totals.br += br;
    console.error(`bench: ${relative(site, path)}: ${bytes.length} bytes, gzip ${gzip}, br ${br}`);
  }
  return totals;
}

// A first visit in a fresh browser context (no cache, no storage): what crossed the wire and
// when the title was first drawn, from navigation.
async function firstVisit(session) {
  const context = await session.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(frameTimer);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
    let transferred = 0;
    const encodings = new Set();
    cdp.on('Network.responseReceived', ({response}) => {
      const encoding = Object.entries(response.headers)
        .find(([name]) => name.toLowerCase() === 'content-encoding');
      encodings.add(encoding ? encoding[1] : 'identity');
    });
    cdp.on('Network.loadingFinished', ({encodedDataLength}) => {
      transferred += encodedDataLength;
    });
    await page.goto(gameUrl(session), {waitUntil: 'load'});
    await page.waitForFunction((n) => (window.Module && window.Module.gameFrames || 0) >= n,
                               {timeout: 60000, polling: 20}, kTitleFrame);
    const firstTitleMs = await page.evaluate(() => window.benchFrames.firstTitleMs);
    // Whatever the page still fetches after its first frame belongs to the visit too.
    await new Promise((resolve) => setTimeout(resolve, 500));
    return {transferred, firstTitleMs, encodings: [...encodings].join('+')};
  } finally {
    await context.close();
  }
}

function summarise(ms) {
  const sorted = [...ms].sort((a, b) => a - b);
  const mean = ms.reduce((sum, value) => sum + value, 0) / Math.max(ms.length, 1);
  return `frames=${ms.length} mean_ms=${mean.toFixed(2)} p99_ms=${percentile(sorted, 0.99).toFixed(2)}` +
         ` max_ms=${sorted[sorted.length - 1].toFixed(2)}`;
}

async function frameTimes(page, frames) {
  await page.evaluate(() => {
    window.benchFrames.ms = [];
  });
  await waitForFrames(page, frames, 120000);
  return summarise(await page.evaluate(() => window.benchFrames.ms));
}

function report(name, figures) {
  console.log(`web screen ${name} ${figures}`);
  console.error(`bench: web ${name}: ${figures}`);
}

async function hold(page, name) {
  await waitForFrames(page, kSettleFrames);
  report(name, await frameTimes(page, kHeldFrames));
}

// A seasoned player's progress: every opponent open, so the darkening pitcher can be chosen.
async function seasonedPage(session) {
  const {page} = await newPage(session);
  await page.evaluateOnNewDocument(frameTimer);
  await page.goto(gameUrl(session, '?seed=1'), {waitUntil: 'load'});
  await page.evaluate((key, value) => window.localStorage.setItem(key, value), kProgressKey,
                      toBase64(progressFile(kAllOpen)));
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction((n) => (window.Module && window.Module.gameFrames || 0) >= n,
                             {timeout: 60000, polling: 50}, kTitleFrame);
  return page;
}

// The opponent screen's two lines of white text, at its top and bottom: the derby is over, its
// result closed by the next swing's press.
async function onOpponentScreen(page) {
  const bottom = countMatching(await readPixels(page, 20, 420, 400, 36), isWhite);
  const top = countMatching(await readPixels(page, 20, 0, 480, 34), isWhite);
  return bottom > 300 && top > 300;
}

// A whole derby, swinging at every pitch round the plate: the pitch view, the batted ball's
// flight on the field, the home-run display and the result, all of the derby's frames timed
// together, until the opponent screen is back.
async function derby(page, tile, name) {
  await clickAt(page, ...tile);
  await page.evaluate(() => {
    window.benchFrames.ms = [];
  });
  const started = Date.now();
  for (let swings = 0; swings < 3 || !(await onOpponentScreen(page)); ++swings) {
    if (Date.now() - started > kDerbyTimeoutMs) {
      throw new Error(`the ${name} did not end in ${kDerbyTimeoutMs / 1000} s`);
    }
    await moveTo(page, kAim[0] + (swings % 5) * 4 - 8, kAim[1]);
    await page.mouse.down();
    await waitForFrames(page, 40);
    await page.mouse.up();
    await waitForFrames(page, 20);
  }
  report(name, summarise(await page.evaluate(() => window.benchFrames.ms)));
}

async function screens(session) {
  const page = await seasonedPage(session);
  await moveTo(page, ...kRest);
  await hold(page, 'title');
  await clickAt(page, ...kLevelUp);
  await hold(page, 'level_up');
  await clickAt(page, ...kRest, 'right');
  await waitForFrames(page, kSettleFrames);
  await clickAt(page, ...kStart);
  await hold(page, 'select');
  await derby(page, kFirstTile, 'derby');
  await derby(page, kDarkeningTile, 'dark_derby');
}

const site = process.argv[2];
if (!site) {
  console.error('usage: node bench/web_measure.mjs SITE_DIR');
  process.exit(2);
}
const sizes = compressedSizes(site);
const session = await openBrowser(site);
try {
  const visits = [];
  for (let i = 0; i < kVisits; ++i) {
    visits.push(await firstVisit(session));
  }
  const titles = visits.map((visit) => visit.firstTitleMs);
  console.log(`web visit transferred=${median(visits.map((v) => v.transferred))}` +
              ` encoding=${visits[0].encodings} raw=${sizes.raw} gzip=${sizes.gzip} br=${sizes.br}` +
              ` title_median_ms=${median(titles).toFixed(0)}` +
              ` title_min_ms=${Math.min(...titles).toFixed(0)} title_max_ms=${Math.max(...titles).toFixed(0)}` +
              ` visits=${kVisits}`);
  await screens(session);
} finally {
  await session.close();
}
