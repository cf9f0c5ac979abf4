#include "platform/sdl/sdl_sound.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/platform.h"

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Short enough that a hit sounds on the frame of the hit.
constexpr int kBufferFrames = 1024;

// Sound libraries (ALSA above all) write screens of their own complaints to stderr while they
// look for a device; the game says in one line what came of it, so they are muted meanwhile.
class MutedStderr {
  public:
    MutedStderr() : saved_(::dup(STDERR_FILENO)) {
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) {
            std::fflush(stderr);
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    ~MutedStderr() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    MutedStderr(const MutedStderr&) = delete;
    MutedStderr& operator=(const MutedStderr&) = delete;

  private:
    int saved_;
};

// Opens the audio device, or says why there is none.
bool open_audio(std::string& reason) {
    MutedStderr muted;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

SoundStore::SoundStore() {
    std::string reason;
    if (!open_audio(reason)) {
        std::fprintf(stderr, "bangarotta: no sound, playing on silently: %s\n", reason.c_str());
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
