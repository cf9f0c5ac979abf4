// The web game's figures for ./bench/run, in headless Chromium on the built site served from this
// machine: the bytes a first visit transfers, the time from navigation to the first title frame
// drawn on the canvas, and the script and wasm time of the game's frames on each screen.
// Prints one figure line per measurement ("web visit ...", "web screen NAME ..."), as measure.sh
// gathers them, and the bytes of each site file on stderr.
//
// usage: node bench/web_measure.mjs SITE_DIR

import {readdirSync, readFileSync, statSync} from 'node:fs';
import os from 'node:os';
import {join, relative} from 'node:path';
import {gzipSync, brotliCompressSync, constants as zlib} from 'node:zlib';
import {
  clickAt, gameUrl, kProgressKey, moveTo, newPage, openBrowser, progressFile, toBase64,
  waitForFrames, whitePixels,
} from '../web/tests/browser.mjs';
import {frameTimer, median, plainServer, throttleLikeAPhone} from './page_timing.mjs';
import {floorFrames} from './web_floor.mjs';
import {measurePhone} from './web_phone.mjs';

const kVisits = 7;
const kPhoneVisits = 3;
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

async function visit(page, cdp, url) {
  let transferred = 0;
  const encodings = new Set();
  const onResponse = ({response}) => {
    const encoding = Object.entries(response.headers)
      .find(([name]) => name.toLowerCase() === 'content-encoding');
    encodings.add(encoding ? encoding[1] : 'identity');
  };
  const onFinished = ({encodedDataLength}) => {
    transferred += encodedDataLength;
  };
  cdp.on('Network.responseReceived', onResponse);
  cdp.on('Network.loadingFinished', onFinished);
  await page.goto(url + 'index.html', {waitUntil: 'load'});
  await page.waitForFunction((n) => (window.bangarotta && window.bangarotta.game.frames || 0) >= n,
                             {timeout: 60000, polling: 20}, kTitleFrame);
  const firstTitleMs = await page.evaluate(() => window.benchFrames.firstTitleMs);
  // Whatever the page still fetches after its first frame belongs to the visit too.
  await new Promise((resolve) => setTimeout(resolve, 500));
  cdp.off('Network.responseReceived', onResponse);
  cdp.off('Network.loadingFinished', onFinished);
  return {transferred, firstTitleMs, encodings: [...encodings].join('+')};
}

// A first visit in a fresh browser context (no cache, no storage), then a return visit in the
// same context: what crossed the wire and when the title was first drawn, from navigation.
async function firstAndReturnVisit(session, url, {phone = false} = {}) {
  const context = await session.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(frameTimer, 'benchFrames', false);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    if (phone) await throttleLikeAPhone(cdp);
    const first = await visit(page, cdp, url);
    const again = await visit(page, cdp, url);
    return {first, again};
  } finally {
    await context.close();
  }
}

function load() {
  return os.loadavg()[0].toFixed(2);
}

function visitFigures(visits) {
  const titles = visits.map((visit) => visit.firstTitleMs);
  return `transferred=${median(visits.map((v) => v.transferred))} encoding=${visits[0].encodings}` +
         ` title_median_ms=${median(titles).toFixed(0)} title_min_ms=${Math.min(...titles).toFixed(0)}` +
         ` title_max_ms=${Math.max(...titles).toFixed(0)} visits=${visits.length} load=${load()}`;
}

