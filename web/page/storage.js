// What the page keeps in this browser's storage (localStorage), and in what form: the game's
// save files under their paths, in the desktop's exact bytes as base64; the list of kept
// replays; the chosen language; the sound's volume; the player on the board and the board
// derbies not yet submitted. The game's platform keeps its files through here (game.js), so
// that each key and each format is written once, for the game and the page alike.

const kPrefix = 'bangarotta/';
export const kLanguageKey = kPrefix + 'language';
// The list of kept replays: a JSON array of {name, best, data (base64)}, newest last.
export const kReplaysKey = kPrefix + 'replays';
const kReplaysKept = 10;
// What the game's own names hold: the date, the opponent, the home runs and the score.
const kSafeName = /^[0-9A-Za-z_-]{1,80}$/;

// Thrown by readFile for an entry that is not base64: something else wrote it.
export class DamagedEntry extends Error {}

// --- Base64 ----------------------------------------------------------------------------------

// Bytes as a string of one character each, as btoa takes them: a string per slice, not one per
// byte, so that the frame that keeps a derby leaves little for the collector.
const kBytesPerSlice = 8192;

export function toBase64(bytes) {
  const slices = [];
  for (let at = 0; at < bytes.length; at += kBytesPerSlice) {
    slices.push(String.fromCharCode.apply(null, bytes.subarray(at, at + kBytesPerSlice)));
  }
  return window.btoa(slices.join(''));
}

