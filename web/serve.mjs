// A small static server for the built site, on 127.0.0.1 only: `./run --web` plays through it
// and the browser tests load the page from it. No packages: node's own http, fs and zlib.
//
//   import {serve} from './serve.mjs';
//   const {url, close} = await serve(siteDir, port);   // port 0: any free port
//
//   node web/serve.mjs <dir> [port]                    // prints the address, serves until killed

import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {constants as fsConstants} from 'node:fs';
import {open, realpath, stat} from 'node:fs/promises';
import {extname, resolve, sep} from 'node:path';
import {brotliCompressSync, gzipSync, constants as zlib} from 'node:zlib';
import {fileURLToPath} from 'node:url';

const kHost = '127.0.0.1';

export const kMimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.wasm': 'application/wasm',
  '.gz': 'application/gzip',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.bmp': 'image/bmp',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
  '.wav': 'audio/wav',
  '.ttf': 'font/ttf',
  '.woff2': 'font/woff2',
};

// Already compressed formats gain nothing from a second pass.
const kStoredAsIs = new Set(['.png', '.woff2', '.ico', '.gz']);
// Every encoding this server answers in; null is the bytes as they are.
const kEncodings = ['br', 'gzip', null];

// The encoding a server answers `file` in when the browser accepts `acceptEncoding`: brotli
// before gzip, as web servers and CDNs prefer it; null sends the bytes as they are.
export function encodingFor(file, acceptEncoding = '') {
  if (kStoredAsIs.has(extname(file).toLowerCase())) {
    return null;
  }
  const accepted = acceptEncoding.split(',').map((part) => part.trim().split(';')[0]);
  if (accepted.includes('br')) return 'br';
  if (accepted.includes('gzip')) return 'gzip';
  return null;
}

function encode(body, encoding) {
  if (encoding === 'br') {
    const params = {
      [zlib.BROTLI_PARAM_QUALITY]: 9,
      [zlib.BROTLI_PARAM_SIZE_HINT]: body.length,
    };
    return brotliCompressSync(body, {params});
  }
  return encoding === 'gzip' ? gzipSync(body, {level: 9}) : body;
}

// What a server answers for `file` when the browser accepts `acceptEncoding`. Shared with the
// download benchmark, so it measures the bytes this server sends.
export function encodeFor(file, body, acceptEncoding = '') {
  const encoding = encodingFor(file, acceptEncoding);
  return {encoding, body: encode(body, encoding)};
}

function hash(text) {
  return createHash('sha256').update(text).digest('hex').slice(0, 12);
}

// The file under `root` that `urlPath` names, or null when it would lie outside it.
export function resolveInside(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (path.includes('\0')) {
    return null;
  }
  if (path.endsWith('/')) {
    path += 'index.html';
  }
  const file = resolve(root, '.' + (path.startsWith('/') ? path : '/' + path));
  return file.startsWith(root + sep) ? file : null;
}

// A file is opened without waiting on a pipe or following a link at its own name.
const kOpenFlags = fsConstants.O_RDONLY | fsConstants.O_NOFOLLOW | fsConstants.O_NONBLOCK;

// The plain file `urlPath` names under `root` (a real path), opened with what fstat says of it,
// or null when there is none. A link anywhere on the way is refused, wherever it leads: it could
// lead anywhere on the machine, and the site's build makes none.
async function openSiteFile(root, urlPath) {
  const file = resolveInside(root, urlPath);
  if (!file || (await realpath(file).catch(() => null)) !== file) {
    return null;
  }
  const handle = await open(file, kOpenFlags).catch(() => null);
  if (!handle) {
    return null;
  }
  const info = await handle.stat().catch(() => null);
  if (!info || !info.isFile()) {
    await handle.close();
    return null;
  }
  return {file, handle, info};
}

// `prelude`, for the browser tests: a function giving script text that every HTML page served
// runs before its own scripts (classic WebDriver has no other way to run one that early).
// Answers the address, `close`, and `cachedAnswers`: how many compressed answers it keeps.
export async function serve(siteDir, port = 0, {prelude = null} = {}) {
  const root = await realpath(resolve(siteDir));
  // Compressing a big file on every request would dominate the tests' page loads. One answer is
  // kept per file and encoding, whatever Accept-Encoding header chose it. A file changed on disk
  // since drops all its answers, and the one asked for is made afresh.
  const cache = new Map();
  const cacheKey = (file, encoding) => `${file}\0${encoding}`;

  async function answer(request, response) {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, {Allow: 'GET, HEAD'}).end();
      return;
    }
    const found = await openSiteFile(root, request.url);
    if (!found) {
      response.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'}).end('not found\n');
      return;
    }
    try {
      await answerFile(request, response, found);
    } finally {
      await found.handle.close();
    }
  }

  async function answerFile(request, response, {file, handle, info}) {
    const encoding = encodingFor(file, String(request.headers['accept-encoding'] || ''));
    const script = prelude && extname(file).toLowerCase() === '.html' ? prelude() : '';
    const current = (answer) =>
      answer && answer.mtimeMs === info.mtimeMs && answer.size === info.size;
    let kept = script ? null : cache.get(cacheKey(file, encoding));
    if (!current(kept)) {
      let body = await handle.readFile();
      if (script) {
        body = Buffer.from(body.toString().replace(/<head>/i, `<head><script>${script}</script>`));
      }
      kept = {mtimeMs: info.mtimeMs, size: info.size, body: encode(body, encoding)};
      if (!script) {
        for (const other of kEncodings) {
          if (!current(cache.get(cacheKey(file, other)))) cache.delete(cacheKey(file, other));
        }
        cache.set(cacheKey(file, encoding), kept);
      }
    }
    // The browser keeps what it was sent and asks each time whether it still holds: a return
    // visit costs a few headers per file, and a rebuilt file is never served stale.
    const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}` +
                `${encoding ? '-' + encoding : ''}${script ? '-' + hash(script) : ''}"`;
    const headers = {
      'Content-Type': kMimeTypes[extname(file).toLowerCase()] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: tag,
      'X-Content-Type-Options': 'nosniff',
      Vary: 'Accept-Encoding',
    };
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = kept.body.length;
    if (encoding) {
      headers['Content-Encoding'] = encoding;
    }
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : kept.body);
  }

  const server = createServer((request, response) => {
    answer(request, response).catch((error) => {
      if (!response.headersSent) {
        response.writeHead(500, {'Content-Type': 'text/plain; charset=utf-8'});
      }
      response.end(`server error: ${error.message}\n`);
    });
  });
  await new Promise((resolveListen, rejectListen) => {
    server.once('error', rejectListen);
    server.listen(port, kHost, resolveListen);
  });
  const url = `http://${kHost}:${server.address().port}/`;
  const close = () =>
    new Promise((resolveClose) => {
      server.closeAllConnections();
      server.close(() => resolveClose());
    });
  return {url, close, cachedAnswers: () => cache.size};
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir, portText = '0'] = process.argv.slice(2);
  const port = Number(portText);
  if (!dir || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node web/serve.mjs <dir> [port]');
    process.exit(2);
  }
  const info = await stat(dir).catch(() => null);
  if (!info || !info.isDirectory()) {
    console.error(`serve: ${dir} is not a folder`);
    process.exit(2);
  }
  const {url} = await serve(dir, port);
  console.log(`Serving ${resolve(dir)} at ${url} (Ctrl+C stops it)`);
}
