// The web game's figures on an emulated phone, for bench/web_measure.mjs: a phone held sideways
// with its CPU slowed 4 times, on a 10 Mbit/s network with 40 ms of latency. Times to the first
// title frame on a first visit and on a return visit served by the offline copy, and the cost of
// a game frame with its painting, on the title and in a derby's pitch view.
import {gameUrl, newPage} from '../web/tests/browser.mjs';
import {emulatePhone, fingers, kPhoneSideways} from '../web/tests/phone.mjs';
import {frameTimer, kPhone, throttleLikeAPhone} from './page_timing.mjs';

const kTitleFrame = 2;
const kHeldFrames = 300;
const kFirstTile = [65 + 45, 55 + 45];
const kStart = [320, 280];
const kKeptMs = 180000;

async function slowPhone(page) {
  await emulatePhone(page, kPhoneSideways);
  await page.evaluateOnNewDocument(frameTimer, 'phoneFrames', true);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await throttleLikeAPhone(cdp);
  return cdp;
}

async function titleMs(page) {
  await page.waitForFunction((n) => (window.bangarotta && window.bangarotta.game.frames || 0) >= n,
                             {timeout: 120000, polling: 20}, kTitleFrame);
  return page.evaluate(() => window.phoneFrames.firstTitleMs);
}

function p99(ms) {
  const sorted = [...ms].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.99))];
}

async function heldFrames(page, frames) {
  await page.evaluate(() => { window.phoneFrames.ms = []; });
  await page.waitForFunction((n) => window.phoneFrames.ms.length >= n,
                             {timeout: 300000, polling: 100}, frames);
  return page.evaluate(() => window.phoneFrames.ms);
}

// Prints "web phone_app ..." for measure.sh. A context of its own: nothing cached, nothing stored.
export async function measurePhone(session) {
  const context = await session.browser.createBrowserContext();
  try {
    const session2 = {...session, browser: context};
    let {page} = await newPage(session2);
    await slowPhone(page);
    await page.goto(gameUrl(session));
    const firstMs = await titleMs(page);
    await page.waitForFunction(() => window.bangarotta && window.bangarotta.site.offline,
                               {timeout: kKeptMs, polling: 200});
    await page.close();

    ({page} = await newPage(session2));
    await slowPhone(page);
    await page.goto(gameUrl(session, '?seed=1'));
    const returnMs = await titleMs(page);
    const title = await heldFrames(page, kHeldFrames);
    const finger = await fingers(page);
    await finger.tap(...kStart);
    await page.waitForFunction(() => window.bangarotta.game.state === 3, {timeout: 60000, polling: 50});
    await finger.tap(...kFirstTile);
    await page.waitForFunction(() => window.bangarotta.game.state === 100, {timeout: 60000, polling: 50});
    const pitchView = await heldFrames(page, kHeldFrames);
    await finger.detach();
    await page.close();
    const figures = `first_title_ms=${firstMs.toFixed(0)} return_title_ms=${returnMs.toFixed(0)}` +
                    ` title_p99_ms=${p99(title).toFixed(2)} pitch_view_p99_ms=${p99(pitchView).toFixed(2)}` +
                    ` cpu_slowdown=${kPhone.cpuSlowdown} mbit_s=${kPhone.bitsPerSecond / 1e6} latency_ms=${kPhone.latencyMs}`;
    console.log('web phone_app ' + figures);
    console.error('bench: web phone_app: ' + figures);
  } finally {
    await context.close();
  }
}
