// The board's API (docs/board.md) as the page's board panel asks it: every request off the
// game's frames, with a time limit, so that a slow or silent server never holds a frame or the
// panel. The board is the page's own origin (`./run --board` serves both) unless the site was
// built for another (web/build --board URL, written into index.html's <meta name="board">).
import {language} from './language.js';

// A request and its answer's body, together, within this time.
const kTimeLimitMs = 8000;
const kEntryId = /^[1-9][0-9]{0,17}$/;

// The board is out of reach: no network, the server down or too slow, or a host that serves
// the page and no board (a static host answers its API's addresses with anything but the board's
// JSON).
export class BoardUnreachable extends Error {}

// The board answered with one of its errors: `code` for the page, and a one-line reason in each
// language (reason() gives the page's).
export class BoardRefusal extends Error {
  constructor(status, error) {
    super(error.code);
    this.status = status;
    this.code = error.code;
    this.reasons = {ja: error.ja, en: error.en};
  }

  reason() {
    return language() === 'en' ? this.reasons.en : this.reasons.ja;
  }
}

function apiAddress() {
  const named = document.querySelector('meta[name="board"]');
  try {
    return new URL('api/v1/', named && named.content ? named.content
                                                     : window.location.origin + '/').href;
  } catch {
    // A page opened from a file has no origin to ask.
    return null;
  }
}

const kApi = apiAddress();

function isBoardError(body) {
  const error = body && body.error;
  return Boolean(error) && typeof error.code === 'string' && typeof error.ja === 'string' &&
         typeof error.en === 'string';
}

// The board's answer to `path` (under api/v1/): its JSON, or with `bytes` the body's bytes.
// `body` is bytes (a replay) or a value sent as JSON; `token` the player's key. Throws
// BoardUnreachable or BoardRefusal.
export async function ask(path, {method = 'GET', body, token, bytes = false} = {}) {
  if (kApi === null) throw new BoardUnreachable('the page has no origin');
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), kTimeLimitMs);
  const headers = {};
  if (token) headers.Authorization = 'Bearer ' + token;
  let sent = body;
  if (body !== undefined && !(body instanceof Uint8Array)) {
    headers['Content-Type'] = 'application/json';
    sent = JSON.stringify(body);
  } else if (body !== undefined) {
    headers['Content-Type'] = 'application/octet-stream';
  }
  let response;
  let answer = null;
  try {
    response = await fetch(kApi + path, {method, headers, body: sent, cache: 'no-store',
                                         signal: controller.signal});
    const json = (response.headers.get('Content-Type') || '').includes('application/json');
    if (bytes && response.ok) {
      answer = new Uint8Array(await response.arrayBuffer());
    } else if (json) {
      answer = await response.json();
    }
  } catch (error) {
    throw new BoardUnreachable(error.message);
  } finally {
    clearTimeout(timer);
  }
  if (!response.ok && isBoardError(answer)) throw new BoardRefusal(response.status, answer.error);
  if (!response.ok || answer === null || answer.error !== undefined) {
    throw new BoardUnreachable(`${path}: the server answered ${response.status}`);
  }
  return answer;
}

export function isEntryId(text) {
  return kEntryId.test(text);
}

// The board's paths, each part of a name checked where it comes from outside.
export const paths = {
  daily: () => 'daily',
  board: (board, {limit, around} = {}) => {
    const query = new URLSearchParams();
    if (limit !== undefined) query.set('limit', String(limit));
    if (around !== undefined) query.set('around', String(around));
    const asked = query.toString();
    return 'boards/' + board + (asked ? '?' + asked : '');
  },
  entry: (id) => 'entries/' + id,
  replay: (id) => 'entries/' + id + '/replay',
  submit: (name) => 'derbies' + (name === undefined ? '' : '?name=' + encodeURIComponent(name)),
  me: () => 'players/me',
  name: () => 'players/me/name',
};
