#include "platform/sdl/sound_mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// 16-bit stereo, as the game opens the device.
SDL_AudioSpec device_format() {
    SDL_AudioSpec format{};
    format.format = AUDIO_S16SYS;
    format.channels = 2;
    format.freq = 44100;
    format.silence = 0;
    return format;
}

// A sound of `count` samples, each `height` high.
std::vector<Uint8> flat_sound(int count, std::int16_t height) {
    std::vector<Uint8> bytes(static_cast<std::size_t>(count) * sizeof(std::int16_t));
    for (int i = 0; i < count; ++i) {
        std::memcpy(bytes.data() + static_cast<std::size_t>(i) * sizeof height, &height,
                    sizeof height);
    }
    return bytes;
}

// What the voices made of `count` samples of silence.
struct Mixed {
    std::vector<std::int16_t> samples;
    int highest() const {
        int top = 0;
        for (std::int16_t s : samples) {
            top = std::max(top, std::abs(static_cast<int>(s)));
        }
        return top;
    }
};

Mixed mix(std::vector<MixVoice>& voices, const std::vector<std::vector<Uint8>>& sounds,
          SoundVolume volume, int count) {
    Mixed mixed;
    mixed.samples.resize(static_cast<std::size_t>(count));
    mix_voices(
        voices,
        [&](int sound) -> std::span<const Uint8> {
            return sounds[static_cast<std::size_t>(sound)];
        },
        device_format(), sdl_mix_volume(volume), reinterpret_cast<Uint8*>(mixed.samples.data()),
        count* static_cast<int>(sizeof(std::int16_t)));
    return mixed;
}

constexpr std::int16_t kHeight = 12000;
constexpr int kBuffer = 1024;

struct VolumeCase {
    SoundVolume volume;
    int highest;
};

// The samples the callback writes, measured: the full height at 100, half at 50, silence at 0
// and muted.
TEST(SoundMixer, TheVolumeScalesEverySample) {
    const VolumeCase cases[] = {
        {{100, false}, kHeight}, {{50, false}, kHeight / 2}, {{10, false}, kHeight / 10},
        {{0, false}, 0},         {{100, true}, 0},           {{50, true}, 0},
    };
    std::vector<std::vector<Uint8>> sounds = {flat_sound(4 * kBuffer, kHeight)};
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.volume.percent);
        std::vector<MixVoice> voices = {MixVoice{0, 0}};
        Mixed mixed = mix(voices, sounds, c.volume, kBuffer);
        // SDL scales by a volume in 128 steps: 10 is 13 of them.
        EXPECT_NEAR(mixed.highest(), c.highest, kHeight / SDL_MIX_MAXVOLUME);
        // Every sample alike: the volume is not a fade.
        EXPECT_NEAR(mixed.samples.front(), mixed.samples.back(), 1);
    }
    EXPECT_EQ(sdl_mix_volume({100, false}), SDL_MIX_MAXVOLUME);
    EXPECT_EQ(sdl_mix_volume({50, false}), SDL_MIX_MAXVOLUME / 2);
}

// A mute takes the very next buffer, sounds already playing included, and the sound goes on
// underneath: unmuted, it is where it would have been, and it ends when it would have.
TEST(SoundMixer, AMuteSilencesSoundsAlreadyPlayingAtOnce) {
    std::vector<std::vector<Uint8>> sounds = {flat_sound(3 * kBuffer, kHeight)};
    std::vector<MixVoice> voices = {MixVoice{0, 0}};
    EXPECT_EQ(mix(voices, sounds, {100, false}, kBuffer).highest(), kHeight);
    EXPECT_EQ(mix(voices, sounds, {100, true}, kBuffer).highest(), 0);
    EXPECT_EQ(voices[0].at, 2 * kBuffer * sizeof(std::int16_t));
    EXPECT_EQ(mix(voices, sounds, {100, false}, kBuffer).highest(), kHeight);
    EXPECT_EQ(voices[0].sound, kSilentVoice) << "the sound has ended";
    EXPECT_EQ(mix(voices, sounds, {100, false}, kBuffer).highest(), 0);
}

// Two sounds add up, each scaled by the same volume.
TEST(SoundMixer, SoundsMixAtTheSameVolume) {
    std::vector<std::vector<Uint8>> sounds = {flat_sound(kBuffer, 4000), flat_sound(kBuffer, 2000)};
    std::vector<MixVoice> voices = {MixVoice{0, 0}, MixVoice{kSilentVoice, 0}, MixVoice{1, 0}};
    EXPECT_NEAR(mix(voices, sounds, {50, false}, kBuffer).highest(), 3000, 1);
}

}  // namespace
