// Which language the page speaks, by the same rule as the desktop game's (src/platform/
// language_choice.cpp): the address's ?lang=ja|en decides for that visit; then the player's
// choice on the page's switch, kept in this browser; then the browser's preferred languages,
// walked in the player's order as the desktop walks LANGUAGE: the first that is Japanese or
// English decides (ja, ja-JP; en, en-GB), and a list naming neither is English, since a German
// or French player reads English far more often than Japanese.

export const kLanguages = ['ja', 'en'];

function known(value) {
  return kLanguages.includes(value) ? value : null;
}

function fromPreferred(preferred) {
  for (const tag of preferred) {
    const match = /^(ja|en)(-|$)/i.exec(String(tag));
    if (match) return match[1].toLowerCase();
  }
  return 'en';
}

// `asked`: the address's lang parameter (or null); `kept`: the switch's last choice (or null);
// `preferred`: navigator.languages, best first.
export function chooseLanguage({asked, kept, preferred}) {
  return known(asked) || known(kept) || fromPreferred(preferred || []);
}
