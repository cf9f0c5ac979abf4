// Shared by the browser tests and the web benchmarks: Debian's Chromium and Firefox ESR, headless,
// driven by puppeteer-core (Firefox over WebDriver BiDi), and WebKitGTK's MiniBrowser through its
// WebDriver (webdriver.mjs), each in a fresh profile, on the built site served from this machine.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {serve} from '../serve.mjs';
import {kMiniBrowser, kWebKitDriver, launchWebKit} from './webdriver.mjs';

export const kChromium = '/usr/bin/chromium';
export const kFirefox = '/usr/bin/firefox-esr';
// What each engine needs installed (Debian's chromium, firefox-esr and webkit2gtk-driver).
const kEngineFiles = {
  chromium: [kChromium],
  firefox: [kFirefox],
  webkit: [kWebKitDriver, kMiniBrowser],
};
export const kWidth = 640;
export const kHeight = 480;
// The page's key for the progress file, as the platform keeps it.
export const kProgressKey = 'bangarotta/save/save.dat';
export const kKeyConfigKey = 'bangarotta/save/keyconfig.dat';
const kViewport = {width: 800, height: 620};

const kFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  // A hidden or covered headless page must go on drawing, or the tests measure the browser.
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
  '--disable-backgrounding-occluded-windows',
  // Each new window preloads the address bar's suggestion list as a web page of its own, which
  // nobody sees headless: half a second of processor that the page measured would share.
  '--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup,WebUIOmniboxFullPopup',
];

// Thrown by a test that cannot do its work in an engine, saying why: runTest closes the browser
// and exits with CTest's skip.
export class Skip extends Error {}

export function check(condition, what) {
  if (!condition) {
    throw new Error('FAILED: ' + what);
  }
  console.log('ok: ' + what);
}

// CTest's SKIP_RETURN_CODE: the native suite runs without the web build or a browser, and says
// what it skipped.
export const kSkipped = 77;

function usage() {
  console.error('usage: node ' + path.basename(process.argv[1]) +
                ' SITE_DIR [chromium|firefox|webkit]   (SITE_DIR holds index.html)');
  process.exit(2);
}

export function siteFromArguments() {
  const site = process.argv[2];
  if (!site) usage();
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    console.log(`skipped: ${site} has no index.html; ./web/build makes the site`);
    process.exit(kSkipped);
  }
  return path.resolve(site);
}

export function engineFromArguments() {
  const engine = process.argv[3] || 'chromium';
  if (!(engine in kEngineFiles)) usage();
  const missing = kEngineFiles[engine].filter((file) => !fs.existsSync(file));
  if (missing.length > 0) {
    console.log(`skipped: ${engine} is not installed (no ${missing.join(', ')}); ./test installs it`);
    process.exit(kSkipped);
  }
  return engine;
}

// Screenshots land beside the site, in screens/ (Chromium's) or screens/ENGINE/, to be looked at.
export function screenshotDir(site, engine = 'chromium') {
  const dir = path.join(path.dirname(site), 'screens', engine === 'chromium' ? '' : engine);
  fs.mkdirSync(dir, {recursive: true});
  return dir;
}

async function launchPuppeteer(engine, profile, flags) {
  if (engine === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: kFirefox,
      headless: true,
      userDataDir: profile,
      defaultViewport: kViewport,
    });
  }
  return puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    args: [...kFlags, '--user-data-dir=' + profile, ...flags],
    defaultViewport: kViewport,
  });
}

