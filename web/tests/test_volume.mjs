// The sound's volume in the page: every sound plays through one gain, which the page's sound
// buttons set through the page's setSoundVolume(percent, muted), measured here at 0, 50 and 100 and
// muted from the samples that reach the speakers; a mute silences a sound already playing at
// once, and the volume is kept over a reload. A steady tone stands in for the game's sounds:
// it enters the gain the game's voices play into, ahead of the same speakers.
import {check, engineFromArguments, gameUrl, kSkipped, navigation, newPage, openBrowser,
        siteFromArguments, waitForFrames} from './browser.mjs';

// Installed before the page's scripts: the context's speakers are an analyser in front of the
// real ones, and the node that plays into them is kept: the game's gain.
function tapAudio() {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  const speakers = Object.getOwnPropertyDescriptor(BaseAudioContext.prototype, 'destination').get;
  const connect = AudioNode.prototype.connect;
  class Tapped extends Context {
    constructor(...args) {
      super(...args);
      this.tap = new AnalyserNode(this, {fftSize: 2048});
      connect.call(this.tap, speakers.call(this));
      window.audioTap = {context: this, analyser: this.tap, gain: null};
    }
    get destination() {
      return this.tap;
    }
  }
  AudioNode.prototype.connect = function(target, ...rest) {
    if (window.audioTap && target === window.audioTap.analyser) window.audioTap.gain = this;
    return connect.call(this, target, ...rest);
  };
  window.AudioContext = Tapped;
}

// A steady tone of height 0.5 into the game's gain.
async function startTone(page) {
  return page.evaluate(async () => {
    const tap = window.audioTap;
    if (!tap || !tap.gain) return 'no gain between the game and the speakers';
    await tap.context.resume();
    const tone = new ConstantSourceNode(tap.context, {offset: 0.5});
    tone.connect(tap.gain);
    tone.start();
    window.tone = tone;
    return tap.context.state;
  });
}

// The highest sample the speakers got over the last analyser window, once the audio has run
// on past the change.
async function loudness(page) {
  return page.evaluate(async () => {
    const tap = window.audioTap;
    const after = tap.context.currentTime + 0.15;
    while (tap.context.currentTime < after) await new Promise((done) => setTimeout(done, 20));
    const samples = new Float32Array(tap.analyser.fftSize);
    tap.analyser.getFloatTimeDomainData(samples);
    return samples.reduce((top, sample) => Math.max(top, Math.abs(sample)), 0);
  });
}

async function setVolume(page, percent, muted) {
  await page.evaluate((p, m) => window.bangarotta.volume.set(p, m), percent, muted);
}

async function measure(session) {
  const {page} = await newPage(session);
  await page.evaluateOnNewDocument(tapAudio);
  await page.goto(gameUrl(session));
  await waitForFrames(page, 30);
  const state = await startTone(page);
  check(state === 'running', 'the audio runs: ' + state);
  check(JSON.stringify(await page.evaluate(() => window.bangarotta.volume.get())) ===
            '{"percent":100,"muted":false}',
        'a first visit is at full volume');

  const measured = {};
  for (const [percent, muted, expected] of [[100, false, 0.5], [50, false, 0.25], [0, false, 0],
                                             [100, true, 0], [50, true, 0]]) {
    await setVolume(page, percent, muted);
    const heard = await loudness(page);
    measured[percent + (muted ? ' muted' : '')] = heard;
    check(Math.abs(heard - expected) < 0.01,
          `at ${percent}${muted ? ', muted,' : ''} the speakers get ${heard.toFixed(4)}, ` +
              `expected ${expected}`);
  }
  console.log('measured: ' + JSON.stringify(measured));

  // Kept over a reload, muted: the page opens silent and unmutes to the volume it kept.
  await setVolume(page, 30, true);
  await navigation(page, () => page.reload());
  await waitForFrames(page, 30);
  check(JSON.stringify(await page.evaluate(() => window.bangarotta.volume.get())) ===
            '{"percent":30,"muted":true}',
        'the volume is kept over a reload');
  check(await startTone(page) === 'running', 'the audio runs again');
  check(await loudness(page) < 0.001, 'reloaded muted, the page is silent');
  await setVolume(page, 30, false);
  const unmuted = await loudness(page);
  check(Math.abs(unmuted - 0.15) < 0.01, 'unmuted, it plays at the 30 kept: ' + unmuted);
}

// Chromium alone, told to let the page's audio run without a gesture: what is measured is the
// gain, not the browser's wait for a click.
const site = siteFromArguments();
const engine = engineFromArguments();
if (engine !== 'chromium') {
  console.log('skipped: the volume is measured in Chromium');
  process.exit(kSkipped);
}
let session;
try {
  session = await openBrowser(site, {flags: ['--autoplay-policy=no-user-gesture-required']});
  await measure(session);
  console.log('volume in chromium: passed');
} catch (error) {
  console.error('volume in chromium: ' + (error && error.stack || error));
  process.exitCode = 1;
} finally {
  if (session) await session.close();
}
