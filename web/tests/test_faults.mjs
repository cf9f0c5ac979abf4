// Damaged saves, a browser that refuses to store, a missing or damaged picture, a missing data
// package and a page without sound: each is said, and the game goes on where it can.
import {gunzipSync} from 'node:zlib';
import {check, countMatching, gameUrl, kProgressKey, newPage, readPixels, runTest,
        screenshot, toBase64, waitForFrames} from './browser.mjs';

const kTitlePicture = '/image/GAZOU/TITLE.bmp';
// A picture the title does not draw, decoded while the game runs.
const kLatePicture = '/image/GAZOU/TORIME.png';

// Bright pixels in the message console's first line, over the title picture.
async function consoleLineWhite(page) {
  return countMatching(await readPixels(page, 0, 0, 640, 16), ([r, g, b]) => Math.min(r, g, b) >= 200);
}

// A page started with `prepare` run in it before the game, optionally with what is stored
// before it starts.
async function startGame(session, {prepare = null, storedProgress = null, intercept = null} = {}) {
  const {page, log} = await newPage(session);
  // Every case starts from an empty storage, as a first visit does.
  await page.evaluateOnNewDocument(() => localStorage.clear());
  if (prepare) await page.evaluateOnNewDocument(prepare);
  if (intercept) {
    // The offline copy kept by an earlier page would answer before the rewritten requests.
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on('request', (request) => intercept(request));
  }
  if (storedProgress !== null) {
    await page.evaluateOnNewDocument((key, text) => localStorage.setItem(key, text), kProgressKey,
                                     storedProgress);
  }
  await page.goto(gameUrl(session, '?seed=11'));
  return {page, log};
}

function said(log, pattern) {
  return log.warnings.some((line) => pattern.test(line));
}

async function pageNotices(page) {
  return page.$$eval('#notices li', (items) => items.map((item) => item.textContent));
}

