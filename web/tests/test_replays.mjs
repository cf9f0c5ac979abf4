// The page lists the derbies the browser kept, newest first, in the page's language: when each
// was kept, its opponent by name, its home runs and its score; each one's Download gives the
// replay's bytes as they were kept, under a name the desktop game reads. Entries the game could
// not have stored are left out, and a derby the game adds shows at once.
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

async function listShot(page, site, session, language) {
  const shot = path.join(screenshotDir(site, session.engine), `replay_list_${language}.png`);
  await (await page.$('#replays')).screenshot({path: shot});
  console.log('screenshot: ' + shot);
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
    {name: '2026-12-17_10-20-00_vs01_tape', best: false, data},
    {name: '2026-12-18_21-05-09_vs12_1hr_1234', best: false, data},
    {name: '2027-01-03_08-00-00_daily-2027-01-03_vs05_12hr_2468', best: false, data},
    'not an entry',
  ];
  await page.evaluate((key, list) => localStorage.setItem(key, JSON.stringify(list)), kReplaysKey,
                      kept);
  await page.reload();
  await waitForFrames(page, 5);
  let rows = await listed(page);
  check(rows.length === 5, `only the five replays the game could have kept are listed (${rows.length})`);
  const english = [
    'Jan 3, 2027, 08:00: against QUASTE, 12 home runs, score 2,468 (board daily-2027-01-03)',
    'Dec 18, 2026, 21:05: against HALVEN, 1 home run, score 1,234',
    // A name the game does not give is shown as it stands.
    '2026-12-17_10-20-00_vs01_tape',
    'Dec 17, 2026, 10:10: against OSKET, 5 home runs, score 700 (best score)',
    'Dec 17, 2026, 10:00: against OSKET, 2 home runs, score 250',
  ];
  check(JSON.stringify(rows.map((row) => row.name)) === JSON.stringify(english),
        'newest first, each by date, opponent, home runs and score, a best score said: ' +
        JSON.stringify(rows.map((row) => row.name)));
  check(rows[3].file === '2026-12-17_10-10-00_vs03_5hr_700_best.replay' &&
        rows[3].label === 'Download', 'each downloads as NAME.replay');

  if (session.engine === 'chromium') {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'replays-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Page.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
    await page.click('#replays li:nth-child(4) a');
    const bytes = await downloadedFile(folder, rows[3].file);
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
  await page.waitForFunction(() => document.querySelectorAll('#replays li').length === 6,
                             {timeout: 5000}).catch(() => {});
  rows = await listed(page);
  check(rows.length === 6 && /^[A-Z][a-z]{2} \d{1,2}, \d{4}, \d\d:\d\d: against TORVA, 3 home runs, score 400$/
            .test(rows[0].name), 'a derby the game adds is listed, first: ' + rows[0].name);

  await listShot(page, site, session, 'en');
  await page.click('#language button[data-lang="ja"]');
  rows = await listed(page);
  const japanese = [
    '2027/1/3 08:00　QUASTE 戦　ホームラン 12 本、スコア 2468 (ボード daily-2027-01-03)',
    '2026/12/18 21:05　HALVEN 戦　ホームラン 1 本、スコア 1234',
    '2026-12-17_10-20-00_vs01_tape',
    '2026/12/17 10:10　OSKET 戦　ホームラン 5 本、スコア 700 (ハイスコア)',
    '2026/12/17 10:00　OSKET 戦　ホームラン 2 本、スコア 250',
  ];
  check(JSON.stringify(rows.slice(1).map((row) => row.name)) === JSON.stringify(japanese) &&
        rows[1].label === 'ダウンロード',
        'the list follows the language switch: ' + JSON.stringify(rows.map((row) => row.name)));
  await listShot(page, site, session, 'ja');
  await checkNoConsoleErrors(page, log);
});
