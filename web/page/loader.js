// Downloads the game's script, wasm and data. The site keeps each of the three gzipped, so that
// any static server, one that compresses nothing included, sends few bytes; the browser's own
// DecompressionStream unpacks them as they come (unpacking.js): the script and the data in a
// worker of their own (unpacker.js), off the page's thread, and the wasm on it, where the browser
// compiles it as it streams in, on threads of its own. The loading line counts the bytes the page
// is handed against the sizes the server gives, the same in every engine.
//
// The first of the page's modules. The downloads start once the still of the title is on the
// screen: the page's first picture never waits behind the game's megabyte. The game runs on them
// only once game.js asks, after page.js knows no newer version of the site is to take over first
// (which reloads the page, files unused).
import {fetchFile, GameFilesError, unpackedBytes, unpackedStream} from './unpacking.js';

export {GameFilesError};

// The game's script, wasm and data, in the order game.js is handed them.
const kFiles = ['bangarotta.js.gz', 'bangarotta.wasm.gz', 'bangarotta.data.gz'];
const kScript = 0;
const kWasm = 1;
const kData = 2;
const kUnpacker = 'unpacker.js';
// A page the browser does not draw (a tab opened behind others) has no frames to wait for.
const kLongestPaintWaitMs = 200;

const loaded = kFiles.map(() => 0);
// Each file's size on the wire, null until the server has answered or where it gives none.
const totals = kFiles.map(() => null);
// Told of the bytes so far as they arrive (gameFiles).
let progress = null;

function showProgress() {
  if (!progress || totals.includes(null)) return;
  const sum = (values) => values.reduce((a, b) => a + b, 0);
  progress(sum(loaded), sum(totals));
}

function counter(index) {
  return (count) => {
    loaded[index] += count;
    showProgress();
  };
}

// The files' bytes, unpacked here: where no worker can start.
function unpackedHere(indices) {
  return Promise.all(indices.map(async (index) => {
    loaded[index] = 0;
    const {response, total} = await fetchFile(kFiles[index]);
    totals[index] = total;
    return unpackedBytes(response, counter(index));
  }));
}

// The files' bytes, unpacked by the worker (unpacker.js tells what it answers).
function unpackedByTheWorker(indices) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(kUnpacker, {type: 'module'});
    const bytes = new Map();
    worker.addEventListener('message', ({data}) => {
      const index = indices[data.index];
      if ('total' in data) {
        totals[index] = data.total;
      } else if ('loaded' in data) {
        loaded[index] = data.loaded;
      } else if (data.bytes) {
        bytes.set(index, data.bytes);
        if (bytes.size === indices.length) {
          worker.terminate();
          resolve(indices.map((i) => bytes.get(i)));
        }
        return;
      } else {
        worker.terminate();
        reject(data.error ? new GameFilesError(data.error.key, data.error.values)
                          : new Error(data.failure));
        return;
      }
      showProgress();
    });
    // A browser that cannot run the worker (one without module workers) unpacks here instead.
    worker.addEventListener('error', (event) => {
      event.preventDefault();
      worker.terminate();
      resolve(unpackedHere(indices));
    });
    worker.postMessage({files: indices.map((index) => kFiles[index])});
  });
}

// The wasm, compiled as it comes.
async function compiledWasm() {
  const {response, total} = await fetchFile(kFiles[kWasm]);
  totals[kWasm] = total;
  const stream = await unpackedStream(response, counter(kWasm));
  if (typeof WebAssembly.compileStreaming !== 'function') {
    return WebAssembly.compile(await new Response(stream).arrayBuffer());
  }
  return WebAssembly.compileStreaming(
      new Response(stream, {headers: {'Content-Type': 'application/wasm'}}));
}

async function downloaded() {
  const [[script, data], wasm] = await Promise.all([unpackedByTheWorker([kScript, kData]),
                                                   compiledWasm()]);
  const files = [];
  files[kScript] = script;
  files[kWasm] = wasm;
  files[kData] = data;
  return files;
}

// Once the still has loaded (or failed to) and is on the screen: the browser says when the page
// first showed something, which is the still (the page's words wait for its scripts); one that
// does not say has drawn it by the frame after next.
function stillShown() {
  const still = document.getElementById('still');
  const loaded = still.complete ? Promise.resolve() : new Promise((resolve) => {
    still.addEventListener('load', resolve, {once: true});
    still.addEventListener('error', resolve, {once: true});
  });
  return loaded.then(() => new Promise((resolve) => {
    setTimeout(resolve, kLongestPaintWaitMs);
    const paints = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes || [];
    if (!paints.includes('paint')) {
      requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 0)));
      return;
    }
    new PerformanceObserver((list, observer) => {
      if (list.getEntriesByName('first-contentful-paint').length === 0) return;
      observer.disconnect();
      resolve();
    }).observe({type: 'paint', buffered: true});
  }));
}

const unpackable = typeof DecompressionStream === 'function';
const files = unpackable ? stillShown().then(downloaded) : null;
// A failure waits for gameFiles too, to be said where the page shows it.
if (files) files.catch(() => {});

// The script's bytes, the compiled wasm module and the data's bytes, once all three are in;
// `onProgress(loaded, total)` is told of the bytes as they arrive, from now on.
export function gameFiles(onProgress) {
  if (!files) return Promise.reject(new GameFilesError('cannotUnpack'));
  progress = onProgress;
  showProgress();
  return files;
}

// Runs the game's script: emscripten's, which reads its settings from the global Module.
export function runScript(bytes) {
  const script = document.createElement('script');
  script.src = URL.createObjectURL(new Blob([bytes], {type: 'text/javascript'}));
  document.body.appendChild(script);
}
