// The game played by touch alone on an emulated phone held sideways: a double tap and a drag that
// leave the page as it was, taps through the menus, the page's right button and a second finger
// as the right button, then a derby whose swings are fingers lifted, to its result panel, with at
// least one fair ball. In Chromium, and in Firefox and WebKit where their drivers send touches.
import path from 'node:path';
import {check, checkNoConsoleErrors, engineOf, gameUrl, newPage, runTest, screenshot, screenshotDir,
        waitForFrames} from './browser.mjs';
import {centreOf, doubleTapAndDrag, emulatePhone, fingers, gesturesMoveNothing, inputSeen,
        kPhoneSideways, requireTouch, unmoved} from './phone.mjs';

const kTitle = 1;
const kSelect = 3;
const kLevelUp = 4;
const kBallInPlay = 90;
const kHomeRunShow = 92;
const kResultField = 95;
const kResultPitch = 96;
const kPitching = 100;

const kStartItem = [320, 280];
const kLevelUpItem = [320, 320];
const kFirstOpponent = [110, 100];
// The pitch cycle: 301 frames, the pitch set off at frame 180 and the ball released 80 frames
// later.
const kCycleLength = 301;
const kReleaseCycleFrame = 260;
// A finger lands during the wind-up and rests there until the swing.
const kLandCycleFrame = 200;
// Where the first opponent's pitches are met, for the pointer, and how many frames after the
// release a lift swings to meet them (the automatic batter's planner finds these); the finger
// lies below the pointer by the page's offset while it aims the bat.
const kAim = [316, 328];
const kFingerAimOffset = 48;
const kLiftAfterRelease = 40;
// A human's lift is late or early by a frame or two; so are these, ball after ball.
const kLiftSpread = [0, -1, 1, -2, 2, -3, 3, 0, -1, 1];
const kDerbyTimeoutMs = 400000;
const kMaxDerbies = 2;

// The game's state and the pitch cycle, as the page sees them frame by frame, and how often
// each state was entered.
function watchDerby() {
  // pitching counts the derby's pitching frames; cycle is where they stand in the pitch cycle.
  const watch = window.derbyWatch = {state: -1, pitching: 0, cycle: 0, frames: 0, seen: {}, fair: 0};
  const look = () => {
    const game = window.bangarotta && window.bangarotta.game;
    const frames = (game && game.frames) || 0;
    const state = game ? game.state : -1;
    const ran = frames - watch.frames;
    if (ran > 0) {
      // A derby starts with a frame each of its reset and its first pitch, then the cycle
      // counts the pitching frames from 1.
      if (watch.state < kDerbyStates && state >= kDerbyStates) {
        watch.pitching = state === kPitchingState ? Math.max(ran - 2, 0) : 0;
      } else if (state === kPitchingState) {
        watch.pitching += ran;
      }
      watch.cycle = watch.pitching % kCycle;
      if (state !== watch.state) watch.seen[state] = (watch.seen[state] || 0) + 1;
      // A ball put in play is fair unless its verdict is a foul.
      if (watch.state === kBallInPlayState && state !== kBallInPlayState &&
          game.ballOutcome !== kFoul) {
        watch.fair += 1;
      }
      watch.state = state;
      watch.frames = frames;
    }
    requestAnimationFrame(look);
  };
  const kPitchingState = 100;
  const kBallInPlayState = 90;
  const kFoul = 2;
  const kDerbyStates = 90;
  const kCycle = 301;
  requestAnimationFrame(look);
}

async function watched(page) {
  return page.evaluate(() => window.derbyWatch);
}

async function waitFor(page, predicate, arg, timeout = 60000) {
  await page.waitForFunction(predicate, {polling: 'raf', timeout}, arg);
}

async function waitForState(page, state) {
  await waitFor(page, (s) => window.bangarotta && window.bangarotta.game.state === s, state);
}

async function tapAndSettle(page, finger, point) {
  await finger.tap(...point);
  await waitForFrames(page, 4);
}

// Where the game last read the pointer, against where it should stand; the finger's page pixel
// is rounded by the driver, a little over half a picture pixel on this phone.
async function pointerAt(page, [x, y]) {
  const at = await page.evaluate(() => [window.bangarotta.game.pointerX, window.bangarotta.game.pointerY]);
  return {at, near: Math.abs(at[0] - x) <= 1 && Math.abs(at[1] - y) <= 1};
}

