// Sound through Web Audio: the sounds decoded before the game starts, each played on its own
// voices through one gain, the player's volume, and sound started on the player's first gesture,
// as browsers require. Nothing else touches the audio context.
//
// The volume: the page's buttons set it through setSoundVolume(percent, muted), which this file
// offers the page (percent 0 to 100; muted silences every sound at once, those playing too, and
// keeps the percent for the unmute), as the game's own Platform::set_sound_volume does;
// soundVolume() answers {percent, muted}. The page keeps it in its storage (web/page/storage.js),
// and it is read back when the page opens. What the platform
// says of the audio it cannot have goes to the game, which says it in the player's words.

var LibraryBangarottaAudio = {
  $AUDIO__deps: ['$PAGE'],
  $AUDIO: {
    // Each sound's voices, as the game gives them (web_open).
    voices: 0,
    audio: null,
    // Every voice plays into this; it alone goes to the speakers.
    master: null,
    volume: {percent: 100, muted: false},
    sounds: [],
    buffers: {},
    plays: 0,
    // What went wrong with the audio, {kind, detail}, for the game to say (web_next_audio_problem).
    problems: [],
    kNoWebAudio: 1,
    kUnopenable: 2,
    kKeptOff: 3,

    gain: function() {
      return AUDIO.volume.muted ? 0 : AUDIO.volume.percent / 100;
    },

    // At once, not ramped: a mute on a train has to be a mute now.
    setVolume: function(percent, muted) {
      var clamped = Math.max(0, Math.min(100, Math.round(Number(percent) || 0)));
      AUDIO.volume = {percent: clamped, muted: Boolean(muted)};
      if (AUDIO.master) AUDIO.master.gain.setValueAtTime(AUDIO.gain(), AUDIO.audio.currentTime);
      PAGE.page.keepVolume(AUDIO.volume);
    },

    // Browsers keep sound off until the player has clicked or pressed a key on the page.
    startAudio: function() {
      if (AUDIO.audio && AUDIO.audio.state === 'suspended') {
        AUDIO.audio.resume().catch(function(error) {
          AUDIO.problems.push({kind: AUDIO.kKeptOff, detail: String(error && error.message)});
        });
      }
    },

    openAudio: function() {
      AUDIO.volume = PAGE.page.keptVolume() || AUDIO.volume;
      PAGE.page.offerSoundVolume(AUDIO.setVolume, function() {
        return {percent: AUDIO.volume.percent, muted: AUDIO.volume.muted};
      });
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        AUDIO.problems.push({kind: AUDIO.kNoWebAudio, detail: ''});
        return;
      }
      try {
        AUDIO.audio = new Context();
        AUDIO.master = AUDIO.audio.createGain();
        AUDIO.master.gain.value = AUDIO.gain();
        AUDIO.master.connect(AUDIO.audio.destination);
      } catch (error) {
        AUDIO.audio = null;
        AUDIO.master = null;
        AUDIO.problems.push({kind: AUDIO.kUnopenable, detail: String(error && error.message)});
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

  // -2 when the page has no sound at all; -1 for a file the browser could not decode, with the
  // browser's reason copied to `reason`.
  web_sound_load__deps: ['$AUDIO'],
  web_sound_load: function(path, reason, size) {
    if (AUDIO.audio === null) return -2;
    var name = UTF8ToString(path);
    var buffer = AUDIO.buffers[name];
    if (!(buffer instanceof AudioBuffer)) {
      stringToUTF8(buffer === undefined ? 'no such sound' : String(buffer), reason, size);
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
    node.connect(AUDIO.master);
    node.start();
    slot.node = node;
    slot.started = ++AUDIO.plays;
    slot.endsAt = now + sound.buffer.duration;
  },

  web_sound_volume__deps: ['$AUDIO'],
  web_sound_volume: function(percent, muted) { AUDIO.setVolume(percent, muted !== 0); },

  // The next problem with the audio (AUDIO.kNoWebAudio, kUnopenable, kKeptOff), the browser's
  // words for it copied to `detail`; 0 when none is left.
  web_next_audio_problem__deps: ['$AUDIO'],
  web_next_audio_problem: function(detail, size) {
    if (AUDIO.problems.length === 0) return 0;
    var problem = AUDIO.problems.shift();
    stringToUTF8(problem.detail, detail, size);
    return problem.kind;
  },
};

mergeInto(LibraryManager.library, LibraryBangarottaAudio);
