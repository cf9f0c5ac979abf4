// Sound through Web Audio: the sounds decoded before the game starts, each played on its own
// voices, and sound started on the player's first gesture, as browsers require. Nothing else
// touches the audio context.

var LibraryBangarottaAudio = {
  $AUDIO__deps: ['$PAGE'],
  $AUDIO: {
    // Each sound's voices, as the game gives them (web_open).
    voices: 0,
    audio: null,
    sounds: [],
    buffers: {},
    plays: 0,

    // Browsers keep sound off until the player has clicked or pressed a key on the page.
    startAudio: function() {
      if (AUDIO.audio && AUDIO.audio.state === 'suspended') {
        AUDIO.audio.resume().catch(function(error) {
          PAGE.page.notice('Sound stays off: ' + error.message);
        });
      }
    },

    openAudio: function() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        PAGE.page.notice('No sound: this browser has no Web Audio. The game plays on silently.');
        return;
      }
      try {
        AUDIO.audio = new Context();
      } catch (error) {
        PAGE.page.notice('No sound (' + error.message + '). The game plays on silently.');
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

    // The browser decodes sounds only asynchronously: they are decoded before the game starts
    // (web_prepare). Pictures are decoded while it runs.
    prepareSounds: function() {
      var sounds = AUDIO.audio === null ? [] : AUDIO.filesUnder('sound').map(function(path) {
        var bytes = FS.readFile(path);
        var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        return AUDIO.audio.decodeAudioData(copy).then(
            function(buffer) { AUDIO.buffers[path] = buffer; },
            function(error) { AUDIO.buffers[path] = (error && error.message) || 'undecodable'; });
      });
      return Promise.all(sounds);
    },
  },

  // -2 when the page has no sound at all, -1 for a file the browser could not decode.
  web_sound_load__deps: ['$AUDIO'],
  web_sound_load: function(path) {
    if (AUDIO.audio === null) return -2;
    var name = UTF8ToString(path);
    var buffer = AUDIO.buffers[name];
    if (!(buffer instanceof AudioBuffer)) {
      err('bangarotta: cannot load the sound ' + name + ': ' +
          (buffer === undefined ? 'no such sound' : buffer));
      return -1;
    }
    var slots = [];
    for (var i = 0; i < AUDIO.voices; ++i) slots.push({node: null, started: 0, endsAt: 0});
    AUDIO.sounds.push({buffer: buffer, slots: slots});
    return AUDIO.sounds.length - 1;
  },

  // Each sound has its voices: one that has finished plays, else the one started longest ago
  // starts over.
  web_sound_play__deps: ['$AUDIO'],
  web_sound_play: function(handle) {
    var sound = AUDIO.sounds[handle];
    var audio = AUDIO.audio;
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
    slot.started = ++AUDIO.plays;
    slot.endsAt = now + sound.buffer.duration;
  },
};

mergeInto(LibraryManager.library, LibraryBangarottaAudio);
