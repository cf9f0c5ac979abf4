// The local server keeps one compressed answer per file and encoding, however many different
// Accept-Encoding headers ask for it, and a file changed on disk is served as it is now.

import assert from 'node:assert/strict';
import {request} from 'node:http';
import {mkdtempSync, rmSync, utimesSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';
import {serve} from '../serve.mjs';

const kRequests = 1000;
// Each header names an encoding the server uses, or none, among tokens no two requests share.
const kHeaders = [
  (i) => `br;q=0.${1 + (i % 9)}, x-token-${i}`,
  (i) => `gzip, x-token-${i}, deflate`,
  (i) => `identity, x-token-${i}`,
];
const kDecoders = {br: brotliDecompressSync, gzip: gunzipSync, undefined: (body) => body};

function get(base, path, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const url = new URL(base);
    const headers = {'accept-encoding': acceptEncoding};
    const req = request({host: url.hostname, port: url.port, path, headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        const decode = kDecoders[response.headers['content-encoding']];
        resolve({status: response.statusCode, body: decode(Buffer.concat(chunks)).toString()});
      });
    });
    req.on('error', reject);
    req.end();
  });
}

const site = mkdtempSync(join(tmpdir(), 'bangarotta-serve-cache-'));
const files = {'/game.js': 'console.log("version one");\n'.repeat(50),
               '/page.css': 'body { margin: 0; }\n'.repeat(50)};
for (const [path, text] of Object.entries(files)) writeFileSync(join(site, path), text);

const {url, close, cachedAnswers} = await serve(site, 0);
try {
  const paths = Object.keys(files);
  for (let i = 0; i < kRequests; ++i) {
    const path = paths[i % paths.length];
    const answer = await get(url, path, kHeaders[i % kHeaders.length](i));
    assert.equal(answer.status, 200, path);
    assert.equal(answer.body, files[path], path);
  }
  const answersKept = paths.length * kHeaders.length;
  assert.equal(cachedAnswers(), answersKept,
               `${kRequests} distinct headers: one answer per file and encoding`);

  // A rebuilt file: new bytes, and a file time the file system's granularity cannot hide.
  const rebuilt = 'console.log("version two");\n'.repeat(40);
  writeFileSync(join(site, 'game.js'), rebuilt);
  const later = new Date(Date.now() + 60_000);
  utimesSync(join(site, 'game.js'), later, later);
  assert.equal((await get(url, '/game.js', kHeaders[0](kRequests))).body, rebuilt);
  assert.equal(cachedAnswers(), answersKept - (kHeaders.length - 1),
               'the changed file\'s old answers in the other encodings are dropped');
  for (const header of kHeaders) {
    assert.equal((await get(url, '/game.js', header(kRequests))).body, rebuilt);
  }
  assert.equal(cachedAnswers(), answersKept, 'the old answers gave way to the new ones');
  console.log(`serve: ${kRequests} distinct Accept-Encoding headers kept ${answersKept} answers; ` +
              'a changed file was served as it is now');
} finally {
  await close();
  rmSync(site, {recursive: true, force: true});
}
