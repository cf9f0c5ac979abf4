// Writes the built site's service worker, sw.js: web/service_worker.js after a first line that
// names the site's version and every file's SHA-256 (for a .gz file, its unpacked bytes' too). Any change to any file makes a new version.
//
//   node web/stamp_site.mjs SITE_DIR
import {createHash} from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {gunzipSync} from 'node:zlib';
import {fileURLToPath} from 'node:url';

const kWorkerName = 'sw.js';
const kTemplate = path.join(path.dirname(fileURLToPath(import.meta.url)), 'service_worker.js');
// Short enough for a cache's name, long enough that two versions never share one.
const kVersionLength = 16;

function filesUnder(root, folder = '') {
  const found = [];
  for (const entry of fs.readdirSync(path.join(root, folder), {withFileTypes: true})) {
    const relative = folder === '' ? entry.name : folder + '/' + entry.name;
    if (entry.isDirectory()) {
      found.push(...filesUnder(root, relative));
    } else if (entry.isFile() && relative !== kWorkerName) {
      found.push(relative);
    }
  }
  return found;
}

export function stampSite(site) {
  const files = {};
  for (const relative of filesUnder(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, relative));
    const digest = (data) => createHash('sha256').update(data).digest('hex');
    // A server may send a .gz file with its compression undone on the way (Content-Encoding):
    // either form is this version's file.
    files[relative] = relative.endsWith('.gz') ? [digest(bytes), digest(gunzipSync(bytes))]
                                               : [digest(bytes)];
  }
  const version = createHash('sha256')
      .update(Object.entries(files).map(([name, digests]) => name + ' ' + digests.join(' ') + '\n').join(''))
      .digest('hex')
      .slice(0, kVersionLength);
  const head = "'use strict';\nconst kSite = " + JSON.stringify({version, files}) + ';\n';
  fs.writeFileSync(path.join(site, kWorkerName), head + fs.readFileSync(kTemplate, 'utf8'));
  return version;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const site = process.argv[2];
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error('usage: node web/stamp_site.mjs SITE_DIR (with index.html)');
    process.exit(2);
  }
  console.log('web/stamp_site: version ' + stampSite(site));
}
