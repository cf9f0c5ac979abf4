// The browser's side of the web platform: the canvas, the pictures the browser decodes, text in
// the page's font, Web Audio, input and the page's storage. The C++ side calls these functions
// by name (see web_bridge.h); nothing here knows the game's rules.

var LibraryBangarottaWeb = {
  $WEB: {
    kFontFamily: 'GameGothic',
    kStoragePrefix: 'bangarotta/',
    // The picture's size and each sound's voices, as the game gives them (web_open).
    width: 0,
    height: 0,
    voices: 0,
    kReplaysKept: 10,
    ctx: null,
    multiply: false,
    // False while a frame runs whose picture another frame of the same call replaces.
    shown: true,
    // A picture file's path to its state: its sheets, and once decoded its ImageBitmap or the
    // browser's reason it could not decode it. Files are decoded in the order the game names
    // them, then the files it did not name in the order it opened them.
    files: {},
    opened: [],
    named: [],
    kDecodersAtOnce: 2,
    decodingNow: 0,
    decodeScheduled: false,
    // Files whose sheets the next frame needs ready.
    waitFor: [],
    // Paths of pictures that failed to decode, for the game to say.
    lateFailures: [],
    // Sheets cut and keyed a slice at a time between frames; a slice takes about this long.
    kSliceMs: 4,
    kRowsPerSlice: 64,
    cutting: [],
    cutScheduled: false,
    // Draws of a picture not yet ready, which drew nothing.
    blankDraws: 0,
    sheets: [],
    images: [],
    fonts: [],
    audio: null,
    sounds: [],
    buffers: {},
    plays: 0,
    keysHeld: null,
    keysPressed: null,
    buttonsHeld: 0,
    buttonsPressed: 0,
    clientX: 0,
    clientY: 0,
    // How far above (clientX, clientY) the pointer stands, in the picture's pixels: a finger's
    // pointer stands above it while it aims the bat (web_touch.js).
    pointerRaise: 0,
    // KeyboardEvent.code to the USB HID usage the platform's key table is written in.
    hidUsage: null,

    // What a frame draws is made anew each frame: its colours, texts and fonts are kept as the
    // strings the canvas takes, so that a frame leaves nearly nothing for the collector, whose
    // pauses would otherwise land in the middle of frames.
    colours: {},
    colour: function(c) {
      var css = WEB.colours[c];
      if (css === undefined) {
        css = WEB.colours[c] = '#' + ('00000' + (c & 0xFFFFFF).toString(16)).slice(-6);
      }
      return css;
    },

    // The game's text at `pointer` as a string: the one made before from the same bytes, found
    // by their hash (FNV-1a), else a new one. A frame's texts are few; those kept are bounded.
    kTextsKept: 256,
    texts: {},
    textsKept: 0,
    text: function(pointer) {
      var hash = 0x811C9DC5;
      var end = pointer;
      for (; HEAPU8[end] !== 0; ++end) hash = Math.imul(hash ^ HEAPU8[end], 0x01000193);
      // A key small enough to stay an integer, never made into a string.
      hash &= 0x3FFFFFFF;
      var kept = WEB.texts[hash];
      if (kept && kept.bytes.length === end - pointer) {
        var i = 0;
        while (i < kept.bytes.length && kept.bytes[i] === HEAPU8[pointer + i]) ++i;
        if (i === kept.bytes.length) return kept.text;
      }
      if (!kept && ++WEB.textsKept > WEB.kTextsKept) {
        WEB.texts = {};
        WEB.textsKept = 1;
      }
      kept = WEB.texts[hash] = {bytes: HEAPU8.slice(pointer, end), text: UTF8ToString(pointer)};
      return kept.text;
    },

    // Bytes of the heap as a string of one character each, as btoa takes them: a string per
    // slice, not one per byte, so that the frame that keeps a derby leaves little for the
    // collector.
    kBytesPerSlice: 8192,
    binary: function(pointer, count) {
      var slices = [];
      for (var at = 0; at < count; at += WEB.kBytesPerSlice) {
        var end = Math.min(count, at + WEB.kBytesPerSlice);
        slices.push(String.fromCharCode.apply(null, HEAPU8.subarray(pointer + at, pointer + end)));
      }
      return slices.join('');
    },

    // Whether the page is in English, kept as the page's language changes.
    english: null,
    // Whether a pad has come to the page: until one does, none is asked for.
    padsSeen: false,

    say: function(text) {
      if (Module['onNotice']) Module['onNotice'](text);
    },

    // The page's replay controls (replays.js): they hand over replays to watch and ask for the
    // game back; the game tells them how watching goes.
    watchPage: function() {
      return typeof window !== 'undefined' ? window.bangarottaWatch : undefined;
    },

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
      WEB.hidUsage = WEB.makeHidTable();
      WEB.keysHeld = new Uint8Array(256);
      WEB.keysPressed = new Uint8Array(256);
      window.addEventListener('gamepadconnected', function() { WEB.padsSeen = true; });
      var bit = function(button) {
        return button === 0 ? 1 : button === 2 ? 2 : button === 1 ? 4 : 0;
      };
      canvas.addEventListener('mousedown', function(e) {
        WEB.buttonsHeld |= bit(e.button);
        WEB.buttonsPressed |= bit(e.button);
        WEB.clientX = e.clientX;
        WEB.clientY = e.clientY;
        WEB.startAudio();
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
        var usage = WEB.hidUsage[e.code];
        WEB.startAudio();
        if (usage === undefined) return;
        WEB.keysHeld[usage] = 1;
        WEB.keysPressed[usage] = 1;
        if (WEB.keepsKey(e.code)) e.preventDefault();
      });
      window.addEventListener('keyup', function(e) {
        var usage = WEB.hidUsage[e.code];
        if (usage !== undefined) WEB.keysHeld[usage] = 0;
      });
      // The page's own buttons for a replay's keys, for a touch screen that has none: a press
      // and release within the coming frame, as a quick tap of the key is.
      Module['pressKey'] = function(code) {
        var usage = WEB.hidUsage[code];
        if (usage !== undefined) WEB.keysPressed[usage] = 1;
      };
      // A key or button let go while the page had no focus never reports its release.
      window.addEventListener('blur', function() {
        WEB.keysHeld.fill(0);
        WEB.buttonsHeld = 0;
      });
    },

    // Browsers keep sound off until the player has clicked or pressed a key on the page.
    startAudio: function() {
      if (WEB.audio && WEB.audio.state === 'suspended') {
        WEB.audio.resume().catch(function(error) {
          WEB.say('Sound stays off: ' + error.message);
        });
      }
    },

    openAudio: function() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        WEB.say('No sound: this browser has no Web Audio. The game plays on silently.');
        return;
      }
      try {
        WEB.audio = new Context();
      } catch (error) {
        WEB.say('No sound (' + error.message + '). The game plays on silently.');
      }
    },

    filesUnder: function(folder) {
      var found = [];
      var walk = function(path) {
        var names;
        try {
          names = FS.readdir(path);
        } catch (error) {
          return;
        }
        names.forEach(function(name) {
          if (name === '.' || name === '..') return;
          var full = path + '/' + name;
          if (FS.isDir(FS.stat(full).mode)) {
            walk(full);
          } else {
            found.push(full);
          }
        });
      };
      walk(folder);
      return found;
    },

    // The browser decodes sounds only asynchronously: they are decoded, and the page's font
    // loaded, before the game starts. Pictures are decoded while it runs.
    prepareSounds: function() {
      var sounds = WEB.audio === null ? [] : WEB.filesUnder('sound').map(function(path) {
        var bytes = FS.readFile(path);
        var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        return WEB.audio.decodeAudioData(copy).then(
            function(buffer) { WEB.buffers[path] = buffer; },
            function(error) { WEB.buffers[path] = (error && error.message) || 'undecodable'; });
      });
      var font = document.fonts.load('16px ' + WEB.kFontFamily, 'あA').catch(function() {});
      return Promise.all(sounds.concat([font]));
    },

    file: function(path) {
      var file = WEB.files[path];
      if (!file) {
        // keyedAs: the colour key the site's build keyed the file with, or -1 (see siteKey).
        file = WEB.files[path] = {path: path, sheets: [], started: false, decoded: false,
                                  bitmap: null, error: null, keyedAs: -1, clear: false};
        WEB.opened.push(file);
      }
      return file;
    },

    // The next file to decode: one the game has named, else one it has opened.
    nextFile: function() {
      var pick = function(list) {
        while (list.length > 0 && list[0].started) list.shift();
        return list.length > 0 ? list.shift() : null;
      };
      return pick(WEB.named) || pick(WEB.opened);
    },

    // Decoding starts in a task of its own once the frame that asked for it is over: reading a
    // file and handing it to the browser would otherwise hold that frame up.
    decodeSoon: function() {
      if (WEB.decodeScheduled) return;
      WEB.decodeScheduled = true;
      setTimeout(function() {
        WEB.decodeScheduled = false;
        WEB.decodeQueued();
      }, 0);
    },

    // The browser decodes off the page's thread; the cutting and keying are done a slice at a
    // time between frames (cutSlice).
    decodeQueued: function() {
      while (WEB.decodingNow < WEB.kDecodersAtOnce) {
        var file = WEB.nextFile();
        if (!file) return;
        file.started = true;
        ++WEB.decodingNow;
        WEB.decodeFile(file).then(function() {
          --WEB.decodingNow;
          WEB.decodeQueued();
        });
      }
    },

    // The colour key a PNG of the site names in its "colour key" text chunk (#rrggbb), as
    // web/pictures keys every picture it writes: its pixels of that colour are clear and all
    // others opaque. -1 for any other file. Only the chunks before the pixels are read.
    siteKey: function(bytes) {
      var kSignatureBytes = 8;
      var kChunkFrameBytes = 12;
      var kKeyword = 'colour key';
      var word = function(at) {
        return ((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) |
                bytes[at + 3]) >>> 0;
      };
      var text = function(from, to) {
        return String.fromCharCode.apply(null, bytes.subarray(from, to));
      };
      if (bytes.length < kSignatureBytes || text(1, 4) !== 'PNG') return -1;
      for (var at = kSignatureBytes; at + kChunkFrameBytes <= bytes.length;) {
        var length = word(at);
        var type = text(at + 4, at + 8);
        var data = at + 8;
        if (type === 'IDAT' || length > bytes.length - at - kChunkFrameBytes) return -1;
        if (type === 'tEXt' && text(data, data + kKeyword.length + 1) === kKeyword + '\0') {
          var value = text(data + kKeyword.length + 1, data + length);
          return /^#[0-9a-f]{6}$/.test(value) ? parseInt(value.slice(1), 16) : -1;
        }
        at += length + kChunkFrameBytes;
      }
      return -1;
    },

    decodeFile: function(file) {
      var kPngColourTypeAt = 25;
      var kRgbaColourType = 6;
      var bytes = FS.readFile(file.path);
      file.keyedAs = WEB.siteKey(bytes);
      file.clear = file.keyedAs >= 0 && bytes[kPngColourTypeAt] === kRgbaColourType;
      // A file keyed by the site's build has only clear and opaque pixels, which premultiplying
      // keeps; any other is keyed here from its colours as they stand.
      var premultiply = file.keyedAs >= 0 ? 'premultiply' : 'none';
      return createImageBitmap(new Blob([bytes]),
                               {premultiplyAlpha: premultiply, colorSpaceConversion: 'none'})
          .then(function(bitmap) {
            file.bitmap = bitmap;
            file.decoded = true;
            file.sheets.forEach(WEB.startCutting);
          }, function(error) {
            file.error = (error && error.message) || 'undecodable';
            err('bangarotta: cannot load the image ' + file.path + ': ' + file.error);
            WEB.lateFailures.push(file.path);
          });
    },

    // A sheet's pictures: the plain copy, opaque, and the keyed one, whose pixels of the key
    // colour are clear. A sheet whose every pixel is opaque and not of the key colour draws its
    // plain copy for both. A file the site's build keyed with the sheet's key is its keyed copy
    // as decoded, and its plain copy is it drawn over the key colour, or, where the build found
    // no pixel of the key colour and left the file opaque, the decoded file itself: a copy would
    // be the same pixels, at the cost of a canvas as large as the sheet made on the page's
    // thread (the field's is 2560 x 960). Any other sheet is keyed here, a slice at a time.
    //
    // Every copy that draws is an ImageBitmap: a canvas drawn from is copied whole by the browser
    // the first time it is drawn, in the middle of a frame (a 640 x 480 sheet's copy cost a
    // frame 5 ms), where a bitmap is drawn as it is.
    startCutting: function(sheet) {
      var file = sheet.file;
      var keyedByTheSite = file.bitmap && file.keyedAs >= 0 && sheet.key === file.keyedAs;
      if (keyedByTheSite && !file.clear) {
        sheet.plainDone = file.bitmap;
        WEB.sheetReady(sheet, file.bitmap);
        return;
      }
      // A sheet opened on a file already cut is copied from that file's first sheet.
      var bitmap = file.bitmap || file.sheets[0].plain;
      var opaque = new OffscreenCanvas(bitmap.width, bitmap.height);
      var plainCtx = opaque.getContext('2d', {alpha: false});
      if (file.keyedAs >= 0) {
        plainCtx.fillStyle = WEB.colour(file.keyedAs);
        plainCtx.fillRect(0, 0, opaque.width, opaque.height);
      }
      plainCtx.drawImage(bitmap, 0, 0);
      var plain = opaque.transferToImageBitmap();
      sheet.plainDone = plain;
      if (keyedByTheSite) {
        WEB.sheetReady(sheet, file.bitmap);
        return;
      }
      var keyed = new OffscreenCanvas(bitmap.width, bitmap.height);
      var ctx = keyed.getContext('2d', {willReadFrequently: true});
      ctx.drawImage(file.keyedAs >= 0 ? plain : bitmap, 0, 0);
      WEB.cutting.push({sheet: sheet, canvas: keyed, ctx: ctx, row: 0, clearFound: false});
      WEB.scheduleCutting();
    },

    // Once every sheet on a file is cut, the decoded file is let go, unless it is one of a
    // sheet's copies: the copies are what draw.
    sheetReady: function(sheet, keyed) {
      sheet.plain = sheet.plainDone;
      sheet.keyed = keyed;
      sheet.plainDone = null;
      var file = sheet.file;
      if (file.bitmap && WEB.settled(file)) {
        var drawn = file.sheets.some(function(other) {
          return other.keyed === file.bitmap || other.plain === file.bitmap;
        });
        if (!drawn) file.bitmap.close();
        file.bitmap = null;
      }
    },

    scheduleCutting: function() {
      if (WEB.cutScheduled || WEB.cutting.length === 0) return;
      WEB.cutScheduled = true;
      setTimeout(WEB.cutSlice, 0);
    },

    cutSlice: function() {
      WEB.cutScheduled = false;
      var until = performance.now() + WEB.kSliceMs;
      while (WEB.cutting.length > 0 && performance.now() < until) {
        var job = WEB.cutting[0];
        var sheet = job.sheet;
        var w = job.canvas.width;
        var rows = Math.min(WEB.kRowsPerSlice, job.canvas.height - job.row);
        if (rows > 0) {
          var data = job.ctx.getImageData(0, job.row, w, rows);
          var p = data.data;
          var keyed = sheet.key >= 0;
          var r = (sheet.key >> 16) & 0xFF, g = (sheet.key >> 8) & 0xFF, b = sheet.key & 0xFF;
          var found = false;
          for (var i = 0; i < p.length; i += 4) {
            if (keyed && p[i] === r && p[i + 1] === g && p[i + 2] === b) {
              p[i + 3] = 0;
              found = true;
            }
            job.clearFound = job.clearFound || p[i + 3] !== 255;
          }
          if (found) job.ctx.putImageData(data, 0, job.row);
          job.row += rows;
        }
        if (job.row >= job.canvas.height) {
          WEB.cutting.shift();
          var keyed = job.clearFound ? job.canvas.transferToImageBitmap() : sheet.plainDone;
          WEB.sheetReady(sheet, keyed);
        }
      }
      WEB.scheduleCutting();
    },

    // A file is settled once every sheet on it is cut, or it failed.
    settled: function(file) {
      return file.error !== null || (file.decoded && file.sheets.every(function(sheet) {
        return sheet.keyed !== null;
      }));
    },

    // A picture drawn before its turn is decoded, or cut, next.
    hurry: function(sheet) {
      var file = sheet.file;
      if (!file.started) {
        WEB.named.unshift(file);
        WEB.decodeSoon();
        return;
      }
      var at = WEB.cutting.findIndex(function(job) { return job.sheet === sheet; });
      if (at > 0) WEB.cutting.unshift(WEB.cutting.splice(at, 1)[0]);
    },

    source: function(handle, useKey) {
      var image = WEB.images[handle];
      if (!image) return null;
      var sheet = image.sheet;
      if (sheet.file.error !== null) return null;
      if (sheet.keyed === null) {
        ++WEB.blankDraws;
        Module['blankDraws'] = WEB.blankDraws;
        WEB.hurry(sheet);
        return null;
      }
      return useKey ? sheet.keyed : sheet.plain;
    },

    // Heavy text is the plain face thickened by a sixteenth of its size, which comes nearest the
    // desktop's bold (its font renderer emboldens the outlines); the browser's own is thinner.
    fontCss: function(font) {
      return font.size + 'px ' + WEB.kFontFamily;
    },

    boldWidth: function(font) {
      return font.bold ? font.size / 16 : 0;
    },

    setFont: function(ctx, font) {
      ctx.font = font.css;
    },
  },

  web_open__deps: ['$WEB'],
  web_open: function(width, height, voices) {
    var canvas = Module['canvas'];
    WEB.width = canvas.width = width;
    WEB.height = canvas.height = height;
    WEB.voices = voices;
    WEB.ctx = canvas.getContext('2d', {alpha: false});
    WEB.ctx.imageSmoothingEnabled = false;
    // The bytes of the decoded pictures the page holds, for the bench as the game's state is
    // for the tests: each decoded file not yet let go, and each sheet's copies, four bytes a pixel.
    Module['pictureBytes'] = function() {
      var held = new Set();
      Object.keys(WEB.files).forEach(function(path) {
        var file = WEB.files[path];
        if (file.bitmap) held.add(file.bitmap);
        file.sheets.forEach(function(sheet) {
          [sheet.plain, sheet.keyed, sheet.plainDone].forEach(function(copy) {
            if (copy) held.add(copy);
          });
        });
      });
      WEB.cutting.forEach(function(job) { held.add(job.canvas); });
      var bytes = 0;
      held.forEach(function(picture) { bytes += picture.width * picture.height * 4; });
      return bytes;
    };
    WEB.listen(canvas);
    WEB.openAudio();
  },

  web_prepare__deps: ['$WEB'],
  web_prepare: function(ready, run) {
    if (Module['setStatus']) Module['setStatus']('Preparing sounds...');
    WEB.prepareSounds().then(function() {
      if (Module['setStatus']) Module['setStatus']('');
      {{{ makeDynCall('vi', 'ready') }}}(run);
    });
  },

  web_name_progress_file__deps: ['$WEB'],
  web_name_progress_file: function(path) {
    Module['progressKey'] = WEB.kStoragePrefix + UTF8ToString(path);
  },

  web_show_frame__deps: ['$WEB'],
  web_show_frame: function(shown) { WEB.shown = shown !== 0; },

  web_frame_ran: function(state, ballOutcome) {
    Module['gameFrames'] = (Module['gameFrames'] || 0) + 1;
    Module['gameState'] = state;
    Module['ballOutcome'] = ballOutcome;
  },

  web_game_ended: function() {
    if (Module['onGameEnded']) Module['onGameEnded']();
  },

  // The page's language is its root element's: the language switch sets it. Not in a page at
  // all, the game is in its own Japanese.
  web_english: function() {
    if (typeof document === 'undefined') return 0;
    if (WEB.english === null) {
      var root = document.documentElement;
      var read = function() { WEB.english = /^en/.test(root.lang) ? 1 : 0; };
      read();
      new MutationObserver(read).observe(root, {attributes: true, attributeFilter: ['lang']});
    }
    return WEB.english;
  },

  web_take_watch_request__deps: ['$WEB'],
  web_take_watch_request: function(count) {
    var page = WEB.watchPage();
    var bytes = page && page.request;
    if (!bytes) return 0;
    page.request = null;
    // The page's button was the viewer's gesture: the replay's sounds may play.
    WEB.startAudio();
    var out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAP32[count >> 2] = bytes.length;
    return out;
  },

  web_take_play_request__deps: ['$WEB'],
  web_take_play_request: function() {
    var page = WEB.watchPage();
    if (!page || !page.playRequested) return 0;
    page.playRequested = false;
    return 1;
  },

  web_watch_started__deps: ['$WEB'],
  web_watch_started: function() {
    var page = WEB.watchPage();
    if (page) page.started();
  },

  web_watch_refused__deps: ['$WEB'],
  web_watch_refused: function(reason) {
    var page = WEB.watchPage();
    if (page) page.refused(UTF8ToString(reason));
  },

  web_watch_ended__deps: ['$WEB'],
  web_watch_ended: function(stopped, homeRuns, score) {
    var page = WEB.watchPage();
    if (page) page.ended(stopped !== 0, homeRuns, score);
  },

  web_notice__deps: ['$WEB'],
  web_notice: function(text) { WEB.say(UTF8ToString(text)); },

  web_clear__deps: ['$WEB'],
  web_clear: function() {
    if (!WEB.shown) return;
    var ctx = WEB.ctx;
    ctx.globalCompositeOperation = 'source-over';
    ctx.fillStyle = '#000000';
    ctx.fillRect(0, 0, WEB.width, WEB.height);
  },

  web_fill__deps: ['$WEB'],
  web_fill: function(x, y, w, h, colour) {
    if (!WEB.shown) return;
    var ctx = WEB.ctx;
    ctx.globalCompositeOperation = 'source-over';
    ctx.fillStyle = WEB.colour(colour);
    ctx.fillRect(x, y, w, h);
  },

  // One pixel per step from end to end, both ends included, as a plain raster line is drawn. Each
  // step moves along the line's longer axis; the pixels a run of steps leaves in one row (or one
  // column) are filled as one rectangle, so a level or upright line is a single fill.
  web_line__deps: ['$WEB'],
  web_line: function(x1, y1, x2, y2, colour) {
    if (!WEB.shown) return;
    var ctx = WEB.ctx;
    ctx.globalCompositeOperation = 'source-over';
    ctx.fillStyle = WEB.colour(colour);
    var dx = Math.abs(x2 - x1), dy = -Math.abs(y2 - y1);
    var sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    var error = dx + dy;
    var level = dx >= -dy;
    var fillRun = function(fromX, fromY, toX, toY) {
      ctx.fillRect(Math.min(fromX, toX), Math.min(fromY, toY), Math.abs(toX - fromX) + 1,
                   Math.abs(toY - fromY) + 1);
    };
    var runX = x1, runY = y1;
    while (x1 !== x2 || y1 !== y2) {
      var lastX = x1, lastY = y1;
      var twice = 2 * error;
      if (twice >= dy) { error += dy; x1 += sx; }
      if (twice <= dx) { error += dx; y1 += sy; }
      if (level ? y1 !== lastY : x1 !== lastX) {
        fillRun(runX, runY, lastX, lastY);
        runX = x1;
        runY = y1;
      }
    }
    fillRun(runX, runY, x1, y1);
  },

  web_set_multiply__deps: ['$WEB'],
  web_set_multiply: function(on) { WEB.multiply = on !== 0; },

  // A picture's sheet is keyed with the colour key it was loaded under; -1 for none. The game
  // has checked the file's header; the browser decodes it in its turn.
  web_sheet_open__deps: ['$WEB'],
  web_sheet_open: function(path, key) {
    var name = UTF8ToString(path);
    var file = WEB.file(name.indexOf('/') === 0 ? name.slice(1) : name);
    if (file.error !== null) {
      err('bangarotta: cannot load the image ' + name + ': ' + file.error);
      return -1;
    }
    // A game started again in the page (after a replay, or for one) opens the same sheets: they
    // are cut once.
    var same = file.sheets.find(function(sheet) { return sheet.key === key; });
    if (same) return same.id;
    var sheet = {file: file, key: key, plain: null, keyed: null, plainDone: null,
                 id: WEB.sheets.length};
    file.sheets.push(sheet);
    WEB.sheets.push(sheet);
    if (file.decoded) WEB.startCutting(sheet);
    // By the time decoding starts, the game has named the pictures it needs first.
    WEB.decodeSoon();
    return WEB.sheets.length - 1;
  },

  web_pictures_needed__deps: ['$WEB'],
  web_pictures_needed: function(handles, count, wait) {
    var files = [];
    for (var i = 0; i < count; ++i) {
      var image = WEB.images[HEAP32[(handles >> 2) + i]];
      if (image && files.indexOf(image.sheet.file) < 0) files.push(image.sheet.file);
    }
    files.forEach(function(file) { if (!file.started) WEB.named.push(file); });
    if (wait) WEB.waitFor = WEB.waitFor.concat(files);
    WEB.decodeSoon();
  },

  web_needed_pictures_ready__deps: ['$WEB'],
  web_needed_pictures_ready: function() {
    if (WEB.waitFor.length === 0) return 1;
    WEB.waitFor = WEB.waitFor.filter(function(file) { return !WEB.settled(file); });
    return WEB.waitFor.length === 0 ? 1 : 0;
  },

  web_next_late_failure__deps: ['$WEB'],
  web_next_late_failure: function(out, size) {
    if (WEB.lateFailures.length === 0) return 0;
    stringToUTF8(WEB.lateFailures.shift(), out, size);
    return 1;
  },

  web_image_add__deps: ['$WEB'],
  web_image_add: function(sheet, x, y, w, h) {
    WEB.images.push({sheet: WEB.sheets[sheet], x: x, y: y, w: w, h: h});
    return WEB.images.length - 1;
  },

  web_draw_image__deps: ['$WEB'],
  web_draw_image: function(handle, x, y, w, h, useKey) {
    if (!WEB.shown) return;
    var from = WEB.source(handle, useKey !== 0);
    if (!from) return;
    var ctx = WEB.ctx;
    var image = WEB.images[handle];
    ctx.globalCompositeOperation = WEB.multiply ? 'multiply' : 'source-over';
    ctx.drawImage(from, image.x, image.y, image.w, image.h, x, y, w, h);
  },

  web_draw_turned__deps: ['$WEB'],
  web_draw_turned: function(handle, cx, cy, w, h, radians, mirror, useKey) {
    if (!WEB.shown) return;
    var from = WEB.source(handle, useKey !== 0);
    if (!from) return;
    var ctx = WEB.ctx;
    var image = WEB.images[handle];
    ctx.save();
    ctx.globalCompositeOperation = WEB.multiply ? 'multiply' : 'source-over';
    ctx.translate(cx, cy);
    ctx.rotate(radians);
    if (mirror) ctx.scale(-1, 1);
    ctx.drawImage(from, image.x, image.y, image.w, image.h, -w / 2, -h / 2, w, h);
    ctx.restore();
  },

  // Answers -1 when the page's font did not load: the game's texts would come out in whatever
  // face the browser picks, most likely without Japanese.
  web_font_create__deps: ['$WEB'],
  web_font_create: function(size, bold) {
    var font = {size: size, bold: bold !== 0, ascent: 0};
    var css = font.css = WEB.fontCss(font);
    // Every size is the same face: once one size is made, the face is there for all.
    if (WEB.fonts.length === 0 && !document.fonts.check(css, 'あ')) return -1;
    var ctx = WEB.ctx;
    ctx.font = css;
    ctx.textBaseline = 'alphabetic';
    font.ascent = Math.ceil(ctx.measureText('あ').fontBoundingBoxAscent);
    WEB.fonts.push(font);
    return WEB.fonts.length - 1;
  },

  web_text__deps: ['$WEB'],
  web_text: function(x, y, colour, handle, text, edged) {
    if (!WEB.shown) return;
    var font = WEB.fonts[handle];
    if (!font) return;
    var ctx = WEB.ctx;
    ctx.globalCompositeOperation = 'source-over';
    WEB.setFont(ctx, font);
    ctx.textBaseline = 'alphabetic';
    ctx.lineJoin = 'round';
    var line = WEB.text(text);
    var bold = WEB.boldWidth(font);
    var left = x + bold / 2;
    var baseline = y + font.ascent;
    if (edged) {
      ctx.lineWidth = 2;
      ctx.strokeStyle = '#000000';
      ctx.strokeText(line, left, baseline);
    }
    var css = WEB.colour(colour);
    ctx.fillStyle = css;
    ctx.fillText(line, left, baseline);
    if (bold > 0) {
      ctx.lineWidth = bold;
      ctx.strokeStyle = css;
      ctx.strokeText(line, left, baseline);
    }
  },

  web_text_width__deps: ['$WEB'],
  web_text_width: function(handle, text) {
    var font = WEB.fonts[handle];
    if (!font) return -1;
    WEB.setFont(WEB.ctx, font);
    return Math.ceil(WEB.ctx.measureText(WEB.text(text)).width);
  },

  // -2 when the page has no sound at all, -1 for a file the browser could not decode.
  web_sound_load__deps: ['$WEB'],
  web_sound_load: function(path) {
    if (WEB.audio === null) return -2;
    var name = UTF8ToString(path);
    var buffer = WEB.buffers[name];
    if (!(buffer instanceof AudioBuffer)) {
      err('bangarotta: cannot load the sound ' + name + ': ' +
          (buffer === undefined ? 'no such sound' : buffer));
      return -1;
    }
    var slots = [];
    for (var i = 0; i < WEB.voices; ++i) slots.push({node: null, started: 0, endsAt: 0});
    WEB.sounds.push({buffer: buffer, slots: slots});
    return WEB.sounds.length - 1;
  },

  // Each sound has its voices: one that has finished plays, else the one started longest ago
  // starts over.
  web_sound_play__deps: ['$WEB'],
  web_sound_play: function(handle) {
    var sound = WEB.sounds[handle];
    var audio = WEB.audio;
    if (!sound || audio.state !== 'running') return;
    var now = audio.currentTime;
    var slots = sound.slots;
    var pick = 0;
    for (var i = 0; i < slots.length; ++i) {
      if (slots[i].endsAt <= now) { pick = i; break; }
      if (slots[i].started < slots[pick].started) pick = i;
    }
    var slot = slots[pick];
    if (slot.node && slot.endsAt > now) slot.node.stop();
    var node = audio.createBufferSource();
    node.buffer = sound.buffer;
    node.connect(audio.destination);
    node.start();
    slot.node = node;
    slot.started = ++WEB.plays;
    slot.endsAt = now + sound.buffer.duration;
  },

  // The game has read the frame's input: presses seen so far are no longer news.
  web_forget_presses__deps: ['$WEB'],
  web_forget_presses: function() {
    WEB.keysPressed.fill(0);
    WEB.buttonsPressed = 0;
  },

  web_mouse_buttons__deps: ['$WEB'],
  web_mouse_buttons: function() { return WEB.buttonsHeld | WEB.buttonsPressed; },

  // The pointer in the picture's pixels, held to its edges.
  web_mouse_position__deps: ['$WEB'],
  web_mouse_position: function(x, y) {
    var rect = Module['canvas'].getBoundingClientRect();
    var px = rect.width > 0 ? Math.floor((WEB.clientX - rect.left) * WEB.width / rect.width) : 0;
    var py = rect.height > 0 ?
        Math.floor((WEB.clientY - rect.top) * WEB.height / rect.height) - WEB.pointerRaise : 0;
    HEAP32[x >> 2] = Math.min(Math.max(px, 0), WEB.width - 1);
    HEAP32[y >> 2] = Math.min(Math.max(py, 0), WEB.height - 1);
    // Where the game last read the pointer, for the page's tests as the game's state is.
    Module['pointerX'] = HEAP32[x >> 2];
    Module['pointerY'] = HEAP32[y >> 2];
  },

  // Held or pressed since the frame began, by USB HID usage.
  web_key_usages__deps: ['$WEB'],
  web_key_usages: function(out) {
    for (var i = 0; i < 256; ++i) HEAPU8[out + i] = WEB.keysHeld[i] | WEB.keysPressed[i];
  },

  // The pad mask, from a pad the browser maps in its standard layout: bit 0 down, 1 left,
  // 2 right, 3 up, then A, B, X, Y, the shoulders, back, start and the two sticks.
  web_pad_buttons: function(pad) {
    if (!WEB.padsSeen || !navigator.getGamepads) return 0;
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

  // The save files live in the page's localStorage as base64, one entry per path. Answers the
  // bytes copied, -1 for nothing stored, -2 for an entry that cannot be read back as bytes.
  web_storage_read__deps: ['$WEB'],
  web_storage_read: function(path, out, max) {
    var text;
    try {
      text = window.localStorage.getItem(WEB.kStoragePrefix + UTF8ToString(path));
    } catch (error) {
      return -1;
    }
    if (text === null) return -1;
    var bytes;
    try {
      bytes = atob(text);
    } catch (error) {
      return -2;
    }
    var count = Math.min(bytes.length, max);
    for (var i = 0; i < count; ++i) HEAPU8[out + i] = bytes.charCodeAt(i);
    return count;
  },

  web_storage_exists__deps: ['$WEB'],
  web_storage_exists: function(path) {
    try {
      return window.localStorage.getItem(WEB.kStoragePrefix + UTF8ToString(path)) !== null;
    } catch (error) {
      return false;
    }
  },

  // The page keeps the newest replays under one key, as a list the page's replay list reads:
  // {name, best, data (base64)}, newest last. Answers 0 when kept; else the reason, in memory the
  // caller frees.
  web_keep_replay__deps: ['$WEB'],
  web_keep_replay: function(name, best, bytes, count) {
    var text = WEB.binary(bytes, count);
    var key = WEB.kStoragePrefix + 'replays';
    try {
      var kept = JSON.parse(window.localStorage.getItem(key) || '[]');
      if (!Array.isArray(kept)) kept = [];
      var date = new Date();
      var pad = function(n) { return (n < 10 ? '0' : '') + n; };
      var stamp = date.getFullYear() + '-' + pad(date.getMonth() + 1) + '-' + pad(date.getDate()) +
          '_' + pad(date.getHours()) + '-' + pad(date.getMinutes()) + '-' + pad(date.getSeconds());
      kept.push({name: stamp + '_' + UTF8ToString(name) + (best ? '_best' : ''), best: best !== 0,
                 data: btoa(text)});
      while (kept.length > WEB.kReplaysKept) kept.shift();
      window.localStorage.setItem(key, JSON.stringify(kept));
      // The page is told; it redraws its list when it chooses, not inside this frame.
      if (window.bangarottaReplaysChanged) window.bangarottaReplaysChanged();
      return 0;
    } catch (error) {
      var reason = 'the browser refused to keep replays (' +
          ((error && (error.name + ': ' + error.message)) || 'refused') + ')';
      var size = lengthBytesUTF8(reason) + 1;
      var out = _malloc(size);
      stringToUTF8(reason, out, size);
      return out;
    }
  },

  // Answers 0 when stored; else the browser's reason, in memory the caller frees.
  web_storage_write__deps: ['$WEB'],
  web_storage_write: function(path, bytes, count) {
    var text = WEB.binary(bytes, count);
    try {
      window.localStorage.setItem(WEB.kStoragePrefix + UTF8ToString(path), btoa(text));
      return 0;
    } catch (error) {
      var reason = (error && (error.name + ': ' + error.message)) || 'refused';
      var size = lengthBytesUTF8(reason) + 1;
      var out = _malloc(size);
      stringToUTF8(reason, out, size);
      return out;
    }
  },
};

mergeInto(LibraryManager.library, LibraryBangarottaWeb);
