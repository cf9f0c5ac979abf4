/*
 * Keeps loaded sounds in memory and mixes them in SDL's audio callback. A worker thread started by
 * the constructor opens the device paused and returns it through a future; poll() or play()
 * collects it on the caller's thread, converts what was loaded meanwhile and starts playback. From
 * then on the callback reads the sounds, voices and volume on SDL's audio thread, so load(),
 * play() and set_volume() change them under the device lock. device_ stays 0 until that handover,
 * and for good if opening failed.
 */
#include "platform/sdl/sdl_sound.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "platform/game_log.h"
#include "platform/platform.h"
#include "platform/platform_texts.h"
#include "platform/sdl/held_stderr.h"
#include "platform/startup_marks.h"

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Short enough that a hit sounds on the frame of the hit.
constexpr int kBufferFrames = 1024;

// Opens the audio device, paused, or says why there is none. Runs on a thread of its own.
SDL_AudioDeviceID open_audio(SDL_AudioSpec& format, Language language) {
    std::string reason;
    SDL_AudioDeviceID device = 0;
    {
        HeldStderr held;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = SDL_GetError();
        } else {
            // `format` brings the callback and its userdata in; SDL then overwrites it with what
            // the device really got, which may differ from `wanted` in rate and channels but not
            // in sample type.
            SDL_AudioSpec wanted{};
            wanted.freq = kFrequency;
            wanted.format = AUDIO_S16SYS;
            wanted.channels = kChannels;
            wanted.samples = kBufferFrames;
            wanted.callback = format.callback;
            wanted.userdata = format.userdata;
            // Samples always 16-bit, so that every sound is converted to one format once.
            device = SDL_OpenAudioDevice(
                nullptr, 0, &wanted, &format,
                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
            if (device == 0) {
                // Copied before the subsystem shuts down, because later SDL calls may replace the
                // error text.
                reason = SDL_GetError();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (device == 0) {
        say_in_game_log("%s", platform_text(language, PlatformText::no_sound, {reason}).c_str());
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

// The WAV file's samples as the file holds them.
bool read_wav(const std::string& path, SDL_AudioSpec& format, std::vector<Uint8>& samples,
              std::string& reason) {
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &format, &data, &length) == nullptr) {
        reason = SDL_GetError();
        return false;
    }
    samples.assign(data, data + length);
    SDL_FreeWAV(data);
    return true;
}

// The samples in the device's format.
bool convert_samples(std::vector<Uint8>& samples, const SDL_AudioSpec& from,
                     const SDL_AudioSpec& device, std::string& reason) {
    SDL_AudioCVT convert{};
    if (SDL_BuildAudioCVT(&convert, from.format, from.channels, from.freq, device.format,
                          device.channels, device.freq) < 0) {
        reason = SDL_GetError();
        return false;
    }
    if (convert.needed == 0) {
        return true;
    }
    std::size_t length = samples.size();
    // SDL converts in place and may need more room on the way than the result takes, so the buffer
    // grows first and is cut to len_cvt afterwards. 1000 bytes of 16-bit mono at 22050 Hz become
    // about 4000 as stereo at 44100 Hz.
    samples.resize(length * static_cast<std::size_t>(convert.len_mult));
    // Taken after the resize, which may move the samples.
    convert.buf = samples.data();
    convert.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&convert) != 0) {
        reason = SDL_GetError();
        return false;
    }
    samples.resize(static_cast<std::size_t>(convert.len_cvt));
    return true;
}

}  // namespace

SoundStore::SoundStore(std::filesystem::path folder, Language language)
    : folder_(std::move(folder)), language_(language) {
    // The thread only passes `this` on as the callback's userdata and touches no member; its
    // result travels by value through the future.
    opening_ = std::async(std::launch::async, [this, language] {
        std::int64_t began = startup_clock_us();
        Device device;
        device.format.callback = fill_stream;
        device.format.userdata = this;
        device.id = open_audio(device.format, language);
        mark_startup_work("audio", began);
        // SDL keeps its error text for each thread; one SDL did not start frees it itself.
        SDL_TLSCleanup();
        return device;
    });
}

SoundStore::~SoundStore() {
    // A device nobody has collected yet must still be taken here, or it would stay open with a
    // callback pointing at a destroyed store.
    if (opening_.valid()) {
        take_device(true);
    }
    if (device_ == 0) {
        return;
    }
    // Closing waits for a running callback to finish, so the members it reads outlive it.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundStore::poll() {
    if (opening_.valid() &&
        opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        take_device(false);
    }
}

