/*
 * Turns a volume setting into SDL's scale and adds the playing voices into one device buffer,
 * silencing those that reach their end.
 */
#include "platform/sdl/sound_mixer.h"

#include <algorithm>
#include <cmath>

int sdl_mix_volume(SoundVolume volume) {
    return static_cast<int>(std::lround(volume_gain(volume) * SDL_MIX_MAXVOLUME));
}

void mix_voices(std::span<MixVoice> voices,
                const std::function<std::span<const Uint8>(int sound)>& samples_of,
                const SDL_AudioSpec& format, int mix_volume, Uint8* stream, int length) {
    SDL_memset(stream, format.silence, static_cast<std::size_t>(length));
    for (MixVoice& voice : voices) {
        if (voice.sound == kSilentVoice) {
            continue;
        }
        std::span<const Uint8> samples = samples_of(voice.sound);
        // The inner min keeps the unsigned subtraction from wrapping. With 1000 bytes, `at` 900
        // and a 512-byte buffer, `part` is 100.
        std::size_t part = std::min(samples.size() - std::min(voice.at, samples.size()),
                                    static_cast<std::size_t>(length));
        // At volume zero the voices still advance, so muted sounds end on time.
        if (mix_volume > 0) {
            SDL_MixAudioFormat(stream, samples.data() + voice.at, format.format,
                               static_cast<Uint32>(part), mix_volume);
        }
        voice.at += part;
        if (voice.at >= samples.size()) {
            voice.sound = kSilentVoice;
        }
    }
}
