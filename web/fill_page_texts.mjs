// Writes the texts index.html names into the built site's copy of it, from web/page/texts.js:
// each element's data-text as its content and its data-label as its aria-label, in both
// languages at once. That is what the page shows before its modules have run (a first visit on
// a slow line) and wherever they never run; language.js then shows the chosen language.
//
//   node web/fill_page_texts.mjs SITE_DIR
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {bothLanguages, kTexts} from './page/texts.js';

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
  return withTexts.replace(/\bdata-label="(\w+)"/g,
                           (whole, key) => `${whole} aria-label="${known(key)}"`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const page = path.join(process.argv[2] || '', 'index.html');
  if (!process.argv[2] || !fs.existsSync(page)) {
    console.error('usage: node web/fill_page_texts.mjs SITE_DIR (with index.html)');
    process.exit(2);
  }
  fs.writeFileSync(page, filledPage(fs.readFileSync(page, 'utf8')));
}
