// The page's language switch: a first visit follows the browser's preferred language, the
// switch changes the page's texts and the game's at once and is remembered over a reload, and
// ?lang= overrides both.
import {check, clickAt, countMatching, gameUrl, isWhite, readPixels, runTest, screenshot,
        waitForFrames} from './browser.mjs';

// The select screen's prompt at (20, 420): "対戦相手を選んでください" is twelve full-width
// characters, out to x = 404; "Choose your opponent" twenty half-width ones, out to x = 340.
const kPromptStart = {x: 20, y: 420, w: 320, h: 34};
const kJapaneseTail = {x: 350, y: 420, w: 60, h: 34};

async function whiteIn(page, area) {
  return countMatching(await readPixels(page, area.x, area.y, area.w, area.h), isWhite);
}

async function pageState(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    fullScreen: document.getElementById('full-screen').textContent,
    load: document.querySelector('[data-text="load"]').textContent,
    japaneseHelp: !document.getElementById('help').hidden,
    englishHelp: !document.getElementById('help-en').hidden,
    pressed: document.querySelector('#language button[aria-pressed="true"]').textContent,
    turnHint: document.getElementById('turn-hint').textContent,
    switchName: document.getElementById('language').getAttribute('aria-label'),
  }));
}

// Lines the page shows in both languages, whichever is chosen.
const kTurnHint = '横向きにすると大きな画面で遊べます / Turn the phone sideways for a bigger picture.';
const kSwitchName = '言語 / Language';

async function expectPage(page, lang, what) {
  const state = await pageState(page);
  const english = lang === 'en';
  check(state.lang === lang &&
        state.fullScreen === (english ? 'Full screen' : '全画面') &&
        state.load === (english ? 'Load progress' : '進行状況を読み込む') &&
        state.japaneseHelp === !english && state.englishHelp === english &&
        state.pressed === (english ? 'English' : '日本語') &&
        state.turnHint === kTurnHint && state.switchName === kSwitchName,
        what + ': the page is in ' + (english ? 'English' : 'Japanese') + ' ' +
        JSON.stringify(state));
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

// A page whose browser prefers `languages`, opened at the select screen.
async function openAtSelect(context, url, languages) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.evaluateOnNewDocument((list) => {
    Object.defineProperty(navigator, 'languages', {get: () => list});
    Object.defineProperty(navigator, 'language', {get: () => list[0]});
  }, languages);
  await page.goto(url);
  await waitForFrames(page, 30);
  await clickAt(page, 320, 280);
  await waitForFrames(page, 10);
  return {page, errors};
}

await runTest('language', async (session, site) => {
  // Before its modules have run, the page shows its texts in both languages.
  const served = await (await fetch(gameUrl(session))).text();
  check(served.includes('data-text="loading">読み込み中… / Loading…</p>') &&
        served.includes('data-text="fullScreen">全画面 / Full screen</button>') &&
        served.includes(`data-label="languageSwitch" aria-label="${kSwitchName}"`) &&
        served.includes(`data-text="turnHint">${kTurnHint}</p>`),
        'the page as served carries its texts in both languages');
  const context = await session.browser.createBrowserContext();
  const {page, errors} = await openAtSelect(context, gameUrl(session, '?seed=3'), ['ja-JP', 'ja']);
  await expectPage(page, 'ja', 'a first visit from a Japanese browser');
  await expectGame(page, 'ja', 'a first visit from a Japanese browser');
  await screenshot(page, site, 'language_ja');

  await page.click('#language button[data-lang="en"]');
  await expectPage(page, 'en', 'the switch pressed on English');
  await expectGame(page, 'en', 'the switch pressed on English');
  await screenshot(page, site, 'language_en');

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

  for (const [languages, lang] of [[['en-US', 'en'], 'en'], [['de-DE', 'ja'], 'en'],
                                   [['ja'], 'ja']]) {
    const fresh = await session.browser.createBrowserContext();
    const first = await openAtSelect(fresh, gameUrl(session, '?seed=3'), languages);
    await expectPage(first.page, lang, 'a first visit preferring ' + languages.join(','));
    await expectGame(first.page, lang, 'a first visit preferring ' + languages.join(','));
    await fresh.close();
  }
  const fresh = await session.browser.createBrowserContext();
  const asked = await openAtSelect(fresh, gameUrl(session, '?seed=3&lang=en'), ['ja']);
  await expectPage(asked.page, 'en', '?lang=en on a Japanese browser\'s first visit');
  await expectGame(asked.page, 'en', '?lang=en on a Japanese browser\'s first visit');
  await fresh.close();
});
