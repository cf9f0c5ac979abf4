// The canvas: opening the platform on the page's canvas, and the frame's fills and lines. The
// pictures (web_pictures.js) and the text (web_text.js) draw on the same context; this file holds
// what draws without either.

var LibraryBangarottaCanvas = {
  web_open__deps: ['$WEB', '$PAGE', '$AUDIO', '$INPUT', '$PICTURES'],
  web_open: function(width, height, voices) {
    var canvas = PAGE.page.canvas;
    WEB.width = canvas.width = width;
    WEB.height = canvas.height = height;
    AUDIO.voices = voices;
    WEB.ctx = canvas.getContext('2d', {alpha: false});
    WEB.ctx.imageSmoothingEnabled = false;
    PAGE.page.offerPictureBytes(PICTURES.bytesHeld);
    INPUT.listen(canvas);
  },

  web_show_frame__deps: ['$WEB'],
  web_show_frame: function(shown) { WEB.shown = shown !== 0; },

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
};

mergeInto(LibraryManager.library, LibraryBangarottaCanvas);
