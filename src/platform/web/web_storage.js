// The save files and the kept replays, between the game's memory and the page's storage: the
// page keeps them (web/page/storage.js has the keys and the formats); this file moves the bytes
// and turns a refusal into the reason the game says. Apart because it alone handles what
// outlasts the page.

var LibraryBangarottaStorage = {
  $STORAGE: {
    // The browser's reason for a refusal, in memory the caller frees.
    refusal: function(error) {
      var reason = (error && (error.name + ': ' + error.message)) || 'refused';
      var size = lengthBytesUTF8(reason) + 1;
      var out = _malloc(size);
      stringToUTF8(reason, out, size);
      return out;
    },
  },

  // Answers the bytes copied, -1 for nothing stored, -2 for an entry that cannot be read back as
  // bytes.
  web_storage_read__deps: ['$PAGE'],
  web_storage_read: function(path, out, max) {
    var bytes = PAGE.page.readFile(UTF8ToString(path));
    if (bytes === null) return -1;
    if (bytes === false) return -2;
    var count = Math.min(bytes.length, max);
    HEAPU8.set(bytes.subarray(0, count), out);
    return count;
  },

  web_storage_exists__deps: ['$PAGE'],
  web_storage_exists: function(path) { return PAGE.page.fileExists(UTF8ToString(path)) ? 1 : 0; },

  // Answers 0 when stored; else the browser's reason, in memory the caller frees.
  web_storage_write__deps: ['$PAGE', '$STORAGE'],
  web_storage_write: function(path, bytes, count) {
    try {
      PAGE.page.writeFile(UTF8ToString(path), HEAPU8.subarray(bytes, bytes + count));
      return 0;
    } catch (error) {
      return STORAGE.refusal(error);
    }
  },

  // The replay among the page's newest. Answers 0 when kept; else the reason, in memory the
  // caller frees.
  web_keep_replay__deps: ['$PAGE', '$STORAGE'],
  web_keep_replay: function(name, best, bytes, count) {
    try {
      PAGE.page.keepReplay(UTF8ToString(name), best !== 0, HEAPU8.subarray(bytes, bytes + count));
      return 0;
    } catch (error) {
      return STORAGE.refusal(error);
    }
  },
};

mergeInto(LibraryManager.library, LibraryBangarottaStorage);
