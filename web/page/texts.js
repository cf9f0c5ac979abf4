// Every text the page shows, in both languages side by side, as the game keeps its own
// (src/texts.cpp): index.html names its elements' texts here (data-text, data-label,
// data-content), and the page's modules say theirs by key. {name} stands for a value filled in
// where the text is said; a number is filled in as its language writes it (12,345 in English),
// and a function by what it says then.
// A row whose English depends on a count gives its English as {one, other}, chosen by the
// value `count`. The instructions under the picture are the page's document, one section per
// language, in index.html. The words are the glossary's in docs/languages.md.

export const kTexts = {
  // The page's name, its description for search engines and the app's manifests, and what the
  // picture is called.
  gameName: {ja: 'バンガロッタ', en: 'Bangarotta'},
  description: {ja: 'ホームランダービー: 12人の投手を相手に打つ野球のバッティングゲーム',
                en: 'A home-run derby: a baseball batting game against twelve pitchers.'},

  // The loading line over the picture, and what it says when the game cannot start.
  loading: {ja: '読み込み中…', en: 'Loading…'},
  loadingBytes: {ja: '読み込み中… {loaded} / {total} MB', en: 'Loading… {loaded} / {total} MB'},
  preparing: {ja: '画像と音を準備中…', en: 'Preparing pictures and sounds…'},
  notStarted: {ja: 'ゲームを開始できませんでした: {what}。ページを再読み込みしてください。',
               en: 'The game could not start: {what}. Reload the page to try again.'},
  notDownloaded: {ja: 'ゲームのデータを読み込めませんでした ({reason})。ページを再読み込みしてください。',
                  en: 'The game\'s data could not be downloaded ({reason}). ' +
                      'Reload the page to try again.'},
  // Why a file of the game's did not come, in notDownloaded; {status} is the server's own.
  serverAnswered: {ja: '{file} にサーバーが {status} と答えました',
                   en: 'the server answered {status} for {file}'},
  cannotUnpack: {ja: 'このブラウザではゲームのファイルを展開できません。Chrome 80、Firefox 113、' +
                     'Safari 16.4 以降で開いてください。',
                 en: 'This browser cannot unpack the game\'s files: it needs Chrome 80, ' +
                     'Firefox 113, Safari 16.4 or later.'},

  // The end of a run, over the picture.
  ended: {ja: 'ゲームは終了しました。', en: 'The game has ended.'},
  again: {ja: 'もう一度遊ぶ', en: 'Play again'},

  // The page's own controls. The switch's two buttons are each in their own language, in
  // index.html, so that a player who reads neither the page's language finds theirs.
  languageSwitch: {ja: '言語', en: 'Language'},
  turnHint: {ja: '横向きにすると大きな画面で遊べます', en: 'Turn the phone sideways for a bigger picture.'},
  rightButton: {ja: '右ボタン: 戻る・飛ばす・諦める', en: 'Right button: back, skip, give up'},
  rightInBox: {ja: '右', en: 'R'},
  rightInBoxName: {ja: '右ボタン', en: 'Right button'},
  fullScreen: {ja: '全画面', en: 'Full screen'},
  fullScreenRefused: {ja: '全画面にできません: {reason}', en: 'Full screen refused: {reason}'},

  // The sound's volume: − and + move it in steps of 10, Mute silences it and keeps the volume.
  volume: {ja: '音量', en: 'Volume'},
  volumeDown: {ja: '音量を下げる', en: 'Volume down'},
  volumeUp: {ja: '音量を上げる', en: 'Volume up'},
  volumeMute: {ja: '消音', en: 'Mute'},
  volumeLevel: {ja: '音量 {percent}', en: 'Volume {percent}'},
  volumeMuted: {ja: '消音中', en: 'Muted'},

  // The progress file, saved to a file and loaded from one.
  download: {ja: '進行状況をファイルに保存', en: 'Save progress to a file'},
  load: {ja: 'ファイルから進行状況を読み込む', en: 'Load progress from a file'},
  stillLoading: {ja: 'ゲームの準備中です。', en: 'The game is still loading.'},
  storageRefused: {ja: 'このブラウザは保存を許可していません: {reason}',
                   en: 'This browser does not allow storage: {reason}'},
  noProgress: {ja: 'まだ進行状況がありません。', en: 'No progress has been kept yet.'},
  progressDamaged: {ja: '保存された進行状況を読めません。', en: 'The kept progress cannot be read.'},
  notProgress: {ja: '{name} は進行状況ファイルではありません ({size} バイト)。',
                en: '{name} is not a progress file ({size} bytes).'},
  loadRefused: {ja: '読み込めませんでした: {reason}', en: 'The browser refused to keep it: {reason}'},

  // The offline copy of the site.
  keptOffline: {ja: 'このブラウザに保存しました。次からはネットワークなしでも遊べます。',
                en: 'Saved in this browser: from now on the game also starts without the network.'},
  notKeptOffline: {ja: 'オフライン用に保存できません: {reason}',
                   en: 'The game cannot be kept for offline play: {reason}'},
  updateReady: {ja: '新しい版の準備ができました。次に開いたときに切り替わります。',
                en: 'A new version is ready: it takes over the next time the game starts.'},

  // The kept replays, and watching one. A kept derby is listed by when it was kept, its
  // opponent, its home runs and its score.
  replaysHeading: {ja: 'リプレイ', en: 'Replays'},
  noReplays: {ja: 'まだ試合のリプレイはありません。', en: 'No derby has been kept yet.'},
  replayEntry: {ja: '{when}　{opponent} 戦　{homeRuns}、スコア {score}',
                en: '{when}: against {opponent}, {homeRuns}, score {score}'},
  opponentNumbered: {ja: '相手 {number}', en: 'opponent {number}'},
  replayOnBoard: {ja: '(ボード {board})', en: '(board {board})'},
  homeRuns: {ja: 'ホームラン {count} 本', en: {one: '{count} home run', other: '{count} home runs'}},
  replayDownload: {ja: 'ダウンロード', en: 'Download'},
  replayBest: {ja: 'ハイスコア', en: 'best score'},
  replayWatch: {ja: '見る', en: 'Watch'},
  replayLink: {ja: '共有リンク', en: 'Share link'},
  replayLinkHint: {ja: 'このリンクを開くと、同じ試合がリプレイで見られます',
                   en: 'Opening this link plays the same derby'},
  replayTooLarge: {ja: 'リンクには大きすぎます', en: 'too large for a link'},
  replayLoad: {ja: 'リプレイファイルを読み込む', en: 'Load a replay file'},
  watching: {ja: 'リプレイを再生中: スペースで一時停止、← → で速さ、Esc で終了。',
             en: 'Watching a replay: Space pauses, Left and Right change the speed, Escape stops.'},
  watchEnded: {ja: 'リプレイが終わりました: {homeRuns}、スコア {score}。',
               en: 'The replay has ended: {homeRuns}, score {score}.'},
  watchStopped: {ja: 'リプレイを止めました: {homeRuns}、スコア {score}。',
                 en: 'The replay was stopped: {homeRuns}, score {score}.'},
  watchRefused: {ja: 'このリプレイは再生できません: {reason}', en: 'This replay cannot be played: {reason}'},
  linkTooLong: {ja: 'リンクが 32 kB を超えています', en: 'the link is longer than 32 kB'},
  linkDamaged: {ja: 'リンクが壊れています', en: 'the link is damaged'},
  fileUnreadable: {ja: 'ファイルを読めません', en: 'the file cannot be read'},
  backToGame: {ja: 'ゲームに戻る', en: 'Back to the game'},
  watchSlower: {ja: '遅く', en: 'Slower'},
  watchPause: {ja: '一時停止', en: 'Pause'},
  watchResume: {ja: '再開', en: 'Resume'},
  watchFaster: {ja: '速く', en: 'Faster'},
  watchStop: {ja: '止める', en: 'Stop'},

  // The board panel: today's derby, each opponent's board, the player's name and key.
  boardHeading: {ja: 'ボード', en: 'Board'},
  boardUnreachable: {ja: 'ボードにつながりません。ゲームはこのまま遊べ、ボードの試合は残しておけます。',
                     en: 'The board cannot be reached: the game plays on, and board derbies are kept ' +
                         'to submit later.'},
  boardLoading: {ja: 'ボードを読み込み中…', en: 'Loading the board…'},
  boardDaily: {ja: '今日の試合 {date}', en: 'Today\'s derby, {date}'},
  boardDailyName: {ja: 'デイリー {date}', en: 'Daily derby {date}'},
  boardOpponent: {ja: '相手 {number}', en: 'Opponent {number}'},
  boardChoose: {ja: '相手のボード', en: 'An opponent\'s board'},
  boardLevels: {ja: 'パワー {power}・ミート {contact}・スピード {speed}',
                en: 'Power {power}, Contact {contact}, Speed {speed}'},
  boardPlay: {ja: '遊ぶ', en: 'Play'},
  boardEmpty: {ja: 'まだだれも送っていません。', en: 'Nobody has submitted a derby yet.'},
  boardRow: {ja: '{rank}位 {name} {score} ({homeRuns})', en: '{rank}. {name} {score} ({homeRuns})'},
  boardNotOnBoard: {ja: 'このボードにはまだ送っていません。', en: 'You have no derby on this board yet.'},
  boardWatch: {ja: '見る', en: 'Watch'},
  boardPlaying: {ja: 'ボードの試合: {board}。相手を選んで始めます。',
                 en: 'Board derby: {board}. Choose the opponent to start.'},
  boardDerbyOver: {ja: 'ボードの試合が終わりました: {homeRuns}、スコア {score}。',
                   en: 'The board derby is over: {homeRuns}, score {score}.'},
  boardSubmit: {ja: '送る', en: 'Submit'},
  boardPlayAgain: {ja: 'もう一度', en: 'Play again'},
  boardRefusedBoard: {ja: 'このボードの試合はできません: {reason}', en: 'This board derby cannot be played: {reason}'},
  boardKept: {ja: 'まだ送っていない試合', en: 'Derbies not yet submitted'},
  boardKeptRow: {ja: '{board} {homeRuns}、スコア {score}', en: '{board}: {homeRuns}, score {score}'},
  boardForget: {ja: '消す', en: 'Forget'},
  boardSubmitted: {ja: '{board} に送りました: {rank}位、スコア {score}。',
                   en: 'Submitted to {board}: rank {rank}, score {score}.'},
  boardSubmittedNotCounting: {ja: '{board} に送りました (スコア {score})。ボードには前のよいほうの試合が残ります。',
                              en: 'Submitted to {board} (score {score}); your better derby there still counts.'},
  boardSubmitRefused: {ja: '送れませんでした: {reason}', en: 'Not submitted: {reason}'},
  boardOffline: {ja: 'ボードにつながりません。試合は残してあるので、あとで送れます。',
                 en: 'The board cannot be reached: the derby is kept, to submit later.'},
  boardShareLink: {ja: '共有リンク', en: 'Share link'},
  boardEntryCaption: {ja: '{board} {rank}位 {name} スコア {score}', en: '{board}, rank {rank}: {name}, score {score}'},
  boardEntryUnranked: {ja: '{board} {name} スコア {score}', en: '{board}: {name}, score {score}'},
  // The player: a name the first time, then the name and the key kept in this browser.
  boardNameLabel: {ja: 'ボードでの名前', en: 'Your name on the board'},
  boardNameRules: {ja: '1〜16 文字: 文字、数字、スペースと - _ .。大文字・小文字や全角・半角だけが違う名前は同じ名前です。',
                   en: '1 to 16 characters: letters, digits, spaces and - _ . — names that differ only ' +
                       'in case or width are the same name.'},
  boardNameFirst: {ja: '名前を決めて送る', en: 'Submit under this name'},
  boardPlayerName: {ja: 'ボードでの名前: {name}', en: 'Your name on the board: {name}'},
  boardRename: {ja: '名前を変える', en: 'Change name'},
  boardRenamed: {ja: '名前を {name} に変えました。', en: 'Your name is now {name}.'},
  boardRenameRefused: {ja: '名前を変えられませんでした: {reason}', en: 'The name was not changed: {reason}'},
  boardShowKey: {ja: 'キーを見せる', en: 'Show my key'},
  boardHideKey: {ja: 'キーを隠す', en: 'Hide my key'},
  boardKeyWarning: {ja: 'このキーはパスワードと同じように人に見せないでください。キーを持つ人はだれでもあなたの名前で送れます。別のブラウザやデスクトップのゲームに入れると、同じ名前で遊べます。',
                    en: 'Keep this key like a password: whoever has it submits under your name. Enter it ' +
                        'in another browser or the desktop game to play there under the same name.'},
  boardKeyLabel: {ja: '別の場所のキーを入れる', en: 'Enter a key from elsewhere'},
  boardUseKey: {ja: 'このキーを使う', en: 'Use this key'},
  boardKeyTaken: {ja: 'キーを確かめました: {name} として遊びます。', en: 'Key checked: you play as {name}.'},
  boardKeyRefused: {ja: 'キーを使えません: {reason}', en: 'The key was not taken: {reason}'},
  boardKeyMalformed: {ja: 'キーは 32 桁の 16 進数です', en: 'a key is 32 hexadecimal digits'},
  boardUnreachableReason: {ja: 'ボードにつながりません', en: 'the board cannot be reached'},
  boardKeyNotKept: {ja: 'このブラウザはキーを残せませんでした。', en: 'This browser did not keep the key.'},
  boardNotKept: {ja: 'このブラウザは試合を残せませんでした: {reason}', en: 'This browser did not keep the derby: {reason}'},
};

