// The journeys through a derby that the browser tests drive, shared by the derby tests and the
// board's: swings with the mouse, the right button until the result panel, and swings by finger.
import {moveTo, waitForFrames} from './browser.mjs';

// Where the batter meets the ball: the aim point follows the pointer.
export const kAim = [320, 360];
// A swing held for 42 game frames and let go for 18, a right click held for 6 and let go for 24,
// whatever the machine's speed.
const kSwingHeldFrames = 42;
const kSwingRestFrames = 18;
const kRightHeldFrames = 6;
const kRightRestFrames = 24;
// The game's result panels, after a derby's last ball.
export const kResultStates = [95, 96];

// WebKitGTK's WebDriver reports the right button's release as the left's (a mouseup with button 0
// and buttons 2), so the page would hold the right button for ever after a right click, which no
// real mouse does. The page lets go of every button when it loses the focus: the test does that.
async function letGoOfWebKitsRightButton(page) {
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
}

// Swings at the pitches with the left button: held, it starts a new swing as soon as one ends;
// it is let go now and then, as a player would. `afterSwing(swing)` runs after each.
export async function swingWithTheMouse(page, swings, afterSwing = async () => {}) {
  for (let swing = 0; swing < swings; ++swing) {
    await moveTo(page, kAim[0] + (swing % 5) * 4 - 8, kAim[1]);
    await page.mouse.down();
    await waitForFrames(page, kSwingHeldFrames);
    await page.mouse.up();
    await waitForFrames(page, kSwingRestFrames);
    await afterSwing(swing);
  }
}

// The right button, which skips the rest once the norma is met and gives up once it can no
// longer be, until `done()` (at most `most` clicks, each 30 game frames: a bound in the game's
// time, however slowly the browser draws); a left press would close the result panel as soon as
// it came up. Answers the clicks made.
export async function rightClickUntil(page, engine, done, most) {
  let clicks = 0;
  while (!(await done()) && clicks < most) {
    await page.mouse.down({button: 'right'});
    await waitForFrames(page, kRightHeldFrames);
    await page.mouse.up({button: 'right'});
    if (engine === 'webkit') await letGoOfWebKitsRightButton(page);
    await waitForFrames(page, kRightRestFrames);
    clicks += 1;
  }
  return clicks;
}

export async function gameState(page) {
  return page.evaluate(() => window.bangarotta.game.state);
}

export async function resultUp(page) {
  return kResultStates.includes(await gameState(page));
}

// Swings by finger: a finger lands on the picture where the bat's aim, which stands 48 rows above
// the finger, meets the first opponent's pitches, rests through the wind-up, and is lifted to
// swing.
const kFingerAim = [316, 328 + 48];

export async function swingByFinger(page, finger, swings) {
  for (let swing = 0; swing < swings; ++swing) {
    await finger.land(0, ...kFingerAim);
    await waitForFrames(page, kSwingHeldFrames);
    await finger.lift(0);
    await waitForFrames(page, kSwingRestFrames);
  }
}
