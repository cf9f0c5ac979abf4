#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/language.h"
#include "platform/sound_volume.h"

// The desktop keeps the player's volume in a small text file of its own in the save folder,
// beside save.dat and keyconfig.dat, whose bytes stay as the game has always written them. A
// player may read and edit it:
//   volume=70
//   muted=no
inline constexpr std::string_view kSettingsFileName = "settings.txt";
// Far above what the game writes; a larger file is not the game's.
inline constexpr std::size_t kMaxSettingsBytes = 4096;

std::string settings_text(SoundVolume volume);

struct SettingsRead {
    SoundVolume volume;
    // Why the file's settings were not used, in the player's language; nothing when they were,
    // or when there is no file (a first start).
    std::optional<std::string> problem;
};

// The text of a settings file: lines of name=value, blank lines and # comments. A line the game
// cannot read leaves the whole file unused (the default volume), said in one line: a half-read
// file could start the game muted with no way to tell why.
SettingsRead read_settings_text(std::string_view text, Language language);

// The settings file in `folder`. Reading never fails: a missing file is the default, and one that
// cannot be read is said and left for the next change to replace. Writing makes the folder if it
// is not there yet and replaces the file whole or not at all.
SettingsRead read_sound_settings(const std::filesystem::path& folder, Language language);
bool write_sound_settings(const std::filesystem::path& folder, SoundVolume volume);
