// What the web platform's roles share: the picture's size and the canvas's context, which the
// canvas, the pictures and the text all draw on; whether this frame draws; the pointer and the
// mouse buttons, which the mouse (web_input.js) and fingers (web_touch.js) both move; and the
// colours as the canvas takes them. It stands alone so that each role depends on it and on no
// other role's state.

var LibraryBangarottaCore = {
  $WEB: {
    // The picture's size, as the game gives it (web_open).
    width: 0,
    height: 0,
    ctx: null,
    multiply: false,
    // False while a frame runs whose picture another frame of the same call replaces.
    shown: true,
    buttonsHeld: 0,
    buttonsPressed: 0,
    clientX: 0,
    clientY: 0,
    // How far above (clientX, clientY) the pointer stands, in the picture's pixels: a finger's
    // pointer stands above it while it aims the bat (web_touch.js).
    pointerRaise: 0,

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
  },
};

mergeInto(LibraryManager.library, LibraryBangarottaCore);
