#include "platform/sdl/sdl_sound.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/platform_texts.h"

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Short enough that a hit sounds on the frame of the hit.
constexpr int kBufferFrames = 1024;

#ifdef _WIN32
// Windows' sound drivers say nothing on stderr: there is nothing to mute.
class MutedStderr {
  public:
    MutedStderr() {}
};
#else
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
#endif

// Opens the audio device, or says why there is none.
SDL_AudioDeviceID open_audio(SDL_AudioSpec& format, std::string& reason) {
    MutedStderr muted;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return 0;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kFrequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = format.callback;
    wanted.userdata = format.userdata;
    // Samples always 16-bit, so that every sound is converted to one format once, at load.
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &format,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return device;
}

// The device locked for as long as this lives.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

// The WAV file's samples in the device's format.
bool read_wav(const std::string& path, const SDL_AudioSpec& device, std::vector<Uint8>& samples,
              std::string& reason) {
    SDL_AudioSpec file{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &file, &data, &length) == nullptr) {
        reason = SDL_GetError();
        return false;
    }
    SDL_AudioCVT convert{};
    if (SDL_BuildAudioCVT(&convert, file.format, file.channels, file.freq, device.format,
                          device.channels, device.freq) < 0) {
        reason = SDL_GetError();
        SDL_FreeWAV(data);
        return false;
    }
    samples.assign(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult),
                   0);
    std::memcpy(samples.data(), data, length);
    SDL_FreeWAV(data);
    convert.buf = samples.data();
    convert.len = static_cast<int>(length);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0) {
        reason = SDL_GetError();
        return false;
    }
    samples.resize(convert.needed != 0 ? static_cast<std::size_t>(convert.len_cvt) : length);
    return true;
}

}  // namespace

SoundStore::SoundStore(std::filesystem::path folder, Language language)
    : folder_(std::move(folder)) {
    device_format_.callback = fill_stream;
    device_format_.userdata = this;
    std::string reason;
    device_ = open_audio(device_format_, reason);
    if (device_ == 0) {
        std::fprintf(stderr, "bangarotta: %s\n",
                     platform_text(language, PlatformText::no_sound, {reason}).c_str());
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SoundStore::~SoundStore() {
    if (device_ == 0) {
        return;
    }
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SoundStore::load(const std::string& path) {
    if (device_ == 0) {
        return kFailedHandle;
    }
    Sound sound;
    std::string reason;
    if (!read_wav((folder_ / path).string(), device_format_, sound.samples, reason)) {
        std::fprintf(stderr, "bangarotta: cannot load the sound %s: %s\n", path.c_str(),
                     reason.c_str());
        return kFailedHandle;
    }
    DeviceLock lock(device_);
    sounds_.push_back(std::move(sound));
    voices_.resize(sounds_.size() * kVoicesPerSound);
    return static_cast<int>(sounds_.size()) - 1;
}

void SoundStore::play(int handle) {
    if (handle < 0 || handle >= static_cast<int>(sounds_.size())) {
        return;
    }
    DeviceLock lock(device_);
    Sound& sound = sounds_[static_cast<std::size_t>(handle)];
    std::size_t first = static_cast<std::size_t>(handle) * kVoicesPerSound;
    int copy = 0;
    for (int i = 0; i < kVoicesPerSound; ++i) {
        if (voices_[first + static_cast<std::size_t>(i)].sound == kSilent) {
            copy = i;
            break;
        }
        if (sound.started[static_cast<std::size_t>(i)] <
            sound.started[static_cast<std::size_t>(copy)]) {
            copy = i;
        }
    }
    sound.started[static_cast<std::size_t>(copy)] = ++plays_;
    voices_[first + static_cast<std::size_t>(copy)] = Voice{handle, 0};
}

void SoundStore::fill_stream(void* store, Uint8* stream, int length) {
    static_cast<SoundStore*>(store)->mix(stream, length);
}

void SoundStore::mix(Uint8* stream, int length) {
    SDL_memset(stream, device_format_.silence, static_cast<std::size_t>(length));
    for (Voice& voice : voices_) {
        if (voice.sound == kSilent) {
            continue;
        }
        const std::vector<Uint8>& samples = sounds_[static_cast<std::size_t>(voice.sound)].samples;
        std::size_t part = std::min(samples.size() - voice.at, static_cast<std::size_t>(length));
        SDL_MixAudioFormat(stream, samples.data() + voice.at, device_format_.format,
                           static_cast<Uint32>(part), SDL_MIX_MAXVOLUME);
        voice.at += part;
        if (voice.at >= samples.size()) {
            voice.sound = kSilent;
        }
    }
}
