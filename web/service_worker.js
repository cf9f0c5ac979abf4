// The offline copy of the site. web/stamp_site.mjs writes this file into the built site as sw.js,
// after a first line that gives kSite: the site's version and every file's SHA-256 (a .gz
// file's unpacked bytes' as well, for a server that unpacks it on the way).
//
// A version is cached whole, each file checked against its digest, before it may serve a page;
// it then serves only its own files, so a page never gets an old script with new data. A new
// version waits while an older one serves, and the page lets it take over when the game next
// starts. The player's progress lives in the page's storage, which no version touches.

const kScopePath = new URL('./', self.location.href).pathname;
// Copies of the site under different paths of one origin share its caches: each names its own
// by its folder as well as its version, and clears away only its own older versions.
const kCachePrefix = `bangarotta ${kScopePath} `;
const kCache = kCachePrefix + kSite.version;

// The site's file a request asks for, or null for anything else.
function siteFile(url) {
  const address = new URL(url);
  if (address.origin !== self.location.origin || !address.pathname.startsWith(kScopePath)) {
    return null;
  }
  let path;
  try {
    path = decodeURIComponent(address.pathname.slice(kScopePath.length));
  } catch {
    return null;
  }
  if (path === '' || path.endsWith('/')) path += 'index.html';
  return Object.prototype.hasOwnProperty.call(kSite.files, path) ? path : null;
}

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The file as this version has it. The browser's own cache is tried first (the page has just
// loaded most of the files); a file that differs from this version's is asked of the server
// again, and a server that still sends another one has changed under us: the install fails and
// is tried again on a later visit.
async function fetchChecked(path) {
  for (const cache of ['default', 'reload']) {
    const response = await fetch(new Request(path, {cache}));
    if (!response.ok) throw new Error(`${path}: the server answered ${response.status}`);
    const body = await bytesToKeep(path, await response.arrayBuffer());
    if (body !== null) {
      const type = response.headers.get('Content-Type');
      return new Response(body, {headers: type ? {'Content-Type': type} : {}});
    }
  }
  throw new Error(`${path} is not the file of version ${kSite.version}`);
}

// The bytes the offline copy keeps of a file the server sent, or null when they are not this
// version's. A .gz file is kept unpacked (the page takes either form): unpacking it here, once,
// spares the page doing it on its own thread at every later start.
async function bytesToKeep(path, body) {
  const [packedDigest, unpackedDigest] = kSite.files[path];
  const digest = await sha256(body);
  if (unpackedDigest !== undefined && digest === unpackedDigest) return body;
  if (digest !== packedDigest) return null;
  if (unpackedDigest === undefined) return body;
  const stream = new Blob([body]).stream().pipeThrough(new DecompressionStream('gzip'));
  const unpacked = await new Response(stream).arrayBuffer();
  return (await sha256(unpacked)) === unpackedDigest ? unpacked : null;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    // Files kept by an install that failed part way are not fetched again.
    const kept = new Set((await cache.keys()).map((request) => siteFile(request.url)));
    for (const path of Object.keys(kSite.files)) {
      if (!kept.has(path)) await cache.put(path, await fetchChecked(path));
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kCachePrefix) && name !== kCache) await caches.delete(name);
    }
  })());
});

// The page asks for this as the game starts, never while it plays.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const path = siteFile(event.request.url);
  if (path === null) return;
  event.respondWith((async () => {
    const cached = await (await caches.open(kCache)).match(path);
    return cached || fetch(event.request);
  })());
});
