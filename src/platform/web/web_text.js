// Text in the page's font: the fonts the game makes, its texts kept as strings from frame to
// frame, and drawing and measuring them. Apart from the canvas because of the font and the cache
// of texts, which nothing else uses.

var LibraryBangarottaText = {
  $TEXT: {
    kFontFamily: 'GameGothic',
    fonts: [],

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
      var kept = TEXT.texts[hash];
      if (kept && kept.bytes.length === end - pointer) {
        var i = 0;
        while (i < kept.bytes.length && kept.bytes[i] === HEAPU8[pointer + i]) ++i;
        if (i === kept.bytes.length) return kept.text;
      }
      if (!kept && ++TEXT.textsKept > TEXT.kTextsKept) {
        TEXT.texts = {};
        TEXT.textsKept = 1;
      }
      kept = TEXT.texts[hash] = {bytes: HEAPU8.slice(pointer, end), text: UTF8ToString(pointer)};
      return kept.text;
    },

    // The page's font is loaded before the game starts (web_prepare); a font that fails to load
    // is found when the game makes its first (web_font_create).
    loadFont: function() {
      return document.fonts.load('16px ' + TEXT.kFontFamily, 'あA').catch(function() {});
    },

    // Heavy text is the plain face thickened by a sixteenth of its size, which comes nearest the
    // desktop's bold (its font renderer emboldens the outlines); the browser's own is thinner.
    fontCss: function(font) {
      return font.size + 'px ' + TEXT.kFontFamily;
    },

    boldWidth: function(font) {
      return font.bold ? font.size / 16 : 0;
    },

    setFont: function(ctx, font) {
      ctx.font = font.css;
    },
  },

  // Answers -1 when the page's font did not load: the game's texts would come out in whatever
  // face the browser picks, most likely without Japanese.
  web_font_create__deps: ['$WEB', '$TEXT'],
  web_font_create: function(size, bold) {
    var font = {size: size, bold: bold !== 0, ascent: 0};
    var css = font.css = TEXT.fontCss(font);
    // Every size is the same face: once one size is made, the face is there for all.
    if (TEXT.fonts.length === 0 && !document.fonts.check(css, 'あ')) return -1;
    var ctx = WEB.ctx;
    ctx.font = css;
    ctx.textBaseline = 'alphabetic';
    font.ascent = Math.ceil(ctx.measureText('あ').fontBoundingBoxAscent);
    TEXT.fonts.push(font);
    return TEXT.fonts.length - 1;
  },

  web_text__deps: ['$WEB', '$TEXT'],
  web_text: function(x, y, colour, handle, text, edged) {
    if (!WEB.shown) return;
    var font = TEXT.fonts[handle];
    if (!font) return;
    var ctx = WEB.ctx;
    ctx.globalCompositeOperation = 'source-over';
    TEXT.setFont(ctx, font);
    ctx.textBaseline = 'alphabetic';
    ctx.lineJoin = 'round';
    var line = TEXT.text(text);
    var bold = TEXT.boldWidth(font);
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

  web_text_width__deps: ['$WEB', '$TEXT'],
  web_text_width: function(handle, text) {
    var font = TEXT.fonts[handle];
    if (!font) return -1;
    TEXT.setFont(WEB.ctx, font);
    return Math.ceil(WEB.ctx.measureText(TEXT.text(text)).width);
  },
};

mergeInto(LibraryManager.library, LibraryBangarottaText);
