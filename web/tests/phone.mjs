// Shared by the phone tests: a phone emulated (a touch screen and no mouse), and fingers sent as
// a touch screen sends them: through the DevTools protocol in Chromium, as WebDriver's actions of
// pointer type "touch" in Firefox (over BiDi) and WebKit.
import {engineOf, pageXY, Skip} from './browser.mjs';

export const kPhoneUpright = {width: 360, height: 740};
export const kPhoneSideways = {width: 844, height: 390};
const kPhoneAgent = 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 ' +
                    '(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36';

// The page as a phone shows it: a touch screen and no mouse, at the phone's pixel density. The
// page counts what reaches the picture (touch events, pointer events by their pointer type and
// mouse events), so a test can show that the game had touches and no mouse (a tap on one of the
// page's own buttons makes the browser's usual mouse events there).
export async function emulatePhone(page, {width, height}) {
  await page.evaluateOnNewDocument(() => {
    const seen = window.inputSeen = {touches: 0, mice: 0, pointers: {}};
    const count = (types, add) => {
      for (const type of types) {
        window.addEventListener(type, (event) => {
          if (event.target && event.target.id === 'screen') add(event);
        }, true);
      }
    };
    count(['touchstart', 'touchmove', 'touchend', 'touchcancel'], () => { seen.touches += 1; });
    count(['mousedown', 'mouseup', 'mousemove'], () => { seen.mice += 1; });
    count(['pointerdown', 'pointermove', 'pointerup'], (event) => {
      seen.pointers[event.pointerType] = (seen.pointers[event.pointerType] || 0) + 1;
    });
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

// What reached the picture so far (see emulatePhone).
export async function inputSeen(page) {
  return page.evaluate(() => window.inputSeen);
}

// Why an engine's driver cannot touch, where that is known.
const kNoTouch = {
  webkit: 'WebKitGTK\'s WebDriver turns touch actions into the mouse\'s (it simulates touch only on iOS)',
};

// A driver whose fingers reached the picture as something else cannot test touch play: the test
// says so and skips, in an engine other than Chromium, whose emulation is the reference.
export async function requireTouch(page, what) {
  const seen = await inputSeen(page);
  if (seen.touches > 0 && seen.mice === 0) return;
  const engine = engineOf(page);
  const reached = `${what} reached the picture as ${seen.touches} touch events, ` +
                  `${seen.mice} mouse events and pointer events ${JSON.stringify(seen.pointers)}`;
  if (engine === 'chromium') throw new Error('FAILED: ' + reached);
  throw new Skip(`${kNoTouch[engine] || engine + '\'s driver sends no touches'}: ${reached}`);
}

// Why the driver's gestures could not move the page even if it let them, where they could not:
// Chromium's DevTools touches go through its gesture handling, so a drag there scrolls and a
// double tap zooms a page that allows it.
const kGesturesMoveNothing = {
  firefox: 'Firefox\'s WebDriver hands its touches to the page past the browser\'s gesture ' +
           'handling, so its drag scrolls nothing even where the page allows scrolling',
};

export function gesturesMoveNothing(page) {
  return kGesturesMoveNothing[engineOf(page)] || null;
}

// Fingers on the touch screen, at points of the 640 x 480 picture or of the page.
export async function fingers(page) {
  const hand = engineOf(page) === 'chromium' ? await devToolsHand(page) : actionsHand(page);
  const at = (x, y) => pageXY(page, x, y);
  return {
    // A finger lands, or slides, on the page's own pixels.
    landOnPage: (id, x, y) => hand.land(id, x, y),
    async land(id, x, y) {
      await hand.land(id, ...(await at(x, y)));
    },
    slideOnPage: (id, x, y) => hand.slide(id, x, y),
    async slide(id, x, y) {
      await hand.slide(id, ...(await at(x, y)));
    },
    lift: (id) => hand.lift(id),
    async tapOnPage(x, y) {
      await hand.land(0, x, y);
      await hand.lift(0);
    },
    async tap(x, y) {
      await this.tapOnPage(...(await at(x, y)));
    },
    detach: () => hand.detach(),
  };
}

// Chromium's touch screen reports every finger down in each event.
async function devToolsHand(page) {
  const client = await page.createCDPSession();
  const down = new Map();
  const send = (type) => client.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: [...down.entries()].map(([id, [x, y]]) => ({x, y, id, radiusX: 4, radiusY: 4})),
  });
  return {
    async land(id, x, y) {
      down.set(id, [x, y]);
      await send('touchStart');
    },
    async slide(id, x, y) {
      down.set(id, [x, y]);
      await send('touchMove');
    },
    async lift(id) {
      down.delete(id);
      await send('touchEnd');
    },
    detach: () => client.detach(),
  };
}

// WebDriver's actions: a finger is an input source of pointer type "touch" (page.touchscreen,
// puppeteer's over BiDi or webdriver.mjs's), which the driver keeps down between commands.
function actionsHand(page) {
  const down = new Map();
  return {
    async land(id, x, y) {
      down.set(id, await page.touchscreen.touchStart(x, y));
    },
    async slide(id, x, y) {
      await down.get(id).move(x, y);
    },
    async lift(id) {
      const finger = down.get(id);
      down.delete(id);
      await finger.end();
    },
    async detach() {},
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

// A double tap in the middle of the picture, then a finger dragged up and to the left across it,
// as a player trying to zoom or scroll would: the page's view after each.
export async function doubleTapAndDrag(page, finger) {
  await finger.tap(320, 240);
  await sleep(60);
  await finger.tap(320, 240);
  await sleep(400);
  const afterDoubleTap = await viewState(page);
  await finger.land(0, 320, 400);
  for (let step = 1; step <= 10; ++step) {
    await finger.slide(0, 320 - step * 10, 400 - step * 35);
    await sleep(20);
  }
  await finger.lift(0);
  await sleep(400);
  return {afterDoubleTap, afterDrag: await viewState(page)};
}
