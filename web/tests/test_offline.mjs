// The site kept for offline play: a first visit served by `python3 -m http.server` keeps it, and
// with that server stopped the same browser starts the game again. Then an update from version A
// to version B, served by web/serve.mjs: the page says B is ready while A goes on whole, B takes
// over at the next start, and the player's progress is still there. Last, two copies of the site
// under two paths of one origin, each kept for offline play: neither clears the other's copy.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {check, kProgressKey, kPointsSlot, newPage, progressFile, runTest, toBase64,
        waitForFrames} from './browser.mjs';
import {serve} from '../serve.mjs';
import {stampSite} from '../stamp_site.mjs';
import {sleep} from './phone.mjs';

const kServerStartMs = 20000;
const kKeptMs = 120000;
const kMarkerB = '/* site version B */';

function copySite(site, to) {
  fs.rmSync(to, {recursive: true, force: true});
  fs.cpSync(site, to, {recursive: true});
}

// The cache a version of the site served from `scope` keeps its files in.
function cacheName(scope, version) {
  return `bangarotta ${scope} ${version}`;
}

function versionOf(folder) {
  const head = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8').split('\n')[1];
  return JSON.parse(head.replace(/^const kSite = /, '').replace(/;$/, '')).version;
}

// The first bytes of any WebAssembly module.
const kWasmMagic = [0x00, 0x61, 0x73, 0x6d];

// python's own server on a port it picks itself, which it names on its first line: a port
// picked here and handed over could be taken by another program in between.
async function pythonServer(folder) {
  const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                                  '--directory', folder], {stdio: ['ignore', 'pipe', 'ignore']});
  const port = await new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => {
      child.kill();
      reject(new Error('python3 -m http.server did not start'));
    }, kServerStartMs);
    child.stdout.on('data', (chunk) => {
      said += chunk;
      const named = / port (\d+)/.exec(said);
      if (named) {
        clearTimeout(timer);
        resolve(Number(named[1]));
      }
    });
    child.once('exit', () => reject(new Error('python3 -m http.server ended: ' + said)));
  });
  const url = `http://127.0.0.1:${port}/`;
  // Stopped at most once; a test that fails stops it on its way out, or node would wait on it.
  const exited = new Promise((done) => child.once('exit', done));
  return {url, stop: () => {
    child.kill();
    return exited;
  }};
}

// The page's own account of its offline copy, once the worker has the whole site.
async function waitUntilKept(page) {
  await page.waitForFunction(() => window.bangarotta && window.bangarotta.site.offline,
                             {timeout: kKeptMs, polling: 200});
}

async function waitAcrossReloads(page, test, arg) {
  const started = Date.now();
  for (;;) {
    try {
      if (await page.evaluate(test, arg)) return;
    } catch {
      // The page was between two documents.
    }
    if (Date.now() - started > kKeptMs) throw new Error('timed out across reloads: ' + test);
    await sleep(200);
  }
}

async function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

async function pageText(page, file) {
  return page.evaluate((file) => fetch(file).then((r) => r.text()), file);
}

async function notices(page) {
  return page.evaluate(() => document.getElementById('notices').textContent);
}

