// The page's language rule as a table: the browser's preferred languages walked as the desktop
// walks LANGUAGE (the first Japanese or English entry decides, none gives English), the switch's
// choice kept in this browser over them, and the address's ?lang= over everything.
import {chooseLanguage} from '../page/language_rule.js';

const kCases = [
  // The browser's preferred languages alone, as a first visit has them.
  {preferred: ['ja-JP', 'ja'], expect: 'ja'},
  {preferred: ['ja'], expect: 'ja'},
  {preferred: ['JA-jp'], expect: 'ja'},
  {preferred: ['en-US', 'en'], expect: 'en'},
  {preferred: ['en-GB', 'ja'], expect: 'en'},
  {preferred: ['de-DE', 'ja'], expect: 'ja'},
  {preferred: ['fr-FR', 'de', 'en-US', 'ja'], expect: 'en'},
  {preferred: ['zh-CN', 'ko', 'ja-JP'], expect: 'ja'},
  {preferred: ['de-DE', 'fr'], expect: 'en'},
  // Javanese and Jamaican English-based creole are neither.
  {preferred: ['jv', 'jam'], expect: 'en'},
  {preferred: ['jv-ID', 'ja'], expect: 'ja'},
  {preferred: [], expect: 'en'},
  {preferred: undefined, expect: 'en'},
  {preferred: [''], expect: 'en'},
  // The switch's choice, kept, over the browser's.
  {preferred: ['ja-JP'], kept: 'en', expect: 'en'},
  {preferred: ['en-US'], kept: 'ja', expect: 'ja'},
  {preferred: ['de-DE', 'ja'], kept: 'en', expect: 'en'},
  // Something else kept under the key is no choice.
  {preferred: ['ja-JP'], kept: 'de', expect: 'ja'},
  {preferred: ['ja-JP'], kept: 'EN', expect: 'ja'},
  // The address over both.
  {preferred: ['ja-JP'], kept: 'ja', asked: 'en', expect: 'en'},
  {preferred: ['en-US'], kept: 'en', asked: 'ja', expect: 'ja'},
  {preferred: ['en-US'], asked: 'ja', expect: 'ja'},
  // An address naming another language is none.
  {preferred: ['ja-JP'], kept: 'en', asked: 'fr', expect: 'en'},
  {preferred: ['de-DE', 'ja'], asked: '', expect: 'ja'},
];

let failed = 0;
for (const c of kCases) {
  const chosen = chooseLanguage({asked: c.asked ?? null, kept: c.kept ?? null, preferred: c.preferred});
  if (chosen !== c.expect) {
    ++failed;
    console.error(`${JSON.stringify(c)}: chose ${chosen}`);
  }
}
if (failed > 0) process.exit(1);
console.log(`language rule: ${kCases.length} cases as expected`);
