// Shared by the browser tests and the web benchmarks: Debian's Chromium, headless, in a fresh
// profile, driven by puppeteer-core, on the built site served from this machine.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {serve} from '../serve.mjs';

export const kChromium = '/usr/bin/chromium';
export const kWidth = 640;
export const kHeight = 480;
// The page's key for the progress file, as the platform keeps it.
export const kProgressKey = 'bangarotta/save/save.dat';
export const kKeyConfigKey = 'bangarotta/save/keyconfig.dat';

const kFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  // A hidden or covered headless page must go on drawing, or the tests measure the browser.
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
  '--disable-backgrounding-occluded-windows',
];

export function check(condition, what) {
  if (!condition) {
    throw new Error('FAILED: ' + what);
  }
  console.log('ok: ' + what);
}

export function siteFromArguments() {
  const site = process.argv[2];
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error('usage: node ' + path.basename(process.argv[1]) + ' SITE_DIR (with index.html)');
    process.exit(2);
  }
  return path.resolve(site);
}

// Screenshots land beside the site, in screens/, to be looked at.
export function screenshotDir(site) {
  const dir = path.join(path.dirname(site), 'screens');
  fs.mkdirSync(dir, {recursive: true});
  return dir;
}

// A browser on a served site. `flags` adds to Chromium's command line.
export async function openBrowser(site, {flags = []} = {}) {
  const server = await serve(site, 0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bangarotta-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: kChromium,
      headless: true,
      args: [...kFlags, '--user-data-dir=' + profile, ...flags],
      defaultViewport: {width: 800, height: 620},
    });
  } catch (error) {
    await server.close();
    fs.rmSync(profile, {recursive: true, force: true});
    throw error;
  }
  return {
    browser,
    url: server.url,
    profile,
    async close() {
      await browser.close();
      await server.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// A page that records its console's errors and warnings and its uncaught exceptions.
export async function newPage(session) {
  const page = await session.browser.newPage();
  const log = {errors: [], warnings: []};
  page.on('console', (message) => {
    if (message.type() === 'error') log.errors.push(message.text());
    if (message.type() === 'warn' || message.type() === 'warning') log.warnings.push(message.text());
  });
  page.on('pageerror', (error) => log.errors.push(String(error)));
  page.on('requestfailed', (request) => log.errors.push('request failed: ' + request.url()));
  return {page, log};
}

export function gameUrl(session, query = '') {
  return session.url + 'index.html' + query;
}

// Game frames run so far (0 before the game starts).
export async function gameFrames(page) {
  return page.evaluate(() => (window.Module && window.Module.gameFrames) || 0);
}

export async function waitForFrames(page, count, timeoutMs = 60000) {
  const start = await gameFrames(page);
  await page.waitForFunction((target) => (window.Module.gameFrames || 0) >= target,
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
  const file = path.join(screenshotDir(site), name + '.png');
  const canvas = await page.$('#screen');
  await canvas.screenshot({path: file});
  console.log('screenshot: ' + file);
  return file;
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

// Runs `body` with a fresh browser and always closes it; a failure exits non-zero.
export async function runTest(name, body) {
  const site = siteFromArguments();
  let session;
  try {
    session = await openBrowser(site);
    await body(session, site);
    console.log(name + ': passed');
  } catch (error) {
    console.error(name + ': ' + (error && error.stack || error));
    process.exitCode = 1;
  } finally {
    if (session) await session.close();
  }
}
