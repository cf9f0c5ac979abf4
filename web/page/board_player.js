// The player on the board, as the board panel shows it: the name asked for at the first
// submission (one field, the board's rules beside it, a refused name said with the board's
// reason), then the name kept with the player's key in this browser (storage.js), the name
// changed, the key shown on asking (with a line saying to keep it like a password), and a key
// from another browser or the desktop game entered, checked with the board before it replaces
// the one kept.
import {ask, BoardRefusal, paths} from './board_api.js';
import {text} from './language.js';
import {boardPlayer, isBoardToken, keepBoardPlayer} from './storage.js';

// A name is 16 characters at most; in UTF-16, and before the board's normalization, it may take
// a few more code units.
const kLongestName = 64;
const kKeyDigits = 32;

export function element(tag, className, content = '') {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (content) made.textContent = content;
  return made;
}

export function button(label, className) {
  const made = element('button', className, label);
  made.type = 'button';
  return made;
}

// A one-line field with its label and a line for what the board says of it.
function field(labelKey, className, {maxLength, secret = false} = {}) {
  const box = element('div', 'board-field ' + className);
  const label = element('label');
  const caption = element('span', '', text(labelKey));
  const input = element('input');
  input.type = 'text';
  input.maxLength = maxLength;
  input.autocomplete = secret ? 'off' : 'nickname';
  input.spellcheck = false;
  label.append(caption, input);
  const said = element('p', 'board-field-said');
  said.hidden = true;
  box.append(label);
  return {box, input, said, say(line) {
    said.textContent = line;
    said.hidden = !line;
  }};
}

// The failure of a request about the player, in one line in the page's language.
function failure(error, key) {
  const reason = error instanceof BoardRefusal ? error.reason() : text('boardUnreachableReason');
  return text(key, {reason});
}

// The name asked for at a first submission: `send(name)` submits under it. The panel draws the
// form again with what the board said of the name last (`said`) and the name as it stood.
export function nameForm(send, {said = '', value = ''} = {}) {
  const name = field('boardNameLabel', 'board-name-field', {maxLength: kLongestName});
  name.input.value = value;
  name.say(said);
  const rules = element('p', 'board-name-rules', text('boardNameRules'));
  const submit = button(text('boardNameFirst'), 'board-name-submit');
  const form = element('form', 'board-name-form');
  form.append(name.box, rules, submit, name.said);
  const go = () => {
    submit.disabled = true;
    send(name.input.value);
  };
  submit.addEventListener('click', go);
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    go();
  });
  return form;
}

// The player's part of the panel; `changed(line)` is called once the name or key kept changed,
// with the line to say.
export function playerSection(changed) {
  const section = element('div', 'board-player');
  const player = boardPlayer();
  if (player) {
    section.append(element('p', 'board-player-name', text('boardPlayerName', {name: player.name})));
    const rename = field('boardRename', 'board-rename', {maxLength: kLongestName});
    const renameButton = button(text('boardRename'), 'board-rename-button');
    rename.box.append(renameButton, rename.said);
    renameButton.addEventListener('click', async () => {
      try {
        const answer = await ask(paths.name(), {method: 'PUT', body: {name: rename.input.value},
                                                token: player.token});
        keepBoardPlayer({player: answer.player, name: answer.name, token: player.token});
        changed(text('boardRenamed', {name: answer.name}));
      } catch (error) {
        rename.say(failure(error, 'boardRenameRefused'));
      }
    });
    const keyLine = element('p', 'board-key');
    keyLine.hidden = true;
    const keyShown = element('code', 'board-key-text');
    keyLine.append(keyShown, ' ', element('span', 'board-key-warning', text('boardKeyWarning')));
    const showKey = button(text('boardShowKey'), 'board-show-key');
    showKey.addEventListener('click', () => {
      keyLine.hidden = !keyLine.hidden;
      // The key is in the page only while it is shown.
      keyShown.textContent = keyLine.hidden ? '' : player.token;
      showKey.textContent = text(keyLine.hidden ? 'boardShowKey' : 'boardHideKey');
    });
    section.append(rename.box, showKey, keyLine);
  }
  const key = field('boardKeyLabel', 'board-enter-key', {maxLength: kKeyDigits + 8, secret: true});
  const useKey = button(text('boardUseKey'), 'board-use-key');
  key.box.append(useKey, key.said);
  useKey.addEventListener('click', async () => {
    const token = key.input.value.trim().toLowerCase();
    if (!isBoardToken(token)) {
      key.say(text('boardKeyRefused', {reason: text('boardKeyMalformed')}));
      return;
    }
    try {
      const answer = await ask(paths.me(), {token});
      if (!keepBoardPlayer({player: answer.player, name: answer.name, token})) {
        key.say(text('boardKeyNotKept'));
        return;
      }
      changed(text('boardKeyTaken', {name: answer.name}));
    } catch (error) {
      key.say(failure(error, 'boardKeyRefused'));
    }
  });
  section.append(key.box);
  return section;
}
