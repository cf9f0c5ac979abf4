// The page's language: a first visit follows the browser's preferred languages by the desktop's
// rule (the first Japanese or English one decides, none gives English), the switch's choice is
// kept over them and ?lang= decides over both; the switch changes the page's texts, its title,
// description and manifest, and the game's words at once, and an English page shows no
// Japanese but the switch's own 日本語.
import path from 'node:path';
import {check, clickAt, countMatching, gameUrl, isWhite, readPixels, runTest, screenshot,
        screenshotDir, waitForFrames} from './browser.mjs';

// The select screen's prompt at (20, 420): "対戦相手を選んでください" is twelve full-width
// characters, out to x = 404; "Choose your opponent" twenty half-width ones, out to x = 340.
const kPromptStart = {x: 20, y: 420, w: 320, h: 34};
const kJapaneseTail = {x: 350, y: 420, w: 60, h: 34};
const kJapanese = /[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]/;

async function whiteIn(page, area) {
  return countMatching(await readPixels(page, area.x, area.y, area.w, area.h), isWhite);
}

async function pageState(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    title: document.title,
    label: document.getElementById('screen').getAttribute('aria-label'),
    description: document.querySelector('meta[name="description"]').content,
    manifest: document.querySelector('link[rel="manifest"]').getAttribute('href'),
    fullScreen: document.getElementById('full-screen').textContent,
    download: document.getElementById('download').textContent,
    load: document.querySelector('[data-text="load"]').textContent,
    japaneseHelp: !document.getElementById('help').hidden,
    englishHelp: !document.getElementById('help-en').hidden,
    pressed: document.querySelector('#language button[aria-pressed="true"]').textContent,
    turnHint: document.getElementById('turn-hint').textContent,
    switchName: document.getElementById('language').getAttribute('aria-label'),
    volume: document.getElementById('volume-state').textContent,
    volumeDown: document.getElementById('volume-down').getAttribute('aria-label'),
    mute: document.getElementById('volume-mute').textContent,
  }));
}

const kPages = {
  ja: {lang: 'ja', title: 'バンガロッタ', label: 'バンガロッタ',
       description: 'ホームランダービー: 12人の投手を相手に打つ野球のバッティングゲーム',
       manifest: 'manifest.json', fullScreen: '全画面', download: '進行状況をファイルに保存',
       load: 'ファイルから進行状況を読み込む', japaneseHelp: true, englishHelp: false,
       pressed: '日本語', turnHint: '横向きにすると大きな画面で遊べます', switchName: '言語',
       volume: '音量 100', volumeDown: '音量を下げる', mute: '消音'},
  en: {lang: 'en', title: 'Bangarotta', label: 'Bangarotta',
       description: 'A home-run derby: a baseball batting game against twelve pitchers.',
       manifest: 'manifest-en.json', fullScreen: 'Full screen', download: 'Save progress to a file',
       load: 'Load progress from a file', japaneseHelp: false, englishHelp: true,
       pressed: 'English', turnHint: 'Turn the phone sideways for a bigger picture.',
       switchName: 'Language', volume: 'Volume 100', volumeDown: 'Volume down', mute: 'Mute'},
};

// Everything an English page says, shown or named for a screen reader, but the switch's own
// 日本語 (which is in its own language, for a Japanese player to find).
async function japaneseOnEnglishPage(page) {
  return page.evaluate((pattern) => {
    const japanese = new RegExp(pattern);
    const found = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      if (element.closest('[hidden], script, [lang="ja"]')) continue;
      if (getComputedStyle(element).display === 'none') continue;
      if (japanese.test(node.textContent)) found.push(node.textContent.trim());
    }
    for (const element of document.querySelectorAll('[aria-label], [title]')) {
      for (const name of ['aria-label', 'title']) {
        const value = element.getAttribute(name);
        if (value && japanese.test(value)) found.push(value);
      }
    }
    if (japanese.test(document.title)) found.push(document.title);
    return found;
  }, kJapanese.source);
}

async function expectPage(page, lang, what) {
  const state = await pageState(page);
  const wrong = Object.entries(kPages[lang]).filter(([key, value]) => state[key] !== value);
  check(wrong.length === 0, what + ': the page is in ' + (lang === 'en' ? 'English' : 'Japanese') +
        (wrong.length ? ' (not: ' + JSON.stringify(Object.fromEntries(wrong.map(([key]) =>
                                                                 [key, state[key]]))) + ')' : ''));
  if (lang === 'en') {
    const japanese = await japaneseOnEnglishPage(page);
    check(japanese.length === 0, what + ': nothing Japanese on the English page' +
          (japanese.length ? ' (' + japanese.join(' | ') + ')' : ''));
  }
}

async function expectGame(page, lang, what) {
  await waitForFrames(page, 3);
  const start = await whiteIn(page, kPromptStart);
  const tail = await whiteIn(page, kJapaneseTail);
  const japanese = lang === 'ja';
  check(start > 300 && (japanese ? tail > 300 : tail < 10),
        what + ': the game\'s prompt is ' + (japanese ? 'Japanese' : 'English') + ' (' + start +
        ' and ' + tail + ' white pixels)');
}