// The web app's manifest in each language (web/fill_page_texts.mjs writes them from
// manifest.json and the rows above); the page links the one of its language.
export const kManifests = {ja: 'manifest.json', en: 'manifest-en.json'};
// The still of the title in each language (web/build has the game draw them); the page shows the
// one of its language until the game's first frame.
export const kStills = {ja: 'title-ja.webp', en: 'title-en.webp'};

const kBothSeparator = ' / ';
const kNothingToSeparate = /^-?\d{1,3}(\.\d{1,3})?$/;

// A value as the line's language writes it. A function is a text of its own, said when the line
// is: a notice said again in another language says its reason in that language too.
function written(value, language) {
  if (typeof value === 'function') return value();
  if (typeof value !== 'number' || language !== 'en') return String(value);
  // A number below a thousand, with at most the three decimals English shows, has nothing to
  // change: it is written without asking the browser's number formats, whose first use costs a
  // phone tens of milliseconds as the page starts.
  const plain = String(value);
  return kNothingToSeparate.test(plain) ? plain : value.toLocaleString('en');
}

function filled(line, values, language) {
  // A function, so that a value is put in as it stands: a '$' in a file's name is not a pattern.
  return line.replace(/\{(\w+)\}/g,
                      (whole, name) => (name in values ? written(values[name], language) : whole));
}

function lineIn(language, key, values) {
  const row = kTexts[key];
  const line = language === 'en' ? row.en : row.ja;
  if (typeof line === 'string') return line;
  return values.count === 1 ? line.one : line.other;
}

// The text `key` in both languages at once: what the page shows before its scripts know the
// language (web/fill_page_texts.mjs).
export function bothLanguages(key) {
  return lineIn('ja', key, {}) + kBothSeparator + lineIn('en', key, {});
}

// The text `key` in `language` ('ja' or 'en'), with its {name}s filled in from `values`.
export function textIn(language, key, values = {}) {
  return filled(lineIn(language, key, values), values, language);
}