await runTest('faults', async (session, site) => {
  const clean = await startGame(session);
  await waitForFrames(clean.page, 20);
  const baseline = await consoleLineWhite(clean.page);
  check(clean.log.warnings.length === 0 && clean.log.errors.length === 0,
        'a clean start says nothing');
  await clean.page.close();

  const damagedSaves = [
    {name: 'short', bytes: toBase64(Buffer.alloc(150, 0)),
     message: /save\/save\.dat is only 150 bytes of 200/},
    {name: 'long', bytes: toBase64(Buffer.alloc(300, 0)),
     message: /save\/save\.dat is longer than 200 bytes/},
    {name: 'unreadable', bytes: '#not base64#',
     message: /save\/save\.dat cannot be read; progress is not being saved/},
  ];
  for (const fault of damagedSaves) {
    const {page, log} = await startGame(session, {storedProgress: fault.bytes});
    await waitForFrames(page, 30);
    check(said(log, fault.message), `a ${fault.name} stored progress file is said in the console`);
    const white = await consoleLineWhite(page);
    check(white > baseline + 100, `and on the screen (${white} bright pixels, ${baseline} without)`);
    await screenshot(page, site, 'damaged_save_' + fault.name);
    if (fault.name === 'unreadable') {
      const kept = await page.evaluate((key) => localStorage.getItem(key), kProgressKey);
      check(kept === fault.bytes, 'the unreadable file is not written over');
      await page.click('#download');
      const notices = await pageNotices(page);
      check(notices.some((n) => /kept progress cannot be read|保存された進行状況を読めません/.test(n)),
            'and its download says it cannot be read: ' + notices.join(' | '));
    }
    check(log.errors.length === 0, 'no errors in the browser console' + (log.errors.length ? ': ' + log.errors.join(' | ') : ''));
    await page.close();
  }

  const refused = await startGame(session, {
    prepare: () => {
      Storage.prototype.setItem = function() {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    },
  });
  await waitForFrames(refused.page, 30);
  const notices = await pageNotices(refused.page);
  check(notices.filter((n) => /refused to keep save\//.test(n)).length === 1,
        'a refused save is said once on the page: ' + notices.join(' | '));
  check(said(refused.log, /save\/save\.dat cannot be written; progress is not being saved/),
        'and the game says progress is not being saved');
  await screenshot(refused.page, site, 'storage_refused');
  await refused.page.close();

  // The data package's list of files is in the game's script: a picture left out of it is a
  // missing file; a picture whose first bytes are overwritten is a damaged one. The site keeps
  // both gzipped; the page takes them unpacked as well, as a server may send them.
  for (const fault of ['missing', 'damaged']) {
    // The data's answer waits for the script's, which says where the title lies in the data: the
    // two are asked for at once, and either may come first.
    let foundTitleStart = null;
    const titleStart = new Promise((resolve) => { foundTitleStart = resolve; });
    const {page, log} = await startGame(session, {
      intercept: async (request) => {
        const url = request.url();
        if (url.endsWith('/bangarotta.js.gz')) {
          const response = await fetch(url);
          let body = gunzipSync(Buffer.from(await response.arrayBuffer())).toString();
          const entry = new RegExp('"filename":\\s*"' + kTitlePicture + '",\\s*"start":\\s*(\\d+)');
          foundTitleStart(Number(entry.exec(body)[1]));
          if (fault === 'missing') body = body.replace('"' + kTitlePicture + '"', '"/image/GAZOU/GONE.bmp"');
          request.respond({status: 200, contentType: 'text/javascript', body});
        } else if (url.endsWith('/bangarotta.data.gz') && fault === 'damaged') {
          const response = await fetch(url);
          const bytes = gunzipSync(Buffer.from(await response.arrayBuffer()));
          const start = await titleStart;
          bytes.fill(0x5a, start, start + 64);
          request.respond({status: 200, contentType: 'application/octet-stream', body: bytes});
        } else {
          request.continue();
        }
      },
    });
    await waitForFrames(page, 30);
    check(said(log, /cannot (load|read) the image image\/GAZOU\/TITLE\.bmp/),
          `a ${fault} picture is named in the console`);
    check(await consoleLineWhite(page) > baseline + 100, 'and said on the screen');
    const frames = await page.evaluate(() => window.bangarotta.game.frames);
    await waitForFrames(page, 30);
    check(await page.evaluate(() => window.bangarotta.game.frames) > frames, 'the game goes on');
    await screenshot(page, site, 'picture_' + fault);
    check(log.errors.length === 0, 'no errors in the browser console' + (log.errors.length ? ': ' + log.errors.join(' | ') : ''));
    await page.close();
  }

  // A picture whose header is sound but whose pixels the browser cannot decode fails only as it
  // is decoded, after the game has started: it is said then, on the picture too, as the desktop
  // says a picture that fails after its load.
  {
    // The data's answer waits for the script's, which says where the picture lies in the data:
    // the two are asked for at once, and either may come first.
    let foundRange = null;
    const range = new Promise((resolve) => { foundRange = resolve; });
    const {page, log} = await startGame(session, {
      intercept: async (request) => {
        const url = request.url();
        if (url.endsWith('/bangarotta.js.gz')) {
          const response = await fetch(url);
          const body = gunzipSync(Buffer.from(await response.arrayBuffer())).toString();
          const entry = new RegExp('"filename":\\s*"' + kLatePicture +
                                   '",\\s*"start":\\s*(\\d+),\\s*"end":\\s*(\\d+)');
          const found = entry.exec(body);
          foundRange([Number(found[1]), Number(found[2])]);
          request.respond({status: 200, contentType: 'text/javascript', body});
        } else if (url.endsWith('/bangarotta.data.gz')) {
          const response = await fetch(url);
          const bytes = gunzipSync(Buffer.from(await response.arrayBuffer()));
          const [start, end] = await range;
          bytes.fill(0x5a, start + 64, end);
          request.respond({status: 200, contentType: 'application/octet-stream', body: bytes});
        } else {
          request.continue();
        }
      },
    });
    await waitForFrames(page, 120);
    check(said(log, /cannot load the image image\/GAZOU\/TORIME\.png/),
          'a picture that fails as it is decoded is named in the console');
    check(await consoleLineWhite(page) > baseline + 100, 'and said on the screen');
    await screenshot(page, site, 'picture_undecodable');
    check(log.errors.length === 0, 'no errors in the browser console' + (log.errors.length ? ': ' + log.errors.join(' | ') : ''));
    await page.close();
  }

  const noPackage = await startGame(session, {
    intercept: (request) => {
      if (request.url().endsWith('/bangarotta.data.gz')) {
        request.respond({status: 404, contentType: 'text/plain', body: 'not found'});
      } else {
        request.continue();
      }
    },
  });
  await noPackage.page.waitForFunction(
      () => /could not be downloaded/.test(document.getElementById('loading-text').textContent),
      {timeout: 20000}).catch(() => {});
  const noPackageLine = await noPackage.page.$eval('#loading-text', (e) => e.textContent);
  check(/could not be downloaded/.test(noPackageLine),
        'a missing data package is said on the page: ' + noPackageLine);
  await screenshot(noPackage.page, site, 'no_data');
  await noPackage.page.close();

  // A browser too old to unpack the game's files is told which it needs, in the page's words.
  const old = await startGame(session, {prepare: () => { delete window.DecompressionStream; }});
  await old.page.waitForFunction(
      () => /cannot unpack/.test(document.getElementById('loading-text').textContent),
      {timeout: 20000}).catch(() => {});
  const oldLine = await old.page.$eval('#loading-text', (e) => e.textContent);
  check(oldLine === 'This browser cannot unpack the game\'s files: it needs Chrome 80, ' +
                    'Firefox 113, Safari 16.4 or later.',
        'a browser without DecompressionStream is told which it needs: ' + oldLine);
  await old.page.close();

  const silent = await startGame(session, {
    prepare: () => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    },
  });
  await waitForFrames(silent.page, 30);
  const silentNotices = await pageNotices(silent.page);
  check(silentNotices.some((n) => /No sound/.test(n)), 'a page without sound says so: ' + silentNotices.join(' | '));
  const whole = await readPixels(silent.page, 0, 0, 640, 480);
  check(new Set(whole.map(([r, g, b]) => (r << 16) | (g << 8) | b)).size > 50, 'and the title is drawn');
  check(silent.log.errors.length === 0, 'no errors in the browser console');
  await silent.page.close();
});
