// The page lists the derbies the browser kept, newest first, in the page's language; each one's
// Download gives the replay's bytes as they were kept, under a name the desktop game reads.
// Entries the game could not have stored are left out, and a derby the game adds shows at once.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {check, checkNoConsoleErrors, downloadedFile, gameUrl, newPage, runTest, screenshotDir,
        toBase64, waitForFrames} from './browser.mjs';

const kReplaysKey = 'bangarotta/replays';
const here = path.dirname(fileURLToPath(import.meta.url));
// A derby against the third opponent, as the game recorded it.
const kDerby = fs.readFileSync(path.join(here, '../../fuzz/corpus/replay_reader_fuzz/derby_vs02'));

async function listed(page) {
  return page.$$eval('#replays li', (items) => items.map((item) => ({
    name: item.querySelector('.replay-name').textContent,
    file: item.querySelector('a').download,
    label: item.querySelector('a').textContent,
  })));
}

await runTest('replays', async (session, site) => {
  const {page, log} = await newPage(session);
  await page.goto(gameUrl(session, '?lang=en'));
  await waitForFrames(page, 5);
  check((await page.$eval('#replays', (box) => box.textContent)).includes('No derby has been kept'),
        'with nothing kept, the list says so');

  const data = toBase64(kDerby);
  const kept = [
    {name: '2026-12-17_10-00-00_vs03_2hr_250', best: false, data},
    {name: '../../evil', best: false, data},
    {name: '2026-12-17_10-05-00_vs03_x', best: false, data: '%%% not base64'},
    {name: '2026-12-17_10-10-00_vs03_5hr_700_best', best: true, data},
    'not an entry',
  ];
  await page.evaluate((key, list) => localStorage.setItem(key, JSON.stringify(list)), kReplaysKey,
                      kept);
  await page.reload();
  await waitForFrames(page, 5);
  let rows = await listed(page);
  check(rows.length === 2, `only the two replays the game could have kept are listed (${rows.length})`);
  check(rows[0].name === '2026-12-17_10-10-00_vs03_5hr_700_best (best score)' &&
        rows[1].name === '2026-12-17_10-00-00_vs03_2hr_250',
        'newest first, a best score said: ' + JSON.stringify(rows));
  check(rows[0].file === '2026-12-17_10-10-00_vs03_5hr_700_best.replay' &&
        rows[0].label === 'Download', 'each downloads as NAME.replay');

  if (session.engine === 'chromium') {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'replays-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Page.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
    await page.click('#replays li a');
    const bytes = await downloadedFile(folder, rows[0].file);
    check(bytes !== null && Buffer.compare(bytes, kDerby) === 0,
          'the download is the kept replay byte for byte');
    fs.rmSync(folder, {recursive: true, force: true});
  }

  // The derby kept as the game's platform keeps one, inside a frame.
  const keptAt = await page.evaluate((key, bytes) => {
    window.Module.page.keepReplay('vs01_3hr_400', false, new Uint8Array(bytes));
    return JSON.parse(localStorage.getItem(key)).at(-1);
  }, kReplaysKey, [...kDerby]);
  check(/^\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_vs01_3hr_400$/.test(keptAt.name) &&
        keptAt.best === false && keptAt.data === data,
        'the game keeps a derby under the time it was kept, its bytes as base64: ' + keptAt.name);
  // The list is redrawn once the page is idle, at most half a second later.
  await page.waitForFunction(() => document.querySelectorAll('#replays li').length === 3,
                             {timeout: 5000}).catch(() => {});
  rows = await listed(page);
  check(rows.length === 3 && rows[0].name === keptAt.name, 'a derby the game adds is listed, first');

  await page.click('#language button[data-lang="ja"]');
  rows = await listed(page);
  check(rows[1].name.endsWith('(ベストスコア)') && rows[1].label === 'ダウンロード',
        'the list follows the language switch');
  const shot = path.join(screenshotDir(site, session.engine), 'replay_list.png');
  await (await page.$('#replays')).screenshot({path: shot});
  console.log('screenshot: ' + shot);
  await checkNoConsoleErrors(page, log);
});
