// The floor under the painted derby's worst frame, for bench/web_measure.mjs: a page whose every
// frame does the same work, timed as the game's frames are, for as many frames as the derby
// had. Its worst frame against its median is what this machine and its browser add to a frame
// that never changes; the game's figure, taken beside it, can be read against it.
import {newPage} from '../web/tests/browser.mjs';
import {frameTimer, median} from './page_timing.mjs';

// The arithmetic that pads a frame to the game's median is calibrated from two runs of this many
// frames: none of it, and this much.
const kCalibrationFrames = 120;
const kCalibrationWork = 200000;

// The same frame every time: the whole picture drawn from one bitmap, a dozen sprites from
// another, a few lines of text, and `work` rounds of arithmetic, which calibration sets. The
// page counts its frames in bangarotta.game.frames, as the game's page does, so that the frame
// timer counts them the same way.
function floorPage() {
  const kWidth = 640, kHeight = 480, kSprites = 12, kSpriteSize = 64, kLines = 3;
  const screen = document.createElement('canvas');
  screen.id = 'screen';
  screen.width = kWidth;
  screen.height = kHeight;
  document.body.appendChild(screen);
  const ctx = screen.getContext('2d', {alpha: false});
  const painted = (width, height, paint) => {
    const canvas = new OffscreenCanvas(width, height);
    paint(canvas.getContext('2d'));
    return canvas.transferToImageBitmap();
  };
  const field = painted(kWidth, kHeight, (c) => {
    const sky = c.createLinearGradient(0, 0, 0, kHeight);
    sky.addColorStop(0, '#3060c0');
    sky.addColorStop(1, '#208030');
    c.fillStyle = sky;
    c.fillRect(0, 0, kWidth, kHeight);
  });
  const sprite = painted(kSpriteSize, kSpriteSize, (c) => {
    c.fillStyle = '#f0f0f0';
    c.beginPath();
    c.arc(kSpriteSize / 2, kSpriteSize / 2, kSpriteSize / 2 - 2, 0, 2 * Math.PI);
    c.fill();
  });
  window.bangarotta = {game: {frames: 0}};
  // The arithmetic's sum is kept, so that no compiler may leave the arithmetic out.
  window.floor = {work: 0, sum: 0};
  const frame = () => {
    ctx.drawImage(field, 0, 0);
    for (let i = 0; i < kSprites; ++i) ctx.drawImage(sprite, 40 + i * 48, 200 + (i % 3) * 40);
    ctx.font = '20px sans-serif';
    ctx.fillStyle = '#ffffff';
    for (let i = 0; i < kLines; ++i) ctx.fillText('HOME RUN 123.4 m', 20, 40 + i * 30);
    let sum = 0;
    for (let i = 0; i < window.floor.work; ++i) sum += Math.sqrt(i);
    window.floor.sum = sum;
    window.bangarotta.game.frames += 1;
    window.requestAnimationFrame(frame);
  };
  window.floor.start = () => window.requestAnimationFrame(frame);
}

async function timedFrames(page, frames) {
  await page.evaluate(() => {
    window.floorFrames.ms = [];
  });
  await page.waitForFunction((n) => window.floorFrames.ms.length >= n,
                             {timeout: frames * 100, polling: 50}, frames);
  return page.evaluate((n) => window.floorFrames.ms.slice(0, n), frames);
}

// The frames' times (ms, painting included) of `frames` frames of the same work, calibrated to
// cost about `medianMs` each, on a page of its own in `session`'s browser.
export async function floorFrames(session, frames, medianMs) {
  const {page} = await newPage(session);
  try {
    await page.setContent('<!DOCTYPE html><html><body style="margin:0;background:#000"></body></html>');
    await page.evaluate(floorPage);
    await page.evaluate(frameTimer, 'floorFrames', true);
    await page.evaluate(() => window.floor.start());
    const setWork = (work) => page.evaluate((w) => { window.floor.work = w; }, work);
    const medianWith = async (work) => {
      await setWork(work);
      return median(await timedFrames(page, kCalibrationFrames));
    };
    const bare = await medianWith(0);
    const msPerWork = Math.max(await medianWith(kCalibrationWork) - bare, 0.1) / kCalibrationWork;
    await setWork(Math.max(0, Math.round((medianMs - bare) / msPerWork)));
    return await timedFrames(page, frames);
  } finally {
    await page.close();
  }
}
