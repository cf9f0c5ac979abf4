// Writes the texts the page names into the built site, from web/page/texts.js: into index.html,
// each element's data-text as its content, its data-label as its aria-label and its data-content
// as its content attribute, in both languages at once; that is what the page shows before its
// modules have run (a first visit on a slow line) and wherever they never run; language.js then
// shows the chosen language. And the web app's manifest in each language (texts.js's
// kManifests), from the site's manifest.json, which holds all but the texts.
//
//   node web/fill_page_texts.mjs SITE_DIR
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {bothLanguages, kManifests, kTexts, textIn} from './page/texts.js';

function escaped(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
      .replace(/"/g, '&quot;');
}

function known(key) {
  if (!Object.hasOwn(kTexts, key)) {
    throw new Error(`index.html names a text texts.js lacks: ${key}`);
  }
  return escaped(bothLanguages(key));
}

// The page with every named text filled in. An element that names a text holds nothing else.
export function filledPage(html) {
  let filled = 0;
  const withTexts = html.replace(/(<(\w+)\b[^>]*\bdata-text="(\w+)"[^>]*>)([^<]*)(<\/\2>)/g,
                                 (whole, open, tag, key, inside, close) => {
    if (inside.trim() !== '') throw new Error(`index.html holds a text of its own: ${whole}`);
    ++filled;
    return open + known(key) + close;
  });
  if (filled !== (html.match(/\bdata-text="/g) || []).length) {
    throw new Error('index.html names a text on an element that holds other elements');
  }
  return withTexts
      .replace(/\bdata-label="(\w+)"/g, (whole, key) => `${whole} aria-label="${known(key)}"`)
      .replace(/\bdata-content="(\w+)"/g, (whole, key) => `${whole} content="${known(key)}"`);
}

// The manifest in `language`: its texts first, then everything else as manifest.json has it.
export function manifestIn(language, manifest) {
  const name = textIn(language, 'gameName');
  return {name, short_name: name, description: textIn(language, 'description'), lang: language,
          ...manifest};
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const site = process.argv[2] || '';
  const page = path.join(site, 'index.html');
  const manifest = path.join(site, kManifests.ja);
  if (!process.argv[2] || !fs.existsSync(page) || !fs.existsSync(manifest)) {
    console.error('usage: node web/fill_page_texts.mjs SITE_DIR (with index.html and manifest.json)');
    process.exit(2);
  }
  fs.writeFileSync(page, filledPage(fs.readFileSync(page, 'utf8')));
  const template = JSON.parse(fs.readFileSync(manifest, 'utf8'));
  for (const [language, file] of Object.entries(kManifests)) {
    fs.writeFileSync(path.join(site, file),
                     JSON.stringify(manifestIn(language, template), null, 2) + '\n');
  }
}
