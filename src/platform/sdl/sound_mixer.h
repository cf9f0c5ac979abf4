#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <span>

#include "platform/sound_volume.h"

// The audio callback's work: every voice that plays, mixed into the device's stream at the
// player's volume. Apart from the sound store so that what a volume does to the samples can be
// measured without a device.

// SDL's mixing volume for the player's: 0 to SDL_MIX_MAXVOLUME, 0 when muted. SDL scales each
// sample by it over SDL_MIX_MAXVOLUME, so 50 plays every sample at half its height.
int sdl_mix_volume(SoundVolume volume);

inline constexpr int kSilentVoice = -1;

struct MixVoice {
    int sound = kSilentVoice;
    std::size_t at = 0;  // bytes of it played
};

// Fills `length` bytes of `stream` with the format's silence, then mixes every voice into it at
// `mix_volume`; samples_of(sound) are a sound's samples in the device's format. A voice moves on
// at every volume, 0 and muted included, so that a sound unmuted halfway is where it would have
// been; a voice at its end falls silent.
void mix_voices(std::span<MixVoice> voices,
                const std::function<std::span<const Uint8>(int sound)>& samples_of,
                const SDL_AudioSpec& format, int mix_volume, Uint8* stream, int length);
