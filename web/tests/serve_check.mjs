// The local server answers the site's files with their types and compression, and nothing
// outside the site's folder however the path is spelled, nor anything reached through a link.

import assert from 'node:assert/strict';
import {request} from 'node:http';
import {mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';
import {serve} from '../serve.mjs';

const top = mkdtempSync(join(tmpdir(), 'bangarotta-serve-'));
const site = join(top, 'site');
mkdirSync(join(site, 'sub'), {recursive: true});
writeFileSync(join(site, 'index.html'), '<!doctype html><title>バンガロッタ</title>');
writeFileSync(join(site, 'page.html'), '<html><head><title>t</title></head></html>');
const wasm = Buffer.alloc(5000, 7);
writeFileSync(join(site, 'sub', 'game.wasm'), wasm);
writeFileSync(join(top, 'secret.txt'), 'not for the web');
writeFileSync(join(top, 'site-other.txt'), 'a neighbour whose name starts like the site');
// Links out of the folder, to a file and to a folder, by absolute and relative paths; and one
// inside it, refused all the same.
symlinkSync(join(top, 'secret.txt'), join(site, 'hostname'));
symlinkSync('../../secret.txt', join(site, 'sub', 'notes.txt'));
symlinkSync(top, join(site, 'outside'));
symlinkSync('index.html', join(site, 'alias.html'));
symlinkSync('sub', join(site, 'sub-alias'));
// The folder served may itself be reached through a link.
symlinkSync(site, join(top, 'site-link'));

function get(base, path, acceptEncoding = '', ifNoneMatch = '') {
  return new Promise((resolve, reject) => {
    const url = new URL(base);
    const headers = acceptEncoding ? {'accept-encoding': acceptEncoding} : {};
    if (ifNoneMatch) headers['if-none-match'] = ifNoneMatch;
    const req = request({host: url.hostname, port: url.port, path, headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers,
        body: Buffer.concat(chunks)}));
    });
    req.on('error', reject);
    req.end();
  });
}

const {url, close} = await serve(site, 0);
try {
  assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/$/);

  const index = await get(url, '/');
  assert.equal(index.status, 200);
  assert.equal(index.headers['content-type'], 'text/html; charset=utf-8');
  assert.match(index.body.toString(), /バンガロッタ/);

  const plain = await get(url, '/sub/game.wasm');
  assert.equal(plain.headers['content-type'], 'application/wasm');
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.deepEqual(plain.body, wasm);
  const brotli = await get(url, '/sub/game.wasm', 'gzip, deflate, br');
  assert.equal(brotli.headers['content-encoding'], 'br');
  assert.deepEqual(brotliDecompressSync(brotli.body), wasm);
  // A return visit: the browser's copy still holds, and nothing but headers crosses.
  assert.ok(brotli.headers.etag);
  const again = await get(url, '/sub/game.wasm', 'gzip, deflate, br', brotli.headers.etag);
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  assert.notEqual(plain.headers.etag, brotli.headers.etag);
  const gzip = await get(url, '/sub/game.wasm', 'gzip');
  assert.equal(gzip.headers['content-encoding'], 'gzip');
  assert.deepEqual(gunzipSync(gzip.body), wasm);

  for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/sub/..%2f..%2fsecret.txt',
    '/..%5csecret.txt', '/../site-other.txt', '/%00index.html', '/%zz', '/nothing.js', '/sub',
    '/hostname', '/sub/notes.txt', '/outside/secret.txt', '/outside/site/index.html',
    '/alias.html', '/sub-alias/game.wasm', '/%68ostname']) {
    const answer = await get(url, path);
    assert.equal(answer.status, 404, path);
    assert.doesNotMatch(answer.body.toString(), /not for the web|neighbour/, path);
  }
  const linked = await serve(join(top, 'site-link'), 0);
  try {
    assert.deepEqual((await get(linked.url, '/sub/game.wasm')).body, wasm);
    assert.equal((await get(linked.url, '/hostname')).status, 404);
  } finally {
    await linked.close();
  }
  // The tests' prelude runs first in HTML pages, and nowhere else.
  const prelude = await serve(site, 0, {prelude: () => 'window.early = 1;'});
  try {
    const page = await get(prelude.url, '/page.html');
    assert.equal(page.body.toString(),
                 '<html><head><script>window.early = 1;</script><title>t</title></head></html>');
    assert.deepEqual((await get(prelude.url, '/sub/game.wasm')).body, wasm);
  } finally {
    await prelude.close();
  }
  console.log('serve: types, compression, return visits and the site folder\'s bounds hold, ' +
              'links refused');
} finally {
  await close();
  rmSync(top, {recursive: true, force: true});
}