// One derby from the select screen: a finger held through each wind-up and lifted to swing.
// Answers how many balls were put in play and how many were home runs.
async function derbyByTouch(page, finger, site, started) {
  await tapAndSettle(page, finger, kFirstOpponent);
  const before = await watched(page);
  const seenBefore = (state) => before.seen[state] || 0;
  for (let ball = 0; ; ++ball) {
    if (Date.now() - started > kDerbyTimeoutMs) check(false, 'the derbies end within their time');
    await waitFor(page, ([land, result]) => {
      const w = window.derbyWatch;
      return result.includes(w.state) || (w.state === 100 && w.cycle >= land && w.cycle < land + 40);
    }, [kLandCycleFrame, [kResultField, kResultPitch]], 120000);
    if ([kResultField, kResultPitch].includes((await watched(page)).state)) break;
    await finger.land(0, kAim[0], kAim[1] + kFingerAimOffset);
    if (ball === 0) {
      await waitForFrames(page, 2);
      const {at, near} = await pointerAt(page, kAim);
      check(near, `while batting the pointer stands ${kFingerAimOffset} rows above the finger (${at})`);
    }
    const landed = await watched(page);
    const release = landed.pitching - landed.cycle + kReleaseCycleFrame;
    const lift = release + kLiftAfterRelease + kLiftSpread[ball % kLiftSpread.length];
    await waitFor(page, (t) => window.derbyWatch.state !== 100 || window.derbyWatch.pitching >= t, lift);
    await finger.lift(0);
    if (ball === 0) await screenshot(page, site, 'touch_first_swing');
    // The pitch is over once the next cycle is under way, or the ball is in play.
    await waitFor(page, (end) => {
      const w = window.derbyWatch;
      return w.state !== 100 || w.pitching >= end;
    }, release + kCycleLength - kReleaseCycleFrame + 10, 120000);
    const now = await watched(page);
    console.log(`ball ${ball}: lifted ${lift - release} frames after the release, then state ${now.state}`);
    if (now.state === kHomeRunShow) await screenshot(page, site, 'touch_home_run');
    // A home run's display waits for a tap, or ends by itself.
  }
  const after = await watched(page);
  const count = (state) => (after.seen[state] || 0) - seenBefore(state);
  return {contacts: count(kBallInPlay), homeRuns: count(kHomeRunShow),
          fair: after.fair - before.fair};
}

await runTest('touch', async (session, site) => {
  const {page, log} = await newPage(session);
  await emulatePhone(page, kPhoneSideways);
  await page.evaluateOnNewDocument(watchDerby);
  await page.goto(gameUrl(session, '?seed=1'));
  await waitForFrames(page, 20);
  const finger = await fingers(page);

  // The page is the game's: a double tap zooms nothing, a drag scrolls nothing, and on the title
  // neither chooses anything.
  const {afterDoubleTap, afterDrag} = await doubleTapAndDrag(page, finger);
  await requireTouch(page, 'a double tap and a drag');
  const unchecked = gesturesMoveNothing(page);
  if (unchecked) {
    console.log(`not checked: whether a double tap zooms or a drag scrolls (${unchecked})`);
  } else {
    check(unmoved(afterDoubleTap), 'a double tap on the picture zooms nothing');
    check(unmoved(afterDrag), `a drag on the picture scrolls nothing (${JSON.stringify(afterDrag)})`);
  }
  await waitForFrames(page, 4);
  check((await watched(page)).state === kTitle, 'and neither chooses anything on the title');

  // The menus by taps.
  await tapAndSettle(page, finger, kLevelUpItem);
  check((await watched(page)).state === kLevelUp, 'a tap on LEVEL UP opens the level-up screen');
  const {at, near} = await pointerAt(page, kLevelUpItem);
  check(near, `in the menus the pointer is where the finger lifted (${at})`);
  const [rx, ry] = await centreOf(page, '#right-button');
  await finger.tapOnPage(rx, ry);
  await waitForFrames(page, 4);
  check((await watched(page)).state === kTitle, 'the page\'s right button leads back to the title');
  await tapAndSettle(page, finger, kStartItem);
  check((await watched(page)).state === kSelect, 'a tap on START opens the opponent screen');
  // The first finger rests where START will be once the title is back: a lift that pressed
  // the left button would open the opponent screen again.
  await finger.land(0, ...kStartItem);
  await finger.land(1, 500, 400);
  await finger.lift(1);
  await waitForFrames(page, 4);
  check((await watched(page)).state === kTitle, 'a second finger tapped while the first is down is the right button');
  await finger.lift(0);
  await waitForFrames(page, 4);
  check((await watched(page)).state === kTitle, 'and lifting the first finger then chooses nothing');
  await tapAndSettle(page, finger, kStartItem);
  check((await watched(page)).state === kSelect, 'START again');

  const started = Date.now();
  let result = null;
  for (let derby = 1; derby <= kMaxDerbies; ++derby) {
    result = await derbyByTouch(page, finger, site, started);
    await screenshot(page, site, 'touch_result');
    check([kResultField, kResultPitch].includes((await watched(page)).state),
          `derby ${derby} by touch reaches its result panel (${result.contacts} balls put in ` +
          `play, ${result.fair} of them fair, ${result.homeRuns} home runs)`);
    await tapAndSettle(page, finger, [320, 240]);
    await waitForFrames(page, 6);
    check((await watched(page)).state === kSelect, 'a tap closes the result panel');
    if (result.fair > 0) break;
  }
  check(result.fair > 0, 'a lifted finger hit a fair ball');

  const seen = await inputSeen(page);
  check(seen.mice === 0 && seen.touches > 0,
        `the picture saw no mouse event, only touches (${seen.mice} mouse, ${seen.touches} touch events)`);
  await page.screenshot({path: path.join(screenshotDir(site, engineOf(page)), 'touch_page.png')});
  await finger.detach();
  await checkNoConsoleErrors(page, log);
});
