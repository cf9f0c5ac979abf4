// Touch play. A finger on the picture is the pointer: it goes where the finger lands and follows
// it. Lifting the finger presses and releases the left button there, so a player holds a finger
// to aim through the wind-up and lifts it to swing, and taps to choose in the menus. A second
// finger tapped while the first is down is the right button, and the gesture then presses
// nothing more. While the game says the pointer aims the bat, the pointer stands a little above
// the finger, which would otherwise hide the aim point and the ball. The page takes every touch
// on the picture for itself: no scrolling, zooming, selection or long-press menu.

var LibraryBangarottaTouch = {
  $TOUCH__deps: ['$WEB', '$AUDIO', '$PAGE'],
  $TOUCH: {
    // The identifier of the finger that is the pointer, while it is down.
    finger: null,
    // The pointer was put by a finger last, not by the mouse.
    fromFinger: false,
    // Another finger came down during this gesture: it was the right button's.
    others: false,
    // How far above the finger the pointer stands, in the picture's pixels.
    offset: 0,

    // The pointer stands above the finger in the picture's pixels, so the frame that reads it,
    // which measures the canvas anyway, places it; a touch event measures nothing.
    place: function() {
      WEB.pointerRaise = TOUCH.fromFinger ? TOUCH.offset : 0;
    },

    find: function(touches, identifier) {
      for (var i = 0; i < touches.length; ++i) {
        if (touches[i].identifier === identifier) return touches[i];
      }
      return null;
    },

    follow: function(touch) {
      WEB.clientX = touch.clientX;
      WEB.clientY = touch.clientY;
      TOUCH.fromFinger = true;
      TOUCH.place();
    },

    pressRight: function() {
      WEB.buttonsPressed |= 2;
    },

    listen: function(canvas) {
      var options = {passive: false};
      canvas.addEventListener('touchstart', function(e) {
        e.preventDefault();
        var alone = TOUCH.finger === null && e.touches.length === 1;
        if (alone) {
          TOUCH.finger = e.changedTouches[0].identifier;
          TOUCH.others = false;
          TOUCH.follow(e.changedTouches[0]);
        } else if (!TOUCH.others) {
          TOUCH.others = true;
          TOUCH.pressRight();
        }
      }, options);
      canvas.addEventListener('touchmove', function(e) {
        e.preventDefault();
        var touch = TOUCH.find(e.changedTouches, TOUCH.finger);
        if (touch) TOUCH.follow(touch);
      }, options);
      var lift = function(e, cancelled) {
        e.preventDefault();
        // Browsers let sound start on the lifting of a finger, not on its landing.
        AUDIO.startAudio();
        var touch = TOUCH.find(e.changedTouches, TOUCH.finger);
        if (!touch) return;
        TOUCH.follow(touch);
        if (!cancelled && !TOUCH.others) WEB.buttonsPressed |= 1;
        TOUCH.finger = null;
      };
      canvas.addEventListener('touchend', function(e) { lift(e, false); }, options);
      canvas.addEventListener('touchcancel', function(e) { lift(e, true); }, options);
      // The mouse takes the pointer back where a machine has both.
      window.addEventListener('mousemove', function() {
        TOUCH.fromFinger = false;
        TOUCH.place();
      });
      // The page's own right button, for a player who would rather not use two fingers.
      PAGE.page.offerRightButton(TOUCH.pressRight);
    },
  },

  web_touch_open__deps: ['$TOUCH', '$PAGE'],
  web_touch_open: function() { TOUCH.listen(PAGE.page.canvas); },

  web_pointer_offset__deps: ['$TOUCH'],
  web_pointer_offset: function(offset) {
    TOUCH.offset = offset;
    TOUCH.place();
  },
};

mergeInto(LibraryManager.library, LibraryBangarottaTouch);
