#pragma once

#include <SDL.h>

#include <array>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "platform/language.h"
#include "platform/sdl/sound_mixer.h"
#include "platform/sound_voices.h"
#include "platform/sound_volume.h"

// Sounds through SDL's own audio: SDL reads each WAV file, converts it to the device's format and
// mixes it into the device's stream; the store keeps only which sounds are playing and how far
// they have got. Each sound owns kVoicesPerSound voices. Without an audio device the game runs
// silent.
//
// The device is opened on a thread of its own, while the window opens and the game boots: the
// sound libraries take longer to load and to look for a device than anything the title's first
// frame needs, and that frame plays no sound. Files are read as they are loaded, so a missing or
// damaged one fails at once; their samples are converted once the device is there.
class SoundStore {
  public:
    // Sounds are named relative to `folder`. Call only once SDL's other subsystems are started:
    // the thread starts SDL's audio meanwhile.
    explicit SoundStore(std::filesystem::path folder = ".", Language language = Language::japanese);
    ~SoundStore();
    SoundStore(const SoundStore&) = delete;
    SoundStore& operator=(const SoundStore&) = delete;

    int load(const std::string& path);
    // The first play waits for the device if it is still being looked for.
    void play(int handle);
    // Takes the device once it is open, without waiting for it; called once a frame.
    void poll();
    // Every sound from the next buffer on, those playing included.
    void set_volume(SoundVolume volume);
    SoundVolume volume() const { return volume_; }

  private:
    std::filesystem::path folder_;
    Language language_;

    struct Sound {
        std::vector<Uint8> samples;                       // in the device's format once converted
        SDL_AudioSpec format{};                           // of `samples`
        std::array<unsigned, kVoicesPerSound> started{};  // play counter when each voice began
    };
    struct Device {
        SDL_AudioDeviceID id = 0;
        SDL_AudioSpec format{};
    };

    // Waits for the device when `wait`; then converts the sounds and starts it.
    void take_device(bool wait);
    static void fill_stream(void* store, Uint8* stream, int length);
    void mix(Uint8* stream, int length);

    std::future<Device> opening_;  // until the device is taken
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec device_format_{};
    unsigned plays_ = 0;
    std::vector<std::string> paths_;  // of the sounds, to name one that cannot be converted
    // The audio thread reads both while it mixes; they change only with the device locked.
    std::vector<Sound> sounds_;
    std::vector<MixVoice> voices_;
    SoundVolume volume_;
    int mix_volume_ = SDL_MIX_MAXVOLUME;
};
