// What the web benchmarks share: a frame timer installed in the page, the median of its times,
// the conditions of a phone-class machine, and a plain server over the site.
import {spawn} from 'node:child_process';
import net from 'node:net';

// A phone-class machine: a processor four times slower and a 10 Mbit/s link, 40 ms away.
export const kPhone = {cpuSlowdown: 4, latencyMs: 40, bitsPerSecond: 10e6};

// Slows the page's processor and network to the phone's (the CDP session must have
// Network.enable'd).
export async function throttleLikeAPhone(cdp) {
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: kPhone.cpuSlowdown});
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: kPhone.latencyMs,
    downloadThroughput: kPhone.bitsPerSecond / 8,
    uploadThroughput: kPhone.bitsPerSecond / 8,
  });
}

// The middle value (the upper of the two middle ones for an even count).
export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Installed before the page's own scripts, by page.evaluateOnNewDocument(frameTimer, name,
// painted): times every animation-frame callback that ran a game frame into window[name].ms,
// and notes in window[name].firstTitleMs when the first title frame was done (frame 0 boots;
// the next one draws the title). Painted, the time runs until the canvas's pixels are drawn,
// which reading one of them back waits for, so that the browser's painting of the frame counts.
export function frameTimer(name, painted) {
  const kTitleFrame = 2;
  const request = window.requestAnimationFrame.bind(window);
  const timer = window[name] = {ms: [], firstTitleMs: null};
  window.requestAnimationFrame = (callback) => request((time) => {
    const before = (window.bangarotta && window.bangarotta.game.frames) || 0;
    const start = performance.now();
    callback(time);
    const after = (window.bangarotta && window.bangarotta.game.frames) || 0;
    if (after > before) {
      if (painted) document.getElementById('screen').getContext('2d').getImageData(0, 0, 1, 1);
      const end = performance.now();
      timer.ms.push(end - start);
      if (after >= kTitleFrame && timer.firstTitleMs === null) timer.firstTitleMs = end;
    }
  });
}

// Python's own static server over the site, as plain as free hosting: no compression, files sent
// as they are, a Last-Modified date for the browser's cache.
export async function plainServer(site) {
  const port = await new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', String(port),
                                   '--directory', site], {stdio: 'ignore'});
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    if (await fetch(url).then((r) => r.ok, () => false)) {
      return {url, close: () => server.kill()};
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  server.kill();
  throw new Error('python3 -m http.server did not start');
}
