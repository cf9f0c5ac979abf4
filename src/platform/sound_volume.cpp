/*
 * Works out a new volume from an old one without keeping any state, and reads a percent strictly.
 */
#include "platform/sound_volume.h"

#include <algorithm>
#include <charconv>

SoundVolume louder(SoundVolume volume) {
    // Division drops to the step below first: 70 and 75 both give 80, and 100 gives 110, cut to
    // 100.
    int up = (volume.percent / kVolumeStep + 1) * kVolumeStep;
    return SoundVolume{std::min(up, kLoudest), false};
}

SoundVolume quieter(SoundVolume volume) {
    // Rounds up to a step, then takes one off: 75 gives 70, 70 gives 60, and 0 gives -10, raised
    // to 0.
    int down = (volume.percent + kVolumeStep - 1) / kVolumeStep * kVolumeStep - kVolumeStep;
    return SoundVolume{std::max(down, 0), false};
}

SoundVolume mute_toggled(SoundVolume volume) {
    return SoundVolume{volume.percent, !volume.muted};
}

double volume_gain(SoundVolume volume) {
    return volume.muted ? 0 : static_cast<double>(volume.percent) / kLoudest;
}

std::optional<int> volume_percent_named(std::string_view text) {
    int value = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is checked too: "70%" is
    // refused.
    if (status != std::errc{} || end != text.data() + text.size() || value < 0 ||
        value > kLoudest) {
        return std::nullopt;
    }
    return value;
}
