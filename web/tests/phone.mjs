// Shared by the phone tests: Chromium's device emulation of a phone (touch only, no mouse), and
// fingers sent as the touch screen sends them, through the DevTools protocol.
import {pageXY} from './browser.mjs';

export const kPhoneUpright = {width: 360, height: 740};
export const kPhoneSideways = {width: 844, height: 390};
const kPhoneAgent = 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 ' +
                    '(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36';

// The page as a phone shows it: a touch screen and no mouse, at the phone's pixel density. The
// page counts the mouse events that reach the picture, so a test can show that the game had
// none (a tap on one of the page's own buttons makes the browser's usual mouse events there).
export async function emulatePhone(page, {width, height}) {
  await page.evaluateOnNewDocument(() => {
    window.mouseEventsSeen = 0;
    for (const type of ['mousedown', 'mouseup', 'mousemove']) {
      window.addEventListener(type, (event) => {
        if (event.target && event.target.id === 'screen') window.mouseEventsSeen += 1;
      }, true);
    }
  });
  await page.emulate({
    userAgent: kPhoneAgent,
    viewport: {width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
               isLandscape: width > height},
  });
}

export async function emulateDesktop(page, {width, height}) {
  await page.setViewport({width, height, deviceScaleFactor: 1, isMobile: false, hasTouch: false});
}

// Fingers on the touch screen, at points of the 640 x 480 picture or of the page.
export async function fingers(page) {
  const client = await page.createCDPSession();
  const down = new Map();
  const send = (type) => client.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: [...down.entries()].map(([id, [x, y]]) => ({x, y, id, radiusX: 4, radiusY: 4})),
  });
  const at = (x, y) => pageXY(page, x, y);
  return {
    // A finger lands, or slides, on the page's own pixels.
    async landOnPage(id, x, y) {
      down.set(id, [x, y]);
      await send('touchStart');
    },
    async land(id, x, y) {
      const [px, py] = await at(x, y);
      await this.landOnPage(id, px, py);
    },
    async slide(id, x, y) {
      down.set(id, await at(x, y));
      await send('touchMove');
    },
    async slideOnPage(id, x, y) {
      down.set(id, [x, y]);
      await send('touchMove');
    },
    async lift(id) {
      down.delete(id);
      await send('touchEnd');
    },
    async tapOnPage(x, y) {
      await this.landOnPage(0, x, y);
      await this.lift(0);
    },
    async tap(x, y) {
      const [px, py] = await at(x, y);
      await this.tapOnPage(px, py);
    },
    async detach() {
      await client.detach();
    },
  };
}

// The centre of an element on the page, for a finger.
export async function centreOf(page, selector) {
  return page.evaluate((selector) => {
    const r = document.querySelector(selector).getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  }, selector);
}

// The page is where the player left it: not zoomed, not scrolled.
export async function viewState(page) {
  return page.evaluate(() => ({
    scale: window.visualViewport.scale,
    offsetLeft: window.visualViewport.offsetLeft,
    offsetTop: window.visualViewport.offsetTop,
    scrollX: window.scrollX,
    scrollY: window.scrollY,
  }));
}

export function unmoved(state) {
  return state.scale === 1 && state.offsetLeft === 0 && state.offsetTop === 0 &&
         state.scrollX === 0 && state.scrollY === 0;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
