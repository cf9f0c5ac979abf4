// The pictures: the browser decodes each picture file off the page's thread, in the order the
// game needs them, and its sheets are cut and keyed a slice at a time between frames, so that
// drawing in a frame is only drawing. The largest of the roles, and the one whose timing matters
// most, so it stands apart from the canvas it draws on.

var LibraryBangarottaPictures = {
  $PICTURES__deps: ['$WEB'],
  $PICTURES: {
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
    // Pictures that failed to decode, {path, error}, for the game to say in the player's words.
    lateFailures: [],
    // Sheets cut and keyed a slice at a time between frames; a slice takes about this long.
    kSliceMs: 4,
    kRowsPerSlice: 64,
    cutting: [],
    cutScheduled: false,
    sheets: [],
    images: [],

    file: function(path) {
      var file = PICTURES.files[path];
      if (!file) {
        // keyedAs: the colour key the site's build keyed the file with, or -1 (see siteKey).
        file = PICTURES.files[path] = {path: path, sheets: [], started: false, decoded: false,
                                       bitmap: null, error: null, keyedAs: -1, clear: false};
        PICTURES.opened.push(file);
      }
      return file;
    },

    // The next file to decode: one the game has named, else one it has opened.
    nextFile: function() {
      var pick = function(list) {
        while (list.length > 0 && list[0].started) list.shift();
        return list.length > 0 ? list.shift() : null;
      };
      return pick(PICTURES.named) || pick(PICTURES.opened);
    },

    // Decoding starts in a task of its own once the frame that asked for it is over: reading a
    // file and handing it to the browser would otherwise hold that frame up.
    decodeSoon: function() {
      if (PICTURES.decodeScheduled) return;
      PICTURES.decodeScheduled = true;
      setTimeout(function() {
        PICTURES.decodeScheduled = false;
        PICTURES.decodeQueued();
      }, 0);
    },

    // The browser decodes off the page's thread; the cutting and keying are done a slice at a
    // time between frames (cutSlice).
    decodeQueued: function() {
      while (PICTURES.decodingNow < PICTURES.kDecodersAtOnce) {
        var file = PICTURES.nextFile();
        if (!file) return;
        file.started = true;
        ++PICTURES.decodingNow;
        PICTURES.decodeFile(file).then(function() {
          --PICTURES.decodingNow;
          PICTURES.decodeQueued();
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
      file.keyedAs = PICTURES.siteKey(bytes);
      file.clear = file.keyedAs >= 0 && bytes[kPngColourTypeAt] === kRgbaColourType;
      // A file keyed by the site's build has only clear and opaque pixels, which premultiplying
      // keeps; any other is keyed here from its colours as they stand.
      var premultiply = file.keyedAs >= 0 ? 'premultiply' : 'none';
      return createImageBitmap(new Blob([bytes]),
                               {premultiplyAlpha: premultiply, colorSpaceConversion: 'none'})
          .then(function(bitmap) {
            file.bitmap = bitmap;
            file.decoded = true;
            file.sheets.forEach(PICTURES.startCutting);
          }, function(error) {
            file.error = (error && error.message) || 'undecodable';
            PICTURES.lateFailures.push({path: file.path, error: file.error});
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
        PICTURES.sheetReady(sheet, file.bitmap);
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
        PICTURES.sheetReady(sheet, file.bitmap);
        return;
      }
      var keyed = new OffscreenCanvas(bitmap.width, bitmap.height);
      var ctx = keyed.getContext('2d', {willReadFrequently: true});
      ctx.drawImage(file.keyedAs >= 0 ? plain : bitmap, 0, 0);
      PICTURES.cutting.push({sheet: sheet, canvas: keyed, ctx: ctx, row: 0, clearFound: false});
      PICTURES.scheduleCutting();
    },

    // Once every sheet on a file is cut, the decoded file is let go, unless it is one of a
    // sheet's copies: the copies are what draw.
    sheetReady: function(sheet, keyed) {
      sheet.plain = sheet.plainDone;
      sheet.keyed = keyed;
      sheet.plainDone = null;
      var file = sheet.file;
      if (file.bitmap && PICTURES.settled(file)) {
        var drawn = file.sheets.some(function(other) {
          return other.keyed === file.bitmap || other.plain === file.bitmap;
        });
        if (!drawn) file.bitmap.close();
        file.bitmap = null;
      }
    },

    scheduleCutting: function() {
      if (PICTURES.cutScheduled || PICTURES.cutting.length === 0) return;
      PICTURES.cutScheduled = true;
      setTimeout(PICTURES.cutSlice, 0);
    },

    cutSlice: function() {
      PICTURES.cutScheduled = false;
      var until = performance.now() + PICTURES.kSliceMs;
      while (PICTURES.cutting.length > 0 && performance.now() < until) {
        var job = PICTURES.cutting[0];
        var sheet = job.sheet;
        var w = job.canvas.width;
        var rows = Math.min(PICTURES.kRowsPerSlice, job.canvas.height - job.row);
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
          PICTURES.cutting.shift();
          var keyed = job.clearFound ? job.canvas.transferToImageBitmap() : sheet.plainDone;
          PICTURES.sheetReady(sheet, keyed);
        }
      }
      PICTURES.scheduleCutting();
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
        PICTURES.named.unshift(file);
        PICTURES.decodeSoon();
        return;
      }
      var at = PICTURES.cutting.findIndex(function(job) { return job.sheet === sheet; });
      if (at > 0) PICTURES.cutting.unshift(PICTURES.cutting.splice(at, 1)[0]);
    },

    source: function(handle, useKey) {
      var image = PICTURES.images[handle];
      if (!image) return null;
      var sheet = image.sheet;
      if (sheet.file.error !== null) return null;
      if (sheet.keyed === null) {
        PICTURES.hurry(sheet);
        return null;
      }
      return useKey ? sheet.keyed : sheet.plain;
    },

    // The bytes of the decoded pictures the page holds, for the bench as the game's state is
    // for the tests: each decoded file not yet let go, and each sheet's copies, four bytes a pixel.
    bytesHeld: function() {
      var held = new Set();
      Object.keys(PICTURES.files).forEach(function(path) {
        var file = PICTURES.files[path];
        if (file.bitmap) held.add(file.bitmap);
        file.sheets.forEach(function(sheet) {
          [sheet.plain, sheet.keyed, sheet.plainDone].forEach(function(copy) {
            if (copy) held.add(copy);
          });
        });
      });
      PICTURES.cutting.forEach(function(job) { held.add(job.canvas); });
      var bytes = 0;
      held.forEach(function(picture) { bytes += picture.width * picture.height * 4; });
      return bytes;
    },
  },

  // A picture's sheet is keyed with the colour key it was loaded under; -1 for none. The game
  // has checked the file's header; the browser decodes it in its turn.
  web_sheet_open__deps: ['$PICTURES'],
  web_sheet_open: function(path, key) {
    var name = UTF8ToString(path);
    var file = PICTURES.file(name.indexOf('/') === 0 ? name.slice(1) : name);
    // Failed to decode before: the game has said why, and says it again.
    if (file.error !== null) return -1;
    // A game started again in the page (after a replay, or for one) opens the same sheets: they
    // are cut once.
    var same = file.sheets.find(function(sheet) { return sheet.key === key; });
    if (same) return same.id;
    var sheet = {file: file, key: key, plain: null, keyed: null, plainDone: null,
                 id: PICTURES.sheets.length};
    file.sheets.push(sheet);
    PICTURES.sheets.push(sheet);
    if (file.decoded) PICTURES.startCutting(sheet);
    // By the time decoding starts, the game has named the pictures it needs first.
    PICTURES.decodeSoon();
    return PICTURES.sheets.length - 1;
  },

  web_pictures_needed__deps: ['$PICTURES'],
  web_pictures_needed: function(handles, count, wait) {
    var files = [];
    for (var i = 0; i < count; ++i) {
      var image = PICTURES.images[HEAP32[(handles >> 2) + i]];
      if (image && files.indexOf(image.sheet.file) < 0) files.push(image.sheet.file);
    }
    files.forEach(function(file) { if (!file.started) PICTURES.named.push(file); });
    if (wait) PICTURES.waitFor = PICTURES.waitFor.concat(files);
    PICTURES.decodeSoon();
  },

  web_needed_pictures_ready__deps: ['$PICTURES'],
  web_needed_pictures_ready: function() {
    if (PICTURES.waitFor.length === 0) return 1;
    PICTURES.waitFor = PICTURES.waitFor.filter(function(file) { return !PICTURES.settled(file); });
    return PICTURES.waitFor.length === 0 ? 1 : 0;
  },

  web_next_late_failure__deps: ['$PICTURES'],
  web_next_late_failure: function(path, pathSize, reason, reasonSize) {
    if (PICTURES.lateFailures.length === 0) return 0;
    var failure = PICTURES.lateFailures.shift();
    stringToUTF8(failure.path, path, pathSize);
    stringToUTF8(failure.error, reason, reasonSize);
    return 1;
  },

  web_image_add__deps: ['$PICTURES'],
  web_image_add: function(sheet, x, y, w, h) {
    PICTURES.images.push({sheet: PICTURES.sheets[sheet], x: x, y: y, w: w, h: h});
    return PICTURES.images.length - 1;
  },

  web_draw_image__deps: ['$WEB', '$PICTURES'],
  web_draw_image: function(handle, x, y, w, h, useKey) {
    if (!WEB.shown) return;
    var from = PICTURES.source(handle, useKey !== 0);
    if (!from) return;
    var ctx = WEB.ctx;
    var image = PICTURES.images[handle];
    ctx.globalCompositeOperation = WEB.multiply ? 'multiply' : 'source-over';
    ctx.drawImage(from, image.x, image.y, image.w, image.h, x, y, w, h);
  },

  web_draw_turned__deps: ['$WEB', '$PICTURES'],
  web_draw_turned: function(handle, cx, cy, w, h, radians, mirror, useKey) {
    if (!WEB.shown) return;
    var from = PICTURES.source(handle, useKey !== 0);
    if (!from) return;
    var ctx = WEB.ctx;
    var image = PICTURES.images[handle];
    ctx.save();
    ctx.globalCompositeOperation = WEB.multiply ? 'multiply' : 'source-over';
    ctx.translate(cx, cy);
    ctx.rotate(radians);
    if (mirror) ctx.scale(-1, 1);
    ctx.drawImage(from, image.x, image.y, image.w, image.h, -w / 2, -h / 2, w, h);
    ctx.restore();
  },
};

mergeInto(LibraryManager.library, LibraryBangarottaPictures);