// A browser of `engine` on a served site, or on the site another server serves at `origin`
// (the board server's, which writes no prelude into WebKit's pages). `flags` adds to Chromium's
// command line.
export async function openBrowser(site, {flags = [], engine = 'chromium', origin = null} = {}) {
  // What WebKit's pages run before their own scripts (see webdriver.mjs).
  const prelude = [];
  const server = origin ? {url: origin, close: async () => {}}
                        : await serve(site, 0, {prelude: () => prelude.join('\n')});
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `bangarotta-${engine}-`));
  let browser;
  let webkit;
  try {
    if (engine === 'webkit') {
      webkit = await launchWebKit(kViewport);
      webkit.session.prelude = prelude;
      let opened = false;
      // One window, one page at a time: a test opens the next once it has closed the last.
      browser = {
        async newPage() {
          if (opened && !webkit.page.closed) throw new Error('the WebKit session has one page at a time');
          opened = true;
          webkit.page.closed = false;
          return webkit.page;
        },
      };
    } else {
      browser = await launchPuppeteer(engine, profile, flags);
    }
  } catch (error) {
    await server.close();
    fs.rmSync(profile, {recursive: true, force: true});
    throw error;
  }
  return {
    browser,
    engine,
    url: server.url,
    profile,
    async close() {
      await (webkit || browser).close();
      await server.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

const kConsoleKey = 'bangarotta-test-console';

// WebKit's pages keep their console's errors and warnings, and their uncaught exceptions, in the
// tab's session storage, across reloads, for consoleLog to read back.
function keepConsole(key) {
  const keep = (kind, text) => {
    const kept = JSON.parse(sessionStorage.getItem(key) || '{"errors":[],"warnings":[]}');
    kept[kind].push(text);
    sessionStorage.setItem(key, JSON.stringify(kept));
  };
  for (const [name, kind] of [['error', 'errors'], ['warn', 'warnings']]) {
    const original = console[name].bind(console);
    console[name] = (...args) => {
      keep(kind, args.map(String).join(' '));
      original(...args);
    };
  }
  window.addEventListener('error', (event) => keep('errors', String(event.message)));
  window.addEventListener('unhandledrejection', (event) => keep('errors', String(event.reason)));
}

const engines = new WeakMap();

// The engine a page of newPage's runs in.
export function engineOf(page) {
  return engines.get(page) || 'chromium';
}

// The board panel asks the page's origin for a board once the game has started: a site served
// with no board beside it (the tests' own server, any static host) or no network answers that
// request with an error the browser logs, which is the panel's "no board", not a fault.
function boardsAbsence(url) {
  return /\/api\/v1\//.test(url || '');
}

// A page that records its console's errors and warnings and its uncaught exceptions.
export async function newPage(session) {
  const page = await session.browser.newPage();
  engines.set(page, session.engine);
  const log = {errors: [], warnings: []};
  if (session.engine === 'webkit') {
    await page.evaluateOnNewDocument(keepConsole, kConsoleKey);
    return {page, log};
  }
  page.on('console', (message) => {
    if (message.type() === 'error' && !boardsAbsence(message.location().url)) {
      log.errors.push(message.text());
    }
    if (message.type() === 'warn' || message.type() === 'warning') log.warnings.push(message.text());
  });
  page.on('pageerror', (error) => log.errors.push(String(error)));
  page.on('requestfailed', (request) => {
    if (!boardsAbsence(request.url())) log.errors.push('request failed: ' + request.url());
  });
  return {page, log};
}

// The page's console so far: `log` itself, or what a WebKit page kept.
export async function consoleLog(page, log) {
  if (engines.get(page) !== 'webkit') return log;
  const kept = await page.evaluate((key) => sessionStorage.getItem(key), kConsoleKey);
  return kept ? JSON.parse(kept) : {errors: [], warnings: []};
}

export async function checkNoConsoleErrors(page, log) {
  const {errors} = await consoleLog(page, log);
  check(errors.length === 0,
        'no errors in the browser console' + (errors.length ? ': ' + errors.join(' | ') : ''));
}

// Runs `action`, which makes the page load again, and waits until the new page has loaded.
export async function navigation(page, action) {
  await page.evaluate(() => {
    window.beforeNavigation = true;
  });
  await action();
  await page.waitForFunction(() => !window.beforeNavigation && document.readyState === 'complete',
                             {timeout: 60000, polling: 50});
}

export function gameUrl(session, query = '') {
  return session.url + 'index.html' + query;
}

// Game frames run so far (0 before the game starts).
export async function gameFrames(page) {
  return page.evaluate(() => (window.bangarotta && window.bangarotta.game.frames) || 0);
}

export async function waitForFrames(page, count, timeoutMs = 60000) {
  const start = await gameFrames(page);
  await page.waitForFunction(
      (target) => ((window.bangarotta && window.bangarotta.game.frames) || 0) >= target,
      {timeout: timeoutMs, polling: 50}, start + count);
}

// The picture's pixels as [r, g, b] rows, read from the canvas itself.
export async function readPixels(page, x, y, w, h) {
  const flat = await page.evaluate((x, y, w, h) => {
    const data = document.getElementById('screen').getContext('2d').getImageData(x, y, w, h).data;
    return Array.from(data);
  }, x, y, w, h);
  const pixels = [];
  for (let i = 0; i < flat.length; i += 4) pixels.push([flat[i], flat[i + 1], flat[i + 2]]);
  return pixels;
}

// The white pixels of an area, counted in the page: only the count crosses to the driver, which
// then takes little of the processor the page's frames share.
export async function whitePixels(page, x, y, w, h) {
  return page.evaluate((x, y, w, h) => {
    const data = document.getElementById('screen').getContext('2d').getImageData(x, y, w, h).data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 255) ++count;
    }
    return count;
  }, x, y, w, h);
}

