// The sound's volume in the page: every sound plays through one gain, which the page's sound
// buttons set through the page's setSoundVolume(percent, muted), measured here at 0, 50 and 100 and
// muted from the samples that reach the speakers; a mute silences a sound already playing at
// once, and the volume is kept over a reload. A steady tone stands in for the game's sounds:
// it enters the gain the game's voices play into, ahead of the same speakers. Then the page's
// own buttons, clicked, pressed from the keyboard and tapped on a phone: − and + in steps of 10
// within 0 to 100, Mute, each measured and each showing the volume as it stands.
import {check, engineFromArguments, gameUrl, kSkipped, navigation, newPage, openBrowser,
        siteFromArguments, waitForFrames} from './browser.mjs';
import {emulatePhone, kPhoneSideways, kPhoneUpright} from './phone.mjs';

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

// What the page's volume buttons show: the state between them and whether Mute is pressed in.
async function shown(page) {
  return page.evaluate(() => ({
    state: document.getElementById('volume-state').textContent,
    muted: document.getElementById('volume-mute').getAttribute('aria-pressed'),
  }));
}

async function expectHeard(page, percent, muted, what) {
  const heard = await loudness(page);
  const expected = muted ? 0 : 0.5 * percent / 100;
  const got = await page.evaluate(() => window.bangarotta.volume.get());
  const said = await shown(page);
  const saying = muted ? 'Muted' : `Volume ${percent}`;
  check(Math.abs(heard - expected) < 0.01 && got.percent === percent && got.muted === muted &&
        said.state === saying && said.muted === String(muted),
        `${what}: ${saying}, the speakers get ${heard.toFixed(4)} (expected ${expected}), ` +
        `the page shows ${JSON.stringify(said)}`);
}

async function press(page, id, times = 1) {
  for (let i = 0; i < times; ++i) await page.click('#' + id);
}

// The page's buttons, clicked and pressed from the keyboard, on a page playing at full volume.
async function buttons(page) {
  await setVolume(page, 100, false);
  await expectHeard(page, 100, false, 'at the start');
  await press(page, 'volume-down');
  await expectHeard(page, 90, false, '− once');
  await press(page, 'volume-down', 4);
  await expectHeard(page, 50, false, '− four times more');
  await press(page, 'volume-mute');
  await expectHeard(page, 50, true, 'Mute, which silences at once');
  await press(page, 'volume-mute');
  await expectHeard(page, 50, false, 'Mute again, the volume kept comes back');
  await press(page, 'volume-mute');
  await press(page, 'volume-up');
  await expectHeard(page, 60, false, '+ while muted, which unmutes a step up');
  await press(page, 'volume-up', 6);
  await expectHeard(page, 100, false, '+ six times, no louder than 100');
  await press(page, 'volume-down', 11);
  await expectHeard(page, 0, false, '− eleven times, no quieter than 0');
  // Between the steps, a volume kept from elsewhere goes to the next step of 10.
  await setVolume(page, 75, false);
  await press(page, 'volume-down');
  await expectHeard(page, 70, false, '− from 75');
  await press(page, 'volume-up');
  await expectHeard(page, 80, false, '+ from 70');
  // From the keyboard: Tab reaches the buttons, Space and Enter press them.
  await page.focus('#volume-up');
  await page.keyboard.press('Space');
  await expectHeard(page, 90, false, '+ by Space');
  await page.focus('#volume-mute');
  await page.keyboard.press('Enter');
  await expectHeard(page, 90, true, 'Mute by Enter');
  const names = await page.evaluate(() => ['volume', 'volume-down', 'volume-up'].map(
      (id) => document.getElementById(id).getAttribute('aria-label')));
  check(JSON.stringify(names) === '["Volume","Volume down","Volume up"]',
        'the group and the − and + buttons are named for a screen reader: ' + names.join(', '));
}

// A finger's tap on a phone held either way, on a page that kept the volume muted at 90.
async function tapped(session, size) {
  const {page} = await newPage(session);
  await emulatePhone(page, size);
  await page.evaluateOnNewDocument(tapAudio);
  await page.goto(gameUrl(session, '?lang=en'));
  await waitForFrames(page, 30);
  check(await startTone(page) === 'running', 'the phone\'s audio runs');
  await expectHeard(page, 90, true, `on a phone ${size.width} x ${size.height}, as kept`);
  for (const [id, percent, muted] of [['volume-mute', 90, false], ['volume-down', 80, false]]) {
    const box = await (await page.$('#' + id)).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await expectHeard(page, percent, muted, `a tap on ${id} on a phone ${size.width} x ${size.height}`);
  }
  await setVolume(page, 90, true);
  await page.close();
}

async function measure(session) {
  const {page} = await newPage(session);
  await page.evaluateOnNewDocument(tapAudio);
  await page.goto(gameUrl(session, '?lang=en'));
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

  await buttons(page);
  // Reloaded muted, the page says so before a sound plays.
  await navigation(page, () => page.reload());
  await waitForFrames(page, 30);
  check(JSON.stringify(await shown(page)) === '{"state":"Muted","muted":"true"}',
        'reloaded, the buttons show the volume kept: ' + JSON.stringify(await shown(page)));
  await page.close();
  for (const size of [kPhoneSideways, kPhoneUpright]) await tapped(session, size);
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
