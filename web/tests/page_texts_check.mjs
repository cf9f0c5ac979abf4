// The page's words, without a browser: no English row of web/page/texts.js holds Japanese and
// every Japanese row is Japanese; index.html says nothing in words of its own outside its two
// sections of instructions (every other text comes from texts.js), and those two say the same
// things, item by item, each in its language; the manifests the build writes are each in one
// language; and numbers and plurals come out as English writes them.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {filledPage, manifestIn} from '../fill_page_texts.mjs';
import {kManifests, kTexts, textIn} from '../page/texts.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const page = fs.readFileSync(path.join(here, '../page/index.html'), 'utf8');
const manifest = JSON.parse(fs.readFileSync(path.join(here, '../page/manifest.json'), 'utf8'));

// Kana, kanji, CJK punctuation and full-width forms.
const kJapanese = /[\u3000-\u30ff\u3400-\u9fff\uf900-\ufaff\uff00-\uffef]/;
const kKanaOrKanji = /[\u3040-\u30ff\u3400-\u9fff]/;

function lines(value) {
  return typeof value === 'string' ? [value] : [value.one, value.other];
}

const failures = [];
function expect(condition, what) {
  if (!condition) failures.push(what);
}

for (const [key, row] of Object.entries(kTexts)) {
  assert.ok(row.ja !== undefined && row.en !== undefined, `${key} has both languages`);
  for (const line of lines(row.en)) {
    expect(!kJapanese.test(line), `the English of ${key} holds Japanese: ${line}`);
  }
  expect(kKanaOrKanji.test(row.ja) || row.ja === row.en, `the Japanese of ${key} is not Japanese: ${row.ja}`);
}

// Outside the instructions, the page's words are texts.js's: what is left of index.html once its
// scripts, comments, the instructions, the language switch's own names (each in its language)
// and every tag are taken out holds no letter.
const bare = page.replace(/<script\b[\s\S]*?<\/script>/g, '')
                 .replace(/<!--[\s\S]*?-->/g, '')
                 .replace(/<section id="help(-en)?"[\s\S]*?<\/section>/g, '')
                 .replace(/<button[^>]*\bdata-lang="\w+"[^>]*>[^<]*<\/button>/g, '')
                 .replace(/<[^>]*>/g, '');
expect(!/\p{L}/u.test(bare), `index.html holds words of its own: ${bare.replace(/\s+/g, ' ').trim()}`);
// Every text the page names is in texts.js (the build refuses the page otherwise).
assert.doesNotThrow(() => filledPage(page));

function items(id) {
  const section = new RegExp(`<section id="${id}" lang="(\\w+)">([\\s\\S]*?)</section>`).exec(page);
  assert.ok(section, `index.html has its section ${id}`);
  const found = [...section[2].matchAll(/<(h2|li)\b([^>]*)>([\s\S]*?)<\/\1>/g)].map((m) => ({
    kind: m[1] + (/class="([^"]*)"/.exec(m[2]) || ['', ''])[1],
    text: m[3].replace(/<[^>]*>/g, '').replace(/\s+/g, ' ').trim(),
  }));
  return {lang: section[1], found};
}
const japanese = items('help');
const english = items('help-en');
expect(japanese.lang === 'ja' && english.lang === 'en', 'the instructions name their languages');
expect(JSON.stringify(japanese.found.map((i) => i.kind)) ===
           JSON.stringify(english.found.map((i) => i.kind)),
       'the two sections of instructions say the same things, item by item, for the same hands: ' +
           japanese.found.map((i) => i.kind) + ' against ' + english.found.map((i) => i.kind));
for (const item of japanese.found) expect(kKanaOrKanji.test(item.text), `Japanese instructions: ${item.text}`);
for (const item of english.found) expect(!kJapanese.test(item.text), `English instructions: ${item.text}`);
// Both tell how the sound's buttons work, in the words the buttons carry.
expect(japanese.found.some((i) => i.text.includes(`「${kTexts.volumeMute.ja}」`)) &&
           english.found.some((i) => i.text.includes(kTexts.volumeMute.en)),
       'the instructions say how to use the volume buttons');

for (const language of Object.keys(kManifests)) {
  const written = manifestIn(language, manifest);
  expect(written.lang === language && written.name === kTexts.gameName[language] &&
             written.short_name === kTexts.gameName[language] &&
             written.description === kTexts.description[language] &&
             written.start_url === manifest.start_url,
         `the manifest in ${language}: ${JSON.stringify(written)}`);
}
expect(!kJapanese.test(JSON.stringify(manifestIn('en', manifest))), 'the English manifest holds no Japanese');

for (const [key, language, values, expected] of [
  ['homeRuns', 'en', {count: 0}, '0 home runs'],
  ['homeRuns', 'en', {count: 1}, '1 home run'],
  ['homeRuns', 'en', {count: 2}, '2 home runs'],
  ['homeRuns', 'ja', {count: 1}, 'ホームラン 1 本'],
  ['notProgress', 'en', {name: 'big.dat', size: 1234567}, 'big.dat is not a progress file (1,234,567 bytes).'],
  ['notProgress', 'ja', {name: 'big.dat', size: 1234567}, 'big.dat は進行状況ファイルではありません (1234567 バイト)。'],
  ['loadingBytes', 'en', {loaded: 1.5, total: 12.3}, 'Loading… 1.5 / 12.3 MB'],
  ['volumeLevel', 'en', {percent: 70}, 'Volume 70'],
  // A text of its own, said when the line is.
  ['watchRefused', 'ja', {reason: () => textIn('ja', 'linkDamaged')}, 'このリプレイは再生できません: リンクが壊れています'],
  // A value goes in as it stands, never as a pattern of its own.
  ['notProgress', 'en', {name: '$&{size}', size: 70000}, '$&{size} is not a progress file (70,000 bytes).'],
]) {
  const said = textIn(language, key, values);
  expect(said === expected, `${key} in ${language} with ${JSON.stringify(values)}: ${said}`);
}

if (failures.length > 0) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log(`page texts: ${Object.keys(kTexts).length} rows and index.html checked`);
