// Keys, mouse and pads: the browser's events kept as the state the game reads once a frame, and
// the key table from the browser's key codes to the USB HID usages the platform's key table is
// written in. Touch, which moves the same pointer, is web_touch.js.

var LibraryBangarottaInput = {
  $INPUT__deps: ['$WEB', '$PAGE', '$AUDIO'],
  $INPUT: {
    keysHeld: null,
    keysPressed: null,
    // KeyboardEvent.code to the USB HID usage the platform's key table is written in.
    hidUsage: null,
    // Whether a pad has come to the page: until one does, none is asked for.
    padsSeen: false,

    makeHidTable: function() {
      var table = {};
      var letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';
      for (var i = 0; i < 26; ++i) table['Key' + letters[i]] = 4 + i;
      var digits = '1234567890';
      for (var d = 0; d < 10; ++d) table['Digit' + digits[d]] = 30 + d;
      for (var f = 1; f <= 12; ++f) table['F' + f] = 57 + f;
      for (var g = 13; g <= 15; ++g) table['F' + g] = 91 + g;
      var named = [
        ['Enter', 40], ['Escape', 41], ['Backspace', 42], ['Tab', 43], ['Space', 44],
        ['Minus', 45], ['Equal', 46], ['BracketLeft', 47], ['BracketRight', 48],
        ['Backslash', 49], ['Semicolon', 51], ['Quote', 52], ['Backquote', 53],
        ['Comma', 54], ['Period', 55], ['Slash', 56], ['CapsLock', 57],
        ['PrintScreen', 70], ['ScrollLock', 71], ['Pause', 72], ['Insert', 73],
        ['Home', 74], ['PageUp', 75], ['Delete', 76], ['End', 77], ['PageDown', 78],
        ['ArrowRight', 79], ['ArrowLeft', 80], ['ArrowDown', 81], ['ArrowUp', 82],
        ['NumLock', 83], ['NumpadDivide', 84], ['NumpadMultiply', 85],
        ['NumpadSubtract', 86], ['NumpadAdd', 87], ['NumpadEnter', 88], ['Numpad1', 89],
        ['Numpad2', 90], ['Numpad3', 91], ['Numpad4', 92], ['Numpad5', 93],
        ['Numpad6', 94], ['Numpad7', 95], ['Numpad8', 96], ['Numpad9', 97],
        ['Numpad0', 98], ['NumpadDecimal', 99], ['IntlBackslash', 100],
        ['ContextMenu', 101], ['Power', 102], ['NumpadEqual', 103],
        ['AudioVolumeMute', 127], ['AudioVolumeUp', 128], ['AudioVolumeDown', 129],
        ['NumpadComma', 133], ['IntlRo', 135], ['KanaMode', 136], ['IntlYen', 137],
        ['Convert', 138], ['NonConvert', 139], ['ControlLeft', 224], ['ShiftLeft', 225],
        ['AltLeft', 226], ['MetaLeft', 227], ['ControlRight', 228], ['ShiftRight', 229],
        ['AltRight', 230], ['MetaRight', 231],
      ];
      named.forEach(function(pair) { table[pair[0]] = pair[1]; });
      return table;
    },

    // Keys the page would act on itself (scrolling, going back) while the game has them. Tab
    // is not kept: it takes the keyboard from the game to the page's buttons.
    keepsKey: function(code) {
      return code.indexOf('Arrow') === 0 || code === 'Space' || code === 'Backspace' ||
             code === 'PageUp' || code === 'PageDown';
    },

    listen: function(canvas) {
      INPUT.hidUsage = INPUT.makeHidTable();
      INPUT.keysHeld = new Uint8Array(256);
      INPUT.keysPressed = new Uint8Array(256);
      window.addEventListener('gamepadconnected', function() { INPUT.padsSeen = true; });
      var bit = function(button) {
        return button === 0 ? 1 : button === 2 ? 2 : button === 1 ? 4 : 0;
      };
      canvas.addEventListener('mousedown', function(e) {
        WEB.buttonsHeld |= bit(e.button);
        WEB.buttonsPressed |= bit(e.button);
        WEB.clientX = e.clientX;
        WEB.clientY = e.clientY;
        AUDIO.startAudio();
        e.preventDefault();
      });
      window.addEventListener('mouseup', function(e) { WEB.buttonsHeld &= ~bit(e.button); });
      window.addEventListener('mousemove', function(e) {
        WEB.clientX = e.clientX;
        WEB.clientY = e.clientY;
      });
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      // Keys reach the game only while its picture has the focus; elsewhere they are the page's.
      canvas.addEventListener('keydown', function(e) {
        var usage = INPUT.hidUsage[e.code];
        AUDIO.startAudio();
        if (usage === undefined) return;
        INPUT.keysHeld[usage] = 1;
        INPUT.keysPressed[usage] = 1;
        if (INPUT.keepsKey(e.code)) e.preventDefault();
      });
      window.addEventListener('keyup', function(e) {
        var usage = INPUT.hidUsage[e.code];
        if (usage !== undefined) INPUT.keysHeld[usage] = 0;
      });
      // The page's own buttons for a replay's keys, for a touch screen that has none: a press
      // and release within the coming frame, as a quick tap of the key is.
      PAGE.page.offerKeyPresses(function(code) {
        var usage = INPUT.hidUsage[code];
        if (usage !== undefined) INPUT.keysPressed[usage] = 1;
      });
      // A key or button let go while the page had no focus never reports its release.
      window.addEventListener('blur', function() {
        INPUT.keysHeld.fill(0);
        WEB.buttonsHeld = 0;
      });
    },
  },

  // The game has read the frame's input: presses seen so far are no longer news.
  web_forget_presses__deps: ['$WEB', '$INPUT'],
  web_forget_presses: function() {
    INPUT.keysPressed.fill(0);
    WEB.buttonsPressed = 0;
  },

  web_mouse_buttons__deps: ['$WEB'],
  web_mouse_buttons: function() { return WEB.buttonsHeld | WEB.buttonsPressed; },

  // The pointer in the picture's pixels, held to its edges.
  web_mouse_position__deps: ['$WEB', '$PAGE'],
  web_mouse_position: function(x, y) {
    var rect = PAGE.page.canvas.getBoundingClientRect();
    var px = rect.width > 0 ? Math.floor((WEB.clientX - rect.left) * WEB.width / rect.width) : 0;
    var py = rect.height > 0 ?
        Math.floor((WEB.clientY - rect.top) * WEB.height / rect.height) - WEB.pointerRaise : 0;
    HEAP32[x >> 2] = Math.min(Math.max(px, 0), WEB.width - 1);
    HEAP32[y >> 2] = Math.min(Math.max(py, 0), WEB.height - 1);
    // Where the game last read the pointer, for the page's tests as the game's state is.
    PAGE.page.pointerRead(HEAP32[x >> 2], HEAP32[y >> 2]);
  },

  // Held or pressed since the frame began, by USB HID usage.
  web_key_usages__deps: ['$INPUT'],
  web_key_usages: function(out) {
    for (var i = 0; i < 256; ++i) HEAPU8[out + i] = INPUT.keysHeld[i] | INPUT.keysPressed[i];
  },

  // The pad mask, from a pad the browser maps in its standard layout: bit 0 down, 1 left,
  // 2 right, 3 up, then A, B, X, Y, the shoulders, back, start and the two sticks.
  web_pad_buttons__deps: ['$INPUT'],
  web_pad_buttons: function(pad) {
    if (!INPUT.padsSeen || !navigator.getGamepads) return 0;
    var pads = Array.prototype.filter.call(navigator.getGamepads(), function(p) {
      return p && p.connected;
    });
    var gamepad = pads[pad - 1];
    if (!gamepad) return 0;
    var held = function(i) { return gamepad.buttons[i] !== undefined && gamepad.buttons[i].pressed; };
    var axis = function(i) { return gamepad.axes[i] || 0; };
    var mask = 0;
    if (held(13) || axis(1) >= 0.5) mask |= 1;
    if (held(14) || axis(0) <= -0.5) mask |= 2;
    if (held(15) || axis(0) >= 0.5) mask |= 4;
    if (held(12) || axis(1) <= -0.5) mask |= 8;
    [0, 1, 2, 3, 4, 5, 8, 9, 10, 11].forEach(function(button, k) {
      if (held(button)) mask |= 1 << (4 + k);
    });
    return mask;
  },
};

mergeInto(LibraryManager.library, LibraryBangarottaInput);
