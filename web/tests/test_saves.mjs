// Progress bought on the level-up screen is kept by the browser across reloads; the progress
// file the page downloads is byte for byte the stored one, and loading a file back restores it.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {check, checkNoConsoleErrors, clickAt, downloadedFile, gameUrl, kKeyConfigKey, kPointsSlot,
        kPowerSlot, kProgressKey, navigation, newPage, progressFile, runTest, screenshot, toBase64,
        waitForFrames} from './browser.mjs';

const kContactSlot = 43;
const kLevelUpItem = [320, 320];
// The raise buttons of power and contact: boxes from (500, 100 + 100 j) to (600, 150 + 100 j).
const kPowerButton = [550, 125];
const kContactButton = [550, 225];

async function stored(page, key) {
  const text = await page.evaluate((key) => localStorage.getItem(key), key);
  return text === null ? null : Buffer.from(text, 'base64');
}

async function store(page, key, bytes) {
  await page.evaluate((key, text) => localStorage.setItem(key, text), key, toBase64(bytes));
}

async function reloadGame(page) {
  await page.reload();
  await waitForFrames(page, 20);
}

async function buy(page, site, button, name) {
  await clickAt(page, ...kLevelUpItem);
  await waitForFrames(page, 5);
  await clickAt(page, ...button);
  await waitForFrames(page, 5);
  await screenshot(page, site, name);
}

// The file the page's download button gives. Chromium saves it where it is told; Firefox and
// WebKit are not told where to save through their drivers, so there the bytes are taken from
// what the page hands the browser to save, the link's blob.
async function download(session, page, folder) {
  if (session.engine === 'chromium') {
    const cdp = await page.createCDPSession();
    await cdp.send('Page.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
    await page.click('#download');
    return downloadedFile(folder, 'save.dat');
  }
  await page.evaluate(() => {
    HTMLAnchorElement.prototype.click = function() {
      window.downloadName = this.download;
      window.downloadBlob = fetch(this.href).then((r) => r.arrayBuffer())
          .then((buffer) => Array.from(new Uint8Array(buffer)));
    };
  });
  await page.click('#download');
  await page.waitForFunction(() => window.downloadBlob !== undefined, {timeout: 10000});
  const name = await page.evaluate(() => window.downloadName);
  check(name === 'save.dat', `the download is named save.dat (${name})`);
  return Buffer.from(await page.evaluate(() => window.downloadBlob));
}

await runTest('saves', async (session, site) => {
  const {page, log} = await newPage(session);
  await page.goto(gameUrl(session, '?seed=5'));
  await waitForFrames(page, 20);
  const fresh = await stored(page, kProgressKey);
  check(fresh !== null && fresh.length === 200 && fresh.readInt32LE(0) === 1,
        'a first visit stores a fresh 200-byte progress file');
  const keys = await stored(page, kKeyConfigKey);
  check(keys !== null && keys.length === 144, 'and a 144-byte key file');

  await store(page, kProgressKey, progressFile({0: 1, [kPointsSlot]: 5000}));
  await reloadGame(page);
  await buy(page, site, kPowerButton, 'level_up_bought');
  let progress = await stored(page, kProgressKey);
  check(progress.readInt32LE(kPowerSlot * 4) === 1 && progress.readInt32LE(kPointsSlot * 4) === 4000,
        'a power level bought for 1000 points is stored at once');

  await reloadGame(page);
  await buy(page, site, kContactButton, 'level_up_after_reload');
  progress = await stored(page, kProgressKey);
  check(progress.readInt32LE(kPowerSlot * 4) === 1 &&
        progress.readInt32LE(kContactSlot * 4) === 1 &&
        progress.readInt32LE(kPointsSlot * 4) === 3000,
        'after a reload the game goes on from the stored levels and points');

  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'bangarotta-downloads-'));
  try {
    const downloaded = await download(session, page, downloads);
    check(downloaded.equals(progress), 'the downloaded save.dat is byte for byte the stored one');

    const loaded = progressFile({0: 1, [kPointsSlot]: 7777, [kPowerSlot]: 4, 20: 321});
    const upload = path.join(downloads, 'other.dat');
    fs.writeFileSync(upload, loaded);
    const input = await page.$('#load');
    await navigation(page, () => input.uploadFile(upload));
    await waitForFrames(page, 20);
    check((await stored(page, kProgressKey)).equals(loaded), 'a loaded progress file is stored as it is');
    // Power level 4 costs 6000 to raise: the game must hold the loaded points and level.
    await buy(page, site, kPowerButton, 'level_up_loaded');
    progress = await stored(page, kProgressKey);
    check(progress.readInt32LE(kPowerSlot * 4) === 5 && progress.readInt32LE(kPointsSlot * 4) === 1777 &&
          progress.readInt32LE(20 * 4) === 321,
          'the game plays on from the loaded file (power ' + progress.readInt32LE(kPowerSlot * 4) +
          ', points ' + progress.readInt32LE(kPointsSlot * 4) + ')');
  } finally {
    fs.rmSync(downloads, {recursive: true, force: true});
  }
  await checkNoConsoleErrors(page, log);
});
