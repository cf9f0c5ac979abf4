// The sound's buttons beside the page's others: − and + move the volume a step down or up, to
// the next multiple of 10 within 0 to 100, and unmute, as the desktop's - and + keys do
// (src/platform/sound_volume.cpp); Mute silences every sound at once and, pressed again, brings
// back the volume it kept. The state is shown between the buttons, "Volume 70" or "Muted".
// The game's platform keeps the volume in the page's storage; before the game listens, the
// buttons change the volume kept, which the game starts with.
import {setSoundVolume, soundVolume} from './game.js';
import {onLanguageChange, text} from './language.js';

const kStep = 10;
const kLoudest = 100;

const state = document.getElementById('volume-state');
const muteButton = document.getElementById('volume-mute');

function show() {
  const {percent, muted} = soundVolume();
  state.textContent = muted ? text('volumeMuted') : text('volumeLevel', {percent});
  muteButton.setAttribute('aria-pressed', String(muted));
}

// Sets the volume and shows it: the page's buttons, and the browser tests, set it here.
export function setVolume(percent, muted) {
  setSoundVolume(percent, muted);
  show();
}

export function louder({percent}) {
  return {percent: Math.min((Math.floor(percent / kStep) + 1) * kStep, kLoudest), muted: false};
}

export function quieter({percent}) {
  return {percent: Math.max(Math.ceil(percent / kStep) * kStep - kStep, 0), muted: false};
}

function change(next) {
  const {percent, muted} = next(soundVolume());
  setVolume(percent, muted);
}

document.getElementById('volume-down').addEventListener('click', () => change(quieter));
document.getElementById('volume-up').addEventListener('click', () => change(louder));
muteButton.addEventListener('click', () => change(({percent, muted}) => ({percent, muted: !muted})));
onLanguageChange(show);
show();