// First and return visits through both servers, and a first visit of a phone-class machine from
// the plain one.
async function visits(session, site, sizes) {
  const plain = await plainServer(site);
  try {
    for (const [name, url] of [['serve', session.url], ['plain', plain.url]]) {
      const runs = [];
      for (let i = 0; i < kVisits; ++i) runs.push(await firstAndReturnVisit(session, url));
      console.log(`web visit ${name} ${visitFigures(runs.map((r) => r.first))}` +
                  ` raw=${sizes.raw} gzip=${sizes.gzip} br=${sizes.br}`);
      console.log(`web return ${name} ${visitFigures(runs.map((r) => r.again))}`);
    }
    const phone = [];
    for (let i = 0; i < kPhoneVisits; ++i) {
      phone.push((await firstAndReturnVisit(session, plain.url, {phone: true})).first);
    }
    console.log(`web phone plain ${visitFigures(phone)}`);
  } finally {
    plain.close();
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
  figures += ` load=${load()}`;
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
  await page.evaluateOnNewDocument(frameTimer, 'benchFrames', false);
  await page.goto(gameUrl(session, '?seed=1'), {waitUntil: 'load'});
  await page.evaluate((key, value) => window.localStorage.setItem(key, value), kProgressKey,
                      toBase64(progressFile(kAllOpen)));
  await page.reload({waitUntil: 'load'});
  await page.waitForFunction((n) => (window.bangarotta && window.bangarotta.game.frames || 0) >= n,
                             {timeout: 60000, polling: 50}, kTitleFrame);
  return page;
}

// The opponent screen's two lines of white text, at its top and bottom: the derby is over, its
// result closed by the next swing's press.
async function onOpponentScreen(page) {
  const bottom = await whitePixels(page, 20, 420, 400, 36);
  const top = await whitePixels(page, 20, 0, 480, 34);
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
  // A page left open goes on running the game, on the processor the next figures need.
  await page.close();
}

// The page's memory: the wasm heap, the decoded pictures the page holds, the page's script heap,
// and the renderer processes' resident memory, which holds all of these and the browser's own.
async function memorySample(page, browserCdp, pageCdp) {
  const [wasm, pictures] = await page.evaluate(() => [
    window.Module && window.Module.HEAP8 ? window.Module.HEAP8.length : 0,
    window.bangarotta && window.bangarotta.game.pictureBytes ? window.bangarotta.game.pictureBytes() : 0]);
  const {usedSize} = await pageCdp.send('Runtime.getHeapUsage');
  const {processInfo} = await browserCdp.send('SystemInfo.getProcessInfo');
  let rss = 0;
  for (const process of processInfo.filter((p) => p.type === 'renderer')) {
    const status = readFileSync(`/proc/${process.id}/status`, 'utf8');
    rss += Number(/VmRSS:\s+(\d+)/.exec(status)[1]);
  }
  return {ms: Date.now(), wasmKb: wasm / 1024, pictureKb: pictures / 1024, scriptKb: usedSize / 1024,
          rssKb: rss};
}

// Derbies played one after another for ten minutes, the memory sampled between swings: its peak,
// and its growth from the end of a two-minute warm-up to the end, as on the desktop.
const kMemoryMs = 10 * 60000;
const kWarmUpMs = 2 * 60000;
const kSampleMs = 5000;

async function memory(session) {
  const page = await seasonedPage(session);
  const browserCdp = await session.browser.target().createCDPSession();
  const pageCdp = await page.createCDPSession();
  const sample = () => memorySample(page, browserCdp, pageCdp);
  const started = Date.now();
  const samples = [await sample()];
  let derbies = 0;
  while (Date.now() - started < kMemoryMs) {
    await clickAt(page, ...kStart);
    await waitForFrames(page, kSettleFrames);
    await clickAt(page, ...kFirstTile);
    for (let swings = 0; swings < 3 || !(await onOpponentScreen(page)); ++swings) {
      await moveTo(page, kAim[0] + (swings % 5) * 4 - 8, kAim[1]);
      await page.mouse.down();
      await waitForFrames(page, 40);
      await page.mouse.up();
      await waitForFrames(page, 20);
      if (Date.now() - samples[samples.length - 1].ms >= kSampleMs) {
        samples.push(await sample());
      }
    }
    derbies += 1;
    // Back to the title, as a player going round again would.
    await clickAt(page, ...kRest, 'right');
    await waitForFrames(page, kSettleFrames);
  }
  samples.push(await sample());
  const warm = samples.filter((sample) => sample.ms - started >= kWarmUpMs);
  const peak = (key) => Math.max(...samples.map((sample) => sample[key])).toFixed(0);
  const growth = (key) => (warm[warm.length - 1][key] - warm[0][key]).toFixed(0);
  console.log(`web memory derby wasm_peak_kb=${peak('wasmKb')} wasm_growth_kb=${growth('wasmKb')}` +
              ` picture_peak_kb=${peak('pictureKb')} picture_growth_kb=${growth('pictureKb')}` +
              ` script_peak_kb=${peak('scriptKb')} script_growth_kb=${growth('scriptKb')}` +
              ` rss_peak_kb=${peak('rssKb')} rss_growth_kb=${growth('rssKb')}` +
              ` minutes=${((Date.now() - started) / 60000).toFixed(1)} derbies=${derbies} load=${load()}`);
  await page.close();
}

// A first player's game from the title to the end of a whole derby, every frame timed with its
// painting: mean, p99 and worst, and the worst against the median. Then the floor: as many
// frames of a page that does the same work every frame, which no game could beat on this
// machine; the table judges the game's worst frame against the floor's (no more above its median
// than the floor's: the game adds nothing to what the browser does anyway).
async function paintedDerby(session) {
  const {page} = await newPage(session);
  // Every frame after the title's first, with its painting, and the script's own time beside
  // it, timed inside the painted one.
  await page.evaluateOnNewDocument(frameTimer, 'paintedFrames', true);
  await page.evaluateOnNewDocument(frameTimer, 'benchFrames', false);
  await page.goto(gameUrl(session, '?seed=1'), {waitUntil: 'load'});
  await waitForFrames(page, kTitleFrame, 60000);
  await page.evaluate(() => {
    window.paintedFrames.ms = [];
  });
  await clickAt(page, ...kStart);
  await derby(page, kFirstTile, 'painted_derby_script');
  const ms = await page.evaluate(() => window.paintedFrames.ms);
  const sorted = [...ms].sort((a, b) => a - b);
  const worst = sorted[sorted.length - 1];
  const middle = median(ms);
  report('painted_derby', `${summarise(ms)} median_ms=${middle.toFixed(2)}` +
         ` worst_over_median=${(worst / middle).toFixed(2)}`);
  await page.close();
  // The same count of frames, each the same work at the derby's median, in the same browser.
  const floor = await floorFrames(session, ms.length, middle);
  const floorMedian = median(floor);
  report('painted_floor', `${summarise(floor)} median_ms=${floorMedian.toFixed(2)}` +
         ` worst_over_median=${(Math.max(...floor) / floorMedian).toFixed(2)}`);
}

const site = process.argv[2];
if (!site) {
  console.error('usage: node bench/web_measure.mjs SITE_DIR');
  process.exit(2);
}
const sizes = compressedSizes(site);
const session = await openBrowser(site);
try {
  await visits(session, site, sizes);
  await screens(session);
  await memory(session);
  await measurePhone(session);
} finally {
  await session.close();
}
// A browser of its own, as a first player's is: the pages measured before it would leave their
// garbage to be collected in the middle of its frames.
const firstPlayers = await openBrowser(site);
try {
  await paintedDerby(firstPlayers);
} finally {
  await firstPlayers.close();
}
