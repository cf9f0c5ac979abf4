#pragma once

#include <SDL.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/language.h"
#include "platform/sound_voices.h"

// Sounds through SDL's own audio: SDL reads each WAV file, converts it to the device's format and
// mixes it into the device's stream; the store keeps only which sounds are playing and how far
// they have got. Each sound owns kVoicesPerSound voices. Without an audio device the game runs
// silent.
class SoundStore {
  public:
    // Sounds are named relative to `folder`.
    explicit SoundStore(std::filesystem::path folder = ".", Language language = Language::japanese);
    ~SoundStore();
    SoundStore(const SoundStore&) = delete;
    SoundStore& operator=(const SoundStore&) = delete;

    int load(const std::string& path);
    void play(int handle);
    bool has_device() const { return device_ != 0; }

  private:
    std::filesystem::path folder_;

    struct Sound {
        std::vector<Uint8> samples;                       // in the device's format
        std::array<unsigned, kVoicesPerSound> started{};  // play counter when each voice began
    };
    struct Voice {
        int sound = kSilent;
        std::size_t at = 0;  // bytes of it played
    };
    static constexpr int kSilent = -1;

    static void fill_stream(void* store, Uint8* stream, int length);
    void mix(Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec device_format_{};
    unsigned plays_ = 0;
    // The audio thread reads both while it mixes; they change only with the device locked.
    std::vector<Sound> sounds_;
    std::vector<Voice> voices_;
};