await runTest('offline', async (session, site) => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'bangarotta-offline-'));
  let python = null;
  try {
    // Offline start, from python's own server.
    const offlineSite = path.join(work, 'offline');
    copySite(site, offlineSite);
    python = await pythonServer(offlineSite);
    let {page, log} = await newPage(session);
    await page.goto(python.url + 'index.html');
    await waitForFrames(page, 20);
    await waitUntilKept(page);
    check((await cacheNames(page)).includes(cacheName('/', versionOf(offlineSite))),
          'the first visit keeps the site in a cache named for its folder and version');
    check(/ネットワークなしでも|without the network/.test(await notices(page)),
          'the page says the game now starts without the network');
    const keptWasm = await page.evaluate(async (name) => {
      const response = await (await caches.open(name)).match('bangarotta.wasm.gz');
      return Array.from(new Uint8Array(await response.arrayBuffer()).slice(0, 4));
    }, cacheName('/', versionOf(offlineSite)));
    check(keptWasm.join() === kWasmMagic.join(),
          `the kept copy holds a gzipped file unpacked, the page spared unpacking it (${keptWasm})`);
    await python.stop();
    await page.close();
    ({page, log} = await newPage(session));
    await page.goto(python.url + 'index.html');
    await waitForFrames(page, 60);
    check(await page.evaluate(() => navigator.serviceWorker.controller !== null),
          'with the server stopped, the kept copy serves the page and the game runs on it');
    const names = [];
    for (const file of ['manifest.json', 'manifest-en.json']) {
      names.push(JSON.parse(await pageText(page, file)).name);
    }
    check(names.join() === 'バンガロッタ,Bangarotta',
          'the kept copy holds the app\'s manifest in each language: ' + names.join(', '));
    check(log.errors.length === 0, 'offline, nothing fails to load' +
          (log.errors.length ? ': ' + log.errors.join(' | ') : ''));
    await page.close();

    // An update, from web/serve.mjs.
    const live = path.join(work, 'live');
    const siteB = path.join(work, 'b');
    copySite(site, live);
    const versionA = versionOf(live);
    copySite(site, siteB);
    fs.appendFileSync(path.join(siteB, 'page.css'), '\n' + kMarkerB + '\n');
    const versionB = stampSite(siteB);
    check(versionA !== versionB, `a changed file makes a new version (${versionA} to ${versionB})`);
    const server = await serve(live, 0);
    try {
      ({page, log} = await newPage(session));
      await page.goto(server.url + 'index.html');
      await waitForFrames(page, 20);
      await waitUntilKept(page);
      const progress = toBase64(progressFile({0: 1, [kPointsSlot]: 4321}));
      await page.evaluate((key, text) => localStorage.setItem(key, text), kProgressKey, progress);

      copySite(siteB, live);
      await page.reload();
      await waitForFrames(page, 20);
      await page.waitForFunction(() => window.bangarotta.site.updateReady,
                                 {timeout: kKeptMs, polling: 200});
      check(/新しい版|new version/.test(await notices(page)), 'the page says a new version is ready');
      check(!(await pageText(page, 'page.css')).includes(kMarkerB),
            'while version A runs, its files are still version A\'s');

      await page.reload();
      // The page reloads itself once more as B takes over.
      await waitAcrossReloads(page, (b) => caches.keys().then((names) =>
          names.length === 1 && names[0] === b &&
          (window.bangarotta && window.bangarotta.game.frames) >= 20), cacheName('/', versionB));
      check((await cacheNames(page)).join() === cacheName('/', versionB),
            'at the next start version B takes over and version A\'s cache is gone');
      check((await pageText(page, 'page.css')).includes(kMarkerB), 'the page now gets version B\'s files');
      const kept = await page.evaluate((key) => localStorage.getItem(key), kProgressKey);
      check(kept === progress, 'the progress kept before the update is still there');
      check(log.errors.length === 0, 'no errors in the browser console' +
            (log.errors.length ? ': ' + log.errors.join(' | ') : ''));
      await page.close();
    } finally {
      await server.close();
    }

    // Two copies on one origin, versions A and B under /one/ and /two/, each kept in turn; then,
    // with the server stopped, both still start, each from its own copy.
    const origin = path.join(work, 'origin');
    copySite(site, path.join(origin, 'one'));
    copySite(siteB, path.join(origin, 'two'));
    const shared = await serve(origin, 0);
    const copies = [cacheName('/one/', versionA), cacheName('/two/', versionB)];
    try {
      for (const folder of ['one/', 'two/']) {
        ({page, log} = await newPage(session));
        await page.goto(shared.url + folder + 'index.html');
        await waitForFrames(page, 20);
        await waitUntilKept(page);
        // Its worker has done all it does on taking over, clearing old caches included.
        await waitAcrossReloads(page, () => navigator.serviceWorker.ready.then(
            (registration) => registration.active.state === 'activated'));
        await page.close();
      }
    } finally {
      await shared.close();
    }
    for (const folder of ['one/', 'two/']) {
      ({page, log} = await newPage(session));
      await page.goto(shared.url + folder + 'index.html');
      await waitForFrames(page, 60);
      const kept = await cacheNames(page);
      check(copies.every((name) => kept.includes(name)),
            `offline, /${folder} starts and both copies are kept (${kept.join(' | ')})`);
      check(log.errors.length === 0, `offline, nothing of /${folder} fails to load` +
            (log.errors.length ? ': ' + log.errors.join(' | ') : ''));
      await page.close();
    }
  } finally {
    if (python) await python.stop();
    fs.rmSync(work, {recursive: true, force: true});
  }
});
