// The page's storage: the save files and the list of kept replays in localStorage, as base64,
// and the player's sound volume. Apart because it alone reads and writes what outlasts the page.

var LibraryBangarottaStorage = {
  $STORAGE: {
    kStoragePrefix: 'bangarotta/',
    kReplaysKept: 10,

    // Bytes of the heap as a string of one character each, as btoa takes them: a string per
    // slice, not one per byte, so that the frame that keeps a derby leaves little for the
    // collector.
    kBytesPerSlice: 8192,
    binary: function(pointer, count) {
      var slices = [];
      for (var at = 0; at < count; at += STORAGE.kBytesPerSlice) {
        var end = Math.min(count, at + STORAGE.kBytesPerSlice);
        slices.push(String.fromCharCode.apply(null, HEAPU8.subarray(pointer + at, pointer + end)));
      }
      return slices.join('');
    },

    // The volume as {percent, muted}, under its own key: not one of the game's files, which
    // replays and the page's download of progress leave out.
    kVolumeKey: 'bangarotta/volume',
    keepVolume: function(volume) {
      try {
        window.localStorage.setItem(STORAGE.kVolumeKey, JSON.stringify(volume));
      } catch (error) {
        // Refused: the volume holds for this visit.
      }
    },
    // Nothing for none kept, or for what is not a volume.
    keptVolume: function() {
      var kept;
      try {
        kept = JSON.parse(window.localStorage.getItem(STORAGE.kVolumeKey));
      } catch (error) {
        return null;
      }
      if (!kept || typeof kept.percent !== 'number' || !(kept.percent >= 0 && kept.percent <= 100)) {
        return null;
      }
      return {percent: Math.round(kept.percent), muted: kept.muted === true};
    },
  },

  // The save files live in the page's localStorage as base64, one entry per path. Answers the
  // bytes copied, -1 for nothing stored, -2 for an entry that cannot be read back as bytes.
  web_storage_read__deps: ['$STORAGE'],
  web_storage_read: function(path, out, max) {
    var text;
    try {
      text = window.localStorage.getItem(STORAGE.kStoragePrefix + UTF8ToString(path));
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

  web_storage_exists__deps: ['$STORAGE'],
  web_storage_exists: function(path) {
    try {
      return window.localStorage.getItem(STORAGE.kStoragePrefix + UTF8ToString(path)) !== null;
    } catch (error) {
      return false;
    }
  },

  // The page keeps the newest replays under one key, as a list the page's replay list reads:
  // {name, best, data (base64)}, newest last. Answers 0 when kept; else the browser's reason, in
  // memory the caller frees.
  web_keep_replay__deps: ['$PAGE', '$STORAGE'],
  web_keep_replay: function(name, best, bytes, count) {
    var text = STORAGE.binary(bytes, count);
    var key = STORAGE.kStoragePrefix + 'replays';
    try {
      var kept = JSON.parse(window.localStorage.getItem(key) || '[]');
      if (!Array.isArray(kept)) kept = [];
      var date = new Date();
      var pad = function(n) { return (n < 10 ? '0' : '') + n; };
      var stamp = date.getFullYear() + '-' + pad(date.getMonth() + 1) + '-' + pad(date.getDate()) +
          '_' + pad(date.getHours()) + '-' + pad(date.getMinutes()) + '-' + pad(date.getSeconds());
      kept.push({name: stamp + '_' + UTF8ToString(name) + (best ? '_best' : ''), best: best !== 0,
                 data: btoa(text)});
      while (kept.length > STORAGE.kReplaysKept) kept.shift();
      window.localStorage.setItem(key, JSON.stringify(kept));
      // The page is told; it redraws its list when it chooses, not inside this frame.
      PAGE.replaysChanged();
      return 0;
    } catch (error) {
      var reason = (error && (error.name + ': ' + error.message)) || 'refused';
      var size = lengthBytesUTF8(reason) + 1;
      var out = _malloc(size);
      stringToUTF8(reason, out, size);
      return out;
    }
  },

  // Answers 0 when stored; else the browser's reason, in memory the caller frees.
  web_storage_write__deps: ['$STORAGE'],
  web_storage_write: function(path, bytes, count) {
    var text = STORAGE.binary(bytes, count);
    try {
      window.localStorage.setItem(STORAGE.kStoragePrefix + UTF8ToString(path), btoa(text));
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

mergeInto(LibraryManager.library, LibraryBangarottaStorage);
