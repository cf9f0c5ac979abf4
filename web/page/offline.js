// The offline copy of the site, kept by sw.js (web/service_worker.js): registered once the game
// is ready to show its title, so that the copy's downloads do not slow the first visit; a new
// version waiting takes over before the game starts, never during a derby.
import {saying} from './changes.js';

// What the copy has done, for the browser tests and the benchmarks (page.js hands it to them).
export const site = {offline: false, updateReady: false};

const kSiteWorker = 'sw.js';
// Long enough for a worker busy with another page; after it the game starts as it is.
const kTakeOverWaitMs = 3000;
const workersAllowed = 'serviceWorker' in navigator && window.isSecureContext;
let started = false;
let registering = false;

function updateReady() {
  if (site.updateReady) return;
  site.updateReady = true;
  saying('updateReady');
}

function watch(registration) {
  const workers = navigator.serviceWorker;
  if (registration.waiting && workers.controller) updateReady();
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    if (!worker) return;
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed' && workers.controller) updateReady();
    });
  });
  workers.ready.then(() => {
    site.offline = true;
    if (!workers.controller) saying('keptOffline');
  });
}

// Calls `start` once: at once, or after a version that finished downloading while an older one
// ran has taken over (which reloads the page): never an old script with new data.
export function startWhenCurrent(start) {
  const once = () => {
    if (started) return;
    started = true;
    start();
  };
  if (!workersAllowed) {
    once();
    return;
  }
  const workers = navigator.serviceWorker;
  workers.getRegistration().then((registration) => {
    if (!registration || !registration.waiting || !workers.controller) {
      once();
      return;
    }
    workers.addEventListener('controllerchange', () => window.location.reload());
    registration.waiting.postMessage('take-over');
    setTimeout(once, kTakeOverWaitMs);
  }, once);
}

export function keepOffline() {
  if (!workersAllowed || registering) return;
  registering = true;
  navigator.serviceWorker.register(kSiteWorker).then(watch, (error) => {
    saying('notKeptOffline', {reason: error.message});
  });
}