// Null for anything but base64.
export function fromBase64(text) {
  let raw;
  try {
    raw = window.atob(text);
  } catch {
    return null;
  }
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

// Base64 that an address carries as it stands: - and _ for + and /, no padding.
export function toBase64Url(bytes) {
  return toBase64(bytes).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// Null for anything but base64url.
export function fromBase64Url(code) {
  if (!/^[A-Za-z0-9_-]*$/.test(code) || code.length % 4 === 1) return null;
  let padded = code.replace(/-/g, '+').replace(/_/g, '/');
  while (padded.length % 4 !== 0) padded += '=';
  return fromBase64(padded);
}

// --- The game's files ------------------------------------------------------------------------

function fileKey(path) {
  return kPrefix + path;
}

// The bytes kept for `path`, or null when none are. Throws when the browser refuses storage,
// and DamagedEntry when what is kept is not base64.
export function readFile(path) {
  const text = window.localStorage.getItem(fileKey(path));
  if (text === null) return null;
  const bytes = fromBase64(text);
  if (bytes === null) throw new DamagedEntry(path + ' is not base64');
  return bytes;
}

// Throws when the browser refuses to keep them.
export function writeFile(path, bytes) {
  window.localStorage.setItem(fileKey(path), toBase64(bytes));
}

// False too when the browser refuses storage.
export function fileExists(path) {
  try {
    return window.localStorage.getItem(fileKey(path)) !== null;
  } catch {
    return false;
  }
}

// --- The kept replays ------------------------------------------------------------------------

function stored(key) {
  try {
    return JSON.parse(window.localStorage.getItem(key) || '[]');
  } catch {
    return [];
  }
}

// What a kept replay's name says: 2026-12-17_09-42-00_vs01_3hr_441_best is a derby against the
// first opponent, kept at 09:42:00 on 17 December 2026 (the browser's time), with 3 home runs
// and a score of 441, a best score; a board derby's name has its board (daily/2027-01-03 as
// daily-2027-01-03) before the opponent. {kept (a Date), board (or null), opponent (counted
// from 1), homeRuns, score}, or null for a name the game does not give.
const kReplayName =
    /^(\d{4})-(\d\d)-(\d\d)_(\d\d)-(\d\d)-(\d\d)_(?:([0-9A-Za-z-]+)_)?vs(\d\d)_(\d+)hr_(\d+)(?:_best)?$/;

export function replayNamed(name) {
  const parts = kReplayName.exec(name);
  if (!parts) return null;
  const [year, month, day, hour, minute, second] = parts.slice(1, 7).map(Number);
  return {kept: new Date(year, month - 1, day, hour, minute, second), board: parts[7] || null,
          opponent: Number(parts[8]), homeRuns: Number(parts[9]), score: Number(parts[10])};
}

// The replays kept, newest first, as {name, best, bytes}; an entry that is not a replay the
// game could have kept is left out.
export function keptReplays() {
  const list = stored(kReplaysKey);
  if (!Array.isArray(list)) return [];
  const replays = [];
  for (const entry of list) {
    if (!entry || typeof entry.name !== 'string' || !kSafeName.test(entry.name) ||
        typeof entry.data !== 'string') {
      continue;
    }
    const bytes = fromBase64(entry.data);
    if (bytes && bytes.length > 0) {
      replays.push({name: entry.name, best: entry.best === true, bytes});
    }
  }
  return replays.reverse();
}

// The date and time a replay was kept, as its name begins: 2026-12-17_10-00-00.
function stamp(date) {
  const pad = (n) => String(n).padStart(2, '0');
  return date.getFullYear() + '-' + pad(date.getMonth() + 1) + '-' + pad(date.getDate()) + '_' +
         pad(date.getHours()) + '-' + pad(date.getMinutes()) + '-' + pad(date.getSeconds());
}

// Keeps a replay the game names (e.g. vs03_5hr_700) among the newest, the oldest let go.
// Throws when the browser refuses.
export function keepReplay(name, best, bytes, date = new Date()) {
  let list = stored(kReplaysKey);
  if (!Array.isArray(list)) list = [];
  list.push({name: stamp(date) + '_' + name + (best ? '_best' : ''), best, data: toBase64(bytes)});
  while (list.length > kReplaysKept) list.shift();
  window.localStorage.setItem(kReplaysKey, JSON.stringify(list));
}

// --- The sound's volume ---------------------------------------------------------------------

// {percent, muted}: the player's, not one of the game's files, which replays and the download of
// progress leave out.
const kVolumeKey = kPrefix + 'volume';

export function keepVolume(volume) {
  keepText(kVolumeKey, JSON.stringify(volume));
}

// Null for none kept, or for what is not a volume.
export function keptVolume() {
  let kept;
  try {
    kept = JSON.parse(readText(kVolumeKey));
  } catch {
    return null;
  }
  if (!kept || typeof kept.percent !== 'number' || !(kept.percent >= 0 && kept.percent <= 100)) {
    return null;
  }
  return {percent: Math.round(kept.percent), muted: kept.muted === true};
}

// --- The board ----------------------------------------------------------------------------

// The player on the board: {player, name, token}, the token being the key the board made for
// the player's first submission, the one proof of who the player is (never shown but on the
// player's asking, never logged).
export const kBoardPlayerKey = kPrefix + 'board-player';
// Board derbies not yet submitted, newest last: {board, homeRuns, score, data (base64)}.
export const kBoardDerbiesKey = kPrefix + 'board-derbies';
const kBoardDerbiesKept = 10;
const kToken = /^[0-9a-f]{32}$/;
const kBoardName = /^(daily\/\d{4}-\d\d-\d\d|opponent\/([1-9]|1[0-2]))$/;

export function isBoardToken(text) {
  return kToken.test(text);
}

// Null when none is kept, or what is kept is not a player.
export function boardPlayer() {
  let kept;
  try {
    kept = JSON.parse(readText(kBoardPlayerKey));
  } catch {
    return null;
  }
  if (!kept || typeof kept.token !== 'string' || !kToken.test(kept.token) ||
      typeof kept.name !== 'string' || typeof kept.player !== 'number') {
    return null;
  }
  return {player: kept.player, name: kept.name, token: kept.token};
}

// False when the browser refuses to keep it.
export function keepBoardPlayer({player, name, token}) {
  return keepText(kBoardPlayerKey, JSON.stringify({player, name, token}));
}

// The board derbies kept, newest first, as {board, homeRuns, score, bytes}.
export function keptBoardDerbies() {
  const list = stored(kBoardDerbiesKey);
  if (!Array.isArray(list)) return [];
  const derbies = [];
  for (const entry of list) {
    if (!entry || typeof entry.board !== 'string' || !kBoardName.test(entry.board) ||
        !Number.isInteger(entry.homeRuns) || !Number.isInteger(entry.score) ||
        typeof entry.data !== 'string') {
      continue;
    }
    const bytes = fromBase64(entry.data);
    if (bytes && bytes.length > 0) {
      derbies.push({board: entry.board, homeRuns: entry.homeRuns, score: entry.score, bytes,
                    data: entry.data});
    }
  }
  return derbies.reverse();
}

// Keeps a board derby among the newest, the oldest let go, and answers its bytes as kept (base64).
// Throws when the browser refuses.
export function keepBoardDerby(board, homeRuns, score, bytes) {
  let list = stored(kBoardDerbiesKey);
  if (!Array.isArray(list)) list = [];
  const data = toBase64(bytes);
  list.push({board, homeRuns, score, data});
  while (list.length > kBoardDerbiesKept) list.shift();
  window.localStorage.setItem(kBoardDerbiesKey, JSON.stringify(list));
  return data;
}

// Lets go of the kept derby of these bytes (submitted, or forgotten by the player).
export function forgetBoardDerby(bytes) {
  const data = toBase64(bytes);
  const list = stored(kBoardDerbiesKey);
  if (!Array.isArray(list)) return;
  keepText(kBoardDerbiesKey, JSON.stringify(list.filter((entry) => !entry || entry.data !== data)));
}

// --- Short texts -----------------------------------------------------------------------------

// Null when nothing is kept, or the browser refuses storage.
export function readText(key) {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

// False when the browser refuses to keep it.
export function keepText(key, value) {
  try {
    window.localStorage.setItem(key, value);
    return true;
  } catch {
    return false;
  }
}
