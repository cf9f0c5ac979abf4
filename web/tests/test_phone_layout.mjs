// The page on a phone held upright and sideways, and on wide desktop windows, in Japanese and in
// English: the picture and every button on screen, nothing scrolling sideways, buttons a finger
// can hit, the instructions for the hand in use, and a double tap or a drag on the picture
// leaving the page as it was.
import path from 'node:path';
import {check, gameUrl, newPage, runTest, screenshotDir, waitForFrames} from './browser.mjs';
import {doubleTapAndDrag, emulateDesktop, emulatePhone, fingers, kPhoneSideways, kPhoneUpright,
        unmoved} from './phone.mjs';

const kTouchSize = 44;
// The picture's scaled size may round to the pixel either way.
const kSlack = 1;

const kLayouts = [
  {name: 'phone_upright', size: kPhoneUpright, phone: true},
  {name: 'phone_sideways', size: kPhoneSideways, phone: true},
  {name: 'desktop_1280x720', size: {width: 1280, height: 720}, phone: false},
  {name: 'desktop_1920x1080', size: {width: 1920, height: 1080}, phone: false},
];

// Where everything stands, in the page's pixels as first shown (not scrolled).
async function measure(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width,
              height: r.height};
    };
    const shown = (element) => element.getClientRects().length > 0 &&
                               getComputedStyle(element).visibility !== 'hidden';
    // The page's own buttons; the board panel and the replay list below them run past the
    // screen's end, and board_page.mjs lays the panel out on its own.
    const buttons = Array.from(document.querySelectorAll('button, .button'))
        .filter(shown)
        .filter((element) => !element.closest('[hidden], #board, #replays'))
        .map((element) => ({id: element.id || element.textContent.trim(), ...box(element)}));
    const texts = (selector) => Array.from(document.querySelectorAll(selector)).filter(shown).length;
    return {
      viewport: {width: window.innerWidth, height: window.innerHeight},
      scrollWidth: document.documentElement.scrollWidth,
      canvas: box(document.getElementById('screen')),
      // The language switch may show one of the two.
      help: box([document.getElementById('help'), document.getElementById('help-en')].find(shown)),
      helpEn: box([document.getElementById('help-en'), document.getElementById('help')].find(shown)),
      buttons,
      touchTexts: texts('#help .touch-only, #help-en .touch-only'),
      mouseTexts: texts('#help .mouse-only, #help-en .mouse-only'),
      turnHint: shown(document.getElementById('turn-hint')),
    };
  });
}

const onScreen = (r, v) => r.left >= -kSlack && r.top >= -kSlack && r.right <= v.width + kSlack &&
                           r.bottom <= v.height + kSlack;

async function doubleTapAndDragLeaveThePage(page, name) {
  const finger = await fingers(page);
  const {afterDoubleTap, afterDrag} = await doubleTapAndDrag(page, finger);
  check(unmoved(afterDoubleTap), `${name}: a double tap on the picture zooms nothing`);
  check(unmoved(afterDrag), `${name}: a drag on the picture scrolls nothing (${JSON.stringify(afterDrag)})`);
  await finger.detach();
}

await runTest('phone_layout', async (session, site) => {
  for (const [layout, language] of kLayouts.flatMap((l) => [[l, 'ja'], [l, 'en']])) {
    const {page, log} = await newPage(session);
    if (layout.phone) {
      await emulatePhone(page, layout.size);
    } else {
      await emulateDesktop(page, layout.size);
    }
    await page.goto(gameUrl(session, '?seed=3&lang=' + language));
    await waitForFrames(page, 20);
    const name = layout.name + '_' + language;
    await page.screenshot({path: path.join(screenshotDir(site), 'layout_' + name + '.png')});
    const m = await measure(page);
    const v = m.viewport;
    check(m.scrollWidth <= v.width, `${name}: nothing scrolls sideways (${m.scrollWidth} px of ${v.width})`);
    check(onScreen(m.canvas, v), `${name}: the whole picture is on screen`);
    const offScreen = m.buttons.filter((b) => !onScreen(b, v)).map((b) => b.id);
    check(m.buttons.length >= 3 && offScreen.length === 0,
          `${name}: every one of ${m.buttons.length} buttons is on screen` +
          (offScreen.length ? ' (not: ' + offScreen.join(', ') + ')' : ''));
    const small = m.buttons.filter((b) => b.height < kTouchSize - kSlack || b.width < kTouchSize - kSlack);
    check(small.length === 0, `${name}: buttons are at least ${kTouchSize} px` +
          (small.length ? ' (not: ' + small.map((b) => b.id + ' ' + b.height).join(', ') + ')' : ''));
    if (layout.phone) {
      check(m.touchTexts > 0 && m.mouseTexts === 0, `${name}: the instructions speak of fingers, not the mouse`);
    } else {
      check(m.mouseTexts > 0 && m.touchTexts === 0, `${name}: the instructions speak of the mouse`);
    }
    if (v.width > v.height * 4 / 3) {
      check(Math.abs(m.canvas.height - v.height) <= kSlack || !layout.phone,
            `${name}: held sideways, the picture fills the height (${m.canvas.height} of ${v.height})`);
      check(m.help.left >= m.canvas.right - kSlack && m.help.top < v.height,
            `${name}: the instructions stand beside the picture`);
      check(onScreen(m.help, v) && onScreen(m.helpEn, v) || layout.phone,
            `${name}: the instructions are on screen whole`);
    } else {
      check(Math.abs(m.canvas.width - v.width) <= kSlack && m.help.top >= m.canvas.bottom - kSlack,
            `${name}: upright, the picture spans the width with the instructions below`);
      check(m.turnHint, `${name}: a line suggests turning the phone`);
    }
    if (layout.phone) await doubleTapAndDragLeaveThePage(page, name);
    check(log.errors.length === 0, `${name}: no errors in the browser console` +
          (log.errors.length ? ': ' + log.errors.join(' | ') : ''));
    await page.close();
  }
});