// A page whose browser prefers `languages`, with `kept` as the switch's last choice (or none),
// opened at the select screen.
async function openAtSelect(context, url, languages, kept = null) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.evaluateOnNewDocument((list, choice) => {
    Object.defineProperty(navigator, 'languages', {get: () => list});
    Object.defineProperty(navigator, 'language', {get: () => list[0]});
    if (choice !== null && !sessionStorage.getItem('kept-once')) {
      localStorage.setItem('bangarotta/language', choice);
      sessionStorage.setItem('kept-once', '1');
    }
  }, languages, kept);
  await page.goto(url);
  await waitForFrames(page, 30);
  await clickAt(page, 320, 280);
  await waitForFrames(page, 10);
  return {page, errors};
}

async function pageScreenshot(page, site, name) {
  const file = path.join(screenshotDir(site), name + '.png');
  await page.screenshot({path: file, fullPage: true});
  console.log('screenshot: ' + file);
}

await runTest('language', async (session, site) => {
  // Before its modules have run, the page shows its texts in both languages.
  const served = await (await fetch(gameUrl(session))).text();
  check(served.includes('data-text="loading">読み込み中… / Loading…</p>') &&
        served.includes('data-text="fullScreen">全画面 / Full screen</button>') &&
        served.includes('<title data-text="gameName">バンガロッタ / Bangarotta</title>') &&
        served.includes('aria-label="言語 / Language"') &&
        served.includes('content="ホームランダービー: 12人の投手を相手に打つ野球のバッティングゲーム / ' +
                        'A home-run derby: a baseball batting game against twelve pitchers."'),
        'the page as served carries its texts in both languages');
  // The app's manifests, one per language.
  for (const [file, name, lang] of [['manifest.json', 'バンガロッタ', 'ja'],
                                    ['manifest-en.json', 'Bangarotta', 'en']]) {
    const manifest = await (await fetch(session.url + file)).json();
    check(manifest.name === name && manifest.short_name === name && manifest.lang === lang &&
          manifest.start_url === './index.html' && manifest.icons.length === 3 &&
          (lang === 'ja' || !kJapanese.test(JSON.stringify(manifest))),
          `${file} is the app in ${lang}: ${manifest.name}, ${manifest.description}`);
  }

  const context = await session.browser.createBrowserContext();
  const {page, errors} = await openAtSelect(context, gameUrl(session, '?seed=3'), ['ja-JP', 'ja']);
  await expectPage(page, 'ja', 'a first visit from a Japanese browser');
  await expectGame(page, 'ja', 'a first visit from a Japanese browser');
  await screenshot(page, site, 'language_ja');
  await pageScreenshot(page, site, 'page_ja');

  await page.click('#language button[data-lang="en"]');
  await expectPage(page, 'en', 'the switch pressed on English');
  await expectGame(page, 'en', 'the switch pressed on English');
  await screenshot(page, site, 'language_en');
  await pageScreenshot(page, site, 'page_en');

  await page.reload();
  await waitForFrames(page, 30);
  await clickAt(page, 320, 280);
  await waitForFrames(page, 10);
  await expectPage(page, 'en', 'a reload after choosing English');
  await expectGame(page, 'en', 'a reload after choosing English');

  await page.goto(gameUrl(session, '?seed=3&lang=ja'));
  await waitForFrames(page, 30);
  await clickAt(page, 320, 280);
  await waitForFrames(page, 10);
  await expectPage(page, 'ja', '?lang=ja over the English kept');
  await expectGame(page, 'ja', '?lang=ja over the English kept');
  check(await page.evaluate(() => window.localStorage.getItem('bangarotta/language')) === 'en',
        'an address that names a language does not change the choice kept');
  check(errors.length === 0, 'no errors in the page: ' + errors.join(' | '));
  await context.close();

  // The rule in the browser, each case a first visit to a fresh profile (the whole table is
  // web_language_rule's).
  for (const c of [
    {languages: ['en-US', 'en'], lang: 'en'},
    {languages: ['de-DE', 'ja'], lang: 'ja'},
    {languages: ['fr-FR', 'en-GB', 'ja'], lang: 'en'},
    {languages: ['de-DE', 'fr'], lang: 'en'},
    {languages: ['ja'], query: '&lang=en', lang: 'en'},
    {languages: ['en-US'], kept: 'ja', lang: 'ja'},
    {languages: ['ja'], kept: 'en', query: '&lang=ja', lang: 'ja'},
  ]) {
    const what = `a first visit preferring ${c.languages.join(',')}` +
                 (c.kept ? `, ${c.kept} kept` : '') + (c.query ? `, ${c.query.slice(1)}` : '');
    const fresh = await session.browser.createBrowserContext();
    const first = await openAtSelect(fresh, gameUrl(session, '?seed=3' + (c.query || '')),
                                     c.languages, c.kept || null);
    await expectPage(first.page, c.lang, what);
    await expectGame(first.page, c.lang, what);
    await fresh.close();
  }
});
