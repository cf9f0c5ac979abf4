#include "platform/sdl/sdl_sound.h"

#include <cstdio>

#include "platform/platform.h"

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Short enough that a hit sounds on the frame of the hit.
constexpr int kBufferFrames = 1024;

}  // namespace

SoundStore::SoundStore() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "bangarotta: no sound: %s\n", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        std::fprintf(stderr, "bangarotta: no sound: %s\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(0);
    open_ = true;
}

SoundStore::~SoundStore() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    sounds_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SoundStore::load(const std::string& path) {
    if (!open_) {
        return kFailedHandle;
    }
    Sound sound;
    sound.chunk.reset(Mix_LoadWAV(path.c_str()));
    if (!sound.chunk) {
        std::fprintf(stderr, "bangarotta: cannot load the sound %s: %s\n", path.c_str(),
                     Mix_GetError());
        return kFailedHandle;
    }
    sounds_.push_back(std::move(sound));
    Mix_AllocateChannels(static_cast<int>(sounds_.size()) * kCopies);
    return static_cast<int>(sounds_.size()) - 1;
}

void SoundStore::play(int handle) {
    if (handle < 0 || handle >= static_cast<int>(sounds_.size())) {
        return;
    }
    Sound& sound = sounds_[static_cast<std::size_t>(handle)];
    int first = handle * kCopies;
    int copy = 0;
    for (int i = 0; i < kCopies; ++i) {
        if (Mix_Playing(first + i) == 0) {
            copy = i;
            break;
        }
        if (sound.started[static_cast<std::size_t>(i)] <
            sound.started[static_cast<std::size_t>(copy)]) {
            copy = i;
        }
    }
    sound.started[static_cast<std::size_t>(copy)] = ++plays_;
    Mix_PlayChannel(first + copy, sound.chunk.get(), 0);
}