void SoundStore::take_device(bool wait) {
    if (wait) {
        opening_.wait();
    }
    // get() leaves the future invalid, which is how the other methods know the device has already
    // been taken.
    Device device = opening_.get();
    if (device.id == 0) {
        return;
    }
    device_format_ = device.format;
    // Nothing mixes before the device starts: no lock is needed until then.
    for (std::size_t i = 0; i < sounds_.size(); ++i) {
        std::string reason;
        if (!convert_samples(sounds_[i].samples, sounds_[i].format, device_format_, reason)) {
            say_in_game_log("%s", platform_text(language_, PlatformText::sound_unconvertible,
                                                {paths_[i], reason})
                                      .c_str());
            // The emptied sound keeps its place, so the handles after it stay right; play() skips
            // it.
            sounds_[i].samples.clear();
        }
    }
    device_ = device.id;
    SDL_PauseAudioDevice(device_, 0);
}

int SoundStore::load(const std::string& path) {
    Sound sound;
    std::string reason;
    if (!read_wav((folder_ / path).string(), sound.format, sound.samples, reason)) {
        say_in_game_log(
            "%s", platform_text(language_, PlatformText::sound_unloadable, {path, reason}).c_str());
        return kFailedHandle;
    }
    if (device_ != 0 && !convert_samples(sound.samples, sound.format, device_format_, reason)) {
        say_in_game_log(
            "%s",
            platform_text(language_, PlatformText::sound_unconvertible, {path, reason}).c_str());
        return kFailedHandle;
    }
    // Locked only now, so reading and converting the file never hold up the audio thread. The
    // appends below may move the arrays the callback reads.
    std::optional<DeviceLock> lock;
    if (device_ != 0) {
        lock.emplace(device_);
    }
    sounds_.push_back(std::move(sound));
    paths_.push_back(path);
    // Voices lie in handle order: sound 2 owns those from 2 * kVoicesPerSound up to, but not
    // including, 3 * kVoicesPerSound.
    voices_.resize(sounds_.size() * kVoicesPerSound);
    return static_cast<int>(sounds_.size()) - 1;
}

void SoundStore::play(int handle) {
    if (opening_.valid()) {
        take_device(true);
    }
    if (device_ == 0 || handle < 0 || handle >= static_cast<int>(sounds_.size()) ||
        sounds_[static_cast<std::size_t>(handle)].samples.empty()) {
        return;
    }
    DeviceLock lock(device_);
    Sound& sound = sounds_[static_cast<std::size_t>(handle)];
    std::size_t first = static_cast<std::size_t>(handle) * kVoicesPerSound;
    // Takes the first silent voice, or else the one started longest ago. If three busy voices had
    // started at 7, 5 and 6, `copy` would go 0, 1, 1 and voice 1 would begin again.
    int copy = 0;
    for (int i = 0; i < kVoicesPerSound; ++i) {
        if (voices_[first + static_cast<std::size_t>(i)].sound == kSilentVoice) {
            copy = i;
            break;
        }
        if (sound.started[static_cast<std::size_t>(i)] <
            sound.started[static_cast<std::size_t>(copy)]) {
            copy = i;
        }
    }
    sound.started[static_cast<std::size_t>(copy)] = ++plays_;
    voices_[first + static_cast<std::size_t>(copy)] = MixVoice{handle, 0};
}

void SoundStore::fill_stream(void* store, Uint8* stream, int length) {
    static_cast<SoundStore*>(store)->mix(stream, length);
}

void SoundStore::mix(Uint8* stream, int length) {
    mix_voices(
        voices_,
        [this](int sound) -> std::span<const Uint8> {
            // A view of the stored samples, not a copy; it holds during the callback because
            // load() changes sounds_ only under the lock.
            return sounds_[static_cast<std::size_t>(sound)].samples;
        },
        device_format_, mix_volume_, stream, length);
}

void SoundStore::set_volume(SoundVolume volume) {
    std::optional<DeviceLock> lock;
    if (device_ != 0) {
        lock.emplace(device_);
    }
    volume_ = volume;
    mix_volume_ = sdl_mix_volume(volume);
}