export async function pixel(page, x, y) {
  return (await readPixels(page, x, y, 1, 1))[0];
}

export function countMatching(pixels, test) {
  return pixels.filter(test).length;
}

export const isWhite = ([r, g, b]) => r === 255 && g === 255 && b === 255;

// A point of the 640 x 480 picture in the page's coordinates, wherever the canvas stands.
export async function pageXY(page, x, y) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  return [rect.left + (x + 0.5) * rect.width / kWidth, rect.top + (y + 0.5) * rect.height / kHeight];
}

// The page scrolled (by a click on a button under the canvas) is scrolled back, as a player
// would, so that the whole picture is under the mouse.
export async function moveTo(page, x, y) {
  await page.evaluate(() => document.getElementById('screen').scrollIntoView({block: 'nearest'}));
  const [px, py] = await pageXY(page, x, y);
  await page.mouse.move(px, py);
}

// A click as a player makes one: down, held for a few game frames, up.
export async function clickAt(page, x, y, button = 'left') {
  await moveTo(page, x, y);
  await page.mouse.down({button});
  await waitForFrames(page, 3);
  await page.mouse.up({button});
  await waitForFrames(page, 3);
}

export async function screenshot(page, site, name) {
  const file = path.join(screenshotDir(site, engines.get(page)), name + '.png');
  const canvas = await page.$('#screen');
  await canvas.screenshot({path: file});
  console.log('screenshot: ' + file);
  return file;
}

// The bytes of a file Chromium downloads into `folder` as `name`, or null after ten seconds.
// Chromium first makes the file empty, to hold its name, and writes the bytes beside it, in a
// .crdownload file it then moves over it: the download is done when that file is gone.
export async function downloadedFile(folder, name) {
  const file = path.join(folder, name);
  const done = () => fs.existsSync(file) &&
      !fs.readdirSync(folder).some((entry) => entry.endsWith('.crdownload'));
  for (let i = 0; i < 100 && !done(); ++i) await new Promise((r) => setTimeout(r, 100));
  return done() ? fs.readFileSync(file) : null;
}

export function toBase64(bytes) {
  return Buffer.from(bytes).toString('base64');
}

// A progress file: 50 little-endian integers, with the given slots set.
export function progressFile(slots = {}) {
  const bytes = Buffer.alloc(200);
  for (const [slot, value] of Object.entries(slots)) bytes.writeInt32LE(value, Number(slot) * 4);
  return bytes;
}

export const kPointsSlot = 41;
export const kPowerSlot = 42;

// Runs `body` with a fresh browser of the engine the command line names (Chromium when it names
// none) and always closes it; a failure exits non-zero.
export async function runTest(name, body) {
  const site = siteFromArguments();
  const engine = engineFromArguments();
  let session;
  try {
    session = await openBrowser(site, {engine});
    await body(session, site);
    console.log(`${name} in ${engine}: passed`);
  } catch (error) {
    if (error instanceof Skip) {
      console.log(`skipped: ${name} in ${engine}: ${error.message}`);
      process.exitCode = kSkipped;
      return;
    }
    console.error(`${name} in ${engine}: ` + (error && error.stack || error));
    process.exitCode = 1;
  } finally {
    if (session) await session.close();
  }
}
