#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"

// Sounds through SDL_mixer. Each sound owns three channels, so it can sound three times over;
// a fourth play restarts the copy that started first. Without an audio device the game runs
// silent.
class SoundStore {
  public:
    SoundStore();
    ~SoundStore();
    SoundStore(const SoundStore&) = delete;
    SoundStore& operator=(const SoundStore&) = delete;

    int load(const std::string& path);
    void play(int handle);
    bool has_device() const { return open_; }

  private:
    static constexpr int kCopies = 3;

    struct Sound {
        ChunkPtr chunk;
        std::array<unsigned, kCopies> started{};  // play counter when each copy began
    };

    bool open_ = false;
    unsigned plays_ = 0;
    std::vector<Sound> sounds_;
};
