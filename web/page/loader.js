// Downloads the game's script, wasm and data. The site keeps each of the three gzipped, so that
// any static server, one that compresses nothing included, sends few bytes; the browser's own
// DecompressionStream unpacks them. The loading line counts the bytes the page is handed
// against the sizes the server gives, the same in every engine.
//
// The first of the page's modules: its fetches are handed what the page's preload links started
// while the page was parsed. The game runs on them only once game.js asks, after page.js knows
// no newer version of the site is to take over first (which reloads the page, files unused).

// The game's script, wasm and data, as the page's preload links name them, in that order: the
// fetches below are then always the ones the links started.
const kFiles = Array.from(document.querySelectorAll('link[rel="preload"][as="fetch"]'),
                          (link) => link.getAttribute('href'));

// Why the game's files cannot be had, for page.js to say in the page's words (texts.js): `key`
// names the text and `values` fills it in. A failure the browser itself reports (no network)
// comes as the browser's own error instead.
export class GameFilesError extends Error {
  constructor(key, values = {}) {
    super(key);
    this.key = key;
    this.values = values;
  }
}

const loaded = kFiles.map(() => 0);
const totals = kFiles.map(() => null);
// Told of the bytes so far as they arrive (gameFiles).
let progress = null;

function showProgress() {
  if (!progress || totals.includes(null)) return;
  const sum = (values) => values.reduce((a, b) => a + b, 0);
  progress(sum(loaded), sum(totals));
}

function joined(chunks, length) {
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// Some servers send a .gz file with its compression undone on the way (Content-Encoding): the
// bytes themselves tell whether they are still gzipped.
function unpacked(bytes) {
  if (bytes.length < 2 || bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes.buffer;
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Response(stream).arrayBuffer();
}

async function download(index) {
  const response = await fetch(kFiles[index]);
  if (!response.ok) {
    throw new GameFilesError('serverAnswered', {status: (response.status + ' ' +
                                                         response.statusText).trim(),
                                                file: response.url});
  }
  // A Content-Length counts the bytes on the wire; where the server compressed them on the way,
  // the page is handed more than that, so there is no total to show.
  const length = Number(response.headers.get('Content-Length'));
  const encoding = response.headers.get('Content-Encoding');
  totals[index] = length > 0 && (!encoding || encoding === 'identity') ? length : null;
  // Without a total there is no progress to show (the offline copy gives none): the file is
  // taken whole.
  if (totals[index] === null) return unpacked(new Uint8Array(await response.arrayBuffer()));
  const reader = response.body.getReader();
  const chunks = [];
  for (;;) {
    const part = await reader.read();
    if (part.done) return unpacked(joined(chunks, loaded[index]));
    chunks.push(part.value);
    loaded[index] += part.value.length;
    showProgress();
  }
}

const unpackable = typeof DecompressionStream === 'function';
const files = unpackable ? Promise.all(kFiles.map((name, index) => download(index))) : null;
// A failure waits for gameFiles too, to be said where the page shows it.
if (files) files.catch(() => {});

// The script's, the wasm's and the data's bytes, once all three are in; `onProgress(loaded,
// total)` is told of the bytes as they arrive, from now on.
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
