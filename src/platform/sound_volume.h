#pragma once

#include <optional>
#include <string>
#include <string_view>

// How loud the game's sounds play: a volume from 0 to 100 and a mute that silences every sound
// without forgetting the volume. It is the player's and the machine's, not the game's: no record
// of the game holds it, so a replay plays the same at any volume.
inline constexpr int kLoudest = 100;
// The keys move the volume in these steps.
inline constexpr int kVolumeStep = 10;

struct SoundVolume {
    int percent = kLoudest;
    bool muted = false;
    bool operator==(const SoundVolume&) const = default;
};

// One step up or down, to the next multiple of the step, within 0..100. A change of volume is
// something the player wants to hear: it unmutes.
SoundVolume louder(SoundVolume volume);
SoundVolume quieter(SoundVolume volume);
SoundVolume mute_toggled(SoundVolume volume);

// What every sample is multiplied by: 0 when muted, else the percent over 100.
double volume_gain(SoundVolume volume);

// --volume's value: a whole number from 0 to 100.
std::optional<int> volume_percent_named(std::string_view text);
