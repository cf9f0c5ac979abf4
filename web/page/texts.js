// Every text the page shows, in both languages side by side, as the game keeps its own
// (src/texts.cpp): index.html names its elements' texts here (data-text, data-label), and the
// page's modules say theirs by key. {name} stands for a value filled in where the text is said.
// A row marked `both` is shown in the two languages at once, "日本語 / English", whichever is
// chosen. The instructions under the picture are the page's document, one section per language,
// in index.html.

export const kTexts = {
  // The loading line over the picture, and what it says when the game cannot start.
  loading: {ja: '読み込み中…', en: 'Loading…'},
  loadingBytes: {ja: '読み込み中… {loaded} / {total} MB', en: 'Loading… {loaded} / {total} MB'},
  preparing: {ja: '画像と音を準備中…', en: 'Preparing pictures and sounds…'},
  notStarted: {ja: 'ゲームを開始できませんでした: {what}。ページを再読み込みしてください。',
               en: 'The game could not start: {what}. Reload the page to try again.'},
  notDownloaded: {ja: 'ゲームのデータを読み込めませんでした ({reason})。ページを再読み込みしてください。',
                  en: 'The game\'s data could not be downloaded ({reason}). ' +
                      'Reload the page to try again.'},

  // The end of a run, over the picture.
  ended: {ja: 'ゲームは終了しました。', en: 'The game has ended.'},
  again: {ja: 'もう一度遊ぶ', en: 'Play again'},

  // The page's own controls.
  languageSwitch: {ja: '言語', en: 'Language', both: true},
  turnHint: {ja: '横向きにすると大きな画面で遊べます', en: 'Turn the phone sideways for a bigger picture.',
             both: true},
  rightButton: {ja: '右ボタン: 戻る・飛ばす・諦める', en: 'Right button: back, skip, give up', both: true},
  rightInBox: {ja: '右', en: 'R', both: true},
  rightInBoxName: {ja: '右ボタン', en: 'Right button', both: true},
  fullScreen: {ja: '全画面', en: 'Full screen'},
  fullScreenRefused: {ja: '全画面にできません: {reason}', en: 'Full screen refused: {reason}'},

  // The progress file, downloaded and loaded.
  download: {ja: '進行状況を保存', en: 'Download progress'},
  load: {ja: '進行状況を読み込む', en: 'Load progress'},
  stillLoading: {ja: 'ゲームの準備中です', en: 'The game is still loading.', both: true},
  storageRefused: {ja: 'このブラウザは保存を許可していません: {reason}',
                   en: 'This browser does not allow storage: {reason}'},
  noProgress: {ja: 'まだ進行状況がありません。', en: 'No progress has been kept yet.'},
  progressDamaged: {ja: '保存された進行状況を読めません。', en: 'The kept progress cannot be read.'},
  notProgress: {ja: '{name} は進行状況ファイルではありません ({size} バイト)。',
                en: '{name} is not a progress file ({size} bytes).'},
  loadRefused: {ja: '読み込めませんでした: {reason}', en: 'The browser refused to keep it: {reason}'},

  // The offline copy of the site.
  keptOffline: {ja: 'このブラウザに保存しました。次からはネットワークなしでも遊べます',
                en: 'Saved in this browser: from now on the game also starts without the network.',
                both: true},
  notKeptOffline: {ja: 'オフライン用に保存できません',
                   en: 'The game cannot be kept for offline play: {reason}', both: true},
  updateReady: {ja: '新しい版の準備ができました。次に開いたときに切り替わります',
                en: 'A new version is ready: it takes over the next time the game starts.',
                both: true},

  // The kept replays, and watching one.
  replaysHeading: {ja: 'リプレイ', en: 'Replays'},
  noReplays: {ja: 'まだ試合のリプレイはありません。', en: 'No derby has been kept yet.'},
  replayDownload: {ja: 'ダウンロード', en: 'Download'},
  replayBest: {ja: 'ベストスコア', en: 'best score'},
  replayWatch: {ja: '見る', en: 'Watch'},
  replayLink: {ja: '共有リンク', en: 'Share link'},
  replayLinkHint: {ja: 'このリンクを開くと、同じ試合がリプレイで見られます',
                   en: 'Opening this link plays the same derby'},
  replayTooLarge: {ja: 'リンクには大きすぎます', en: 'too large for a link'},
  replayLoad: {ja: 'リプレイファイルを読み込む', en: 'Load a replay file'},
  watching: {ja: 'リプレイを再生中: スペースで一時停止、← → で速さ、Esc で終了。',
             en: 'Watching a replay: Space pauses, Left and Right change the speed, Escape stops.'},
  watchEnded: {ja: 'リプレイが終わりました: ホームラン {homeRuns} 本、スコア {score}。',
               en: 'The replay has ended: {homeRuns} home runs, score {score}.'},
  watchStopped: {ja: 'リプレイを止めました: ホームラン {homeRuns} 本、スコア {score}。',
                 en: 'The replay was stopped: {homeRuns} home runs, score {score}.'},
  watchRefused: {ja: 'このリプレイは再生できません: {reason}', en: 'This replay cannot be played: {reason}'},
  linkTooLong: {ja: 'リンクが 32 kB を超えています', en: 'the link is longer than 32 kB'},
  linkDamaged: {ja: 'リンクが壊れています', en: 'the link is damaged'},
  fileUnreadable: {ja: 'ファイルを読めません', en: 'the file cannot be read'},
  backToGame: {ja: 'ゲームに戻る', en: 'Back to the game'},
  watchSlower: {ja: '遅く', en: 'Slower'},
  watchPause: {ja: '一時停止 / 再開', en: 'Pause / go on'},
  watchFaster: {ja: '速く', en: 'Faster'},
  watchStop: {ja: '止める', en: 'Stop'},
};

const kBothSeparator = ' / ';

function filled(line, values) {
  // A function, so that a value is put in as it stands: a '$' in a file's name is not a pattern.
  return line.replace(/\{(\w+)\}/g,
                      (whole, name) => (name in values ? String(values[name]) : whole));
}

// The text `key` in both languages at once: a `both` row's, and what the page shows before its
// scripts know the language (web/fill_page_texts.mjs).
export function bothLanguages(key) {
  const row = kTexts[key];
  return row.ja + kBothSeparator + row.en;
}

// The text `key` in `language` ('ja' or 'en'), with its {name}s filled in from `values`.
export function textIn(language, key, values = {}) {
  const row = kTexts[key];
  if (row.both) return filled(bothLanguages(key), values);
  return filled(language === 'en' ? row.en : row.ja, values);
}
