/*
 * Turns the volume and mute into lines of text and back, and keeps that text in one file of a
 * folder. Reading goes from the file through a size check to the line parser, and a problem from
 * any of these steps is wrapped at the end in one message that names the file. The writer and the
 * parser share the same name and value constants, so a change to one of them changes both.
 */
#include "platform/sound_settings.h"

#include <system_error>

#include "platform/file_store.h"
#include "platform/platform_texts.h"

namespace {

constexpr std::string_view kVolumeName = "volume";
constexpr std::string_view kMutedName = "muted";
constexpr std::string_view kYes = "yes";
constexpr std::string_view kNo = "no";

// Lines are split at \n alone, so a file saved with \r\n keeps a \r on each. Left there, "no\r"
// would match neither yes nor no, and "70\r" would not parse as a number.
std::string_view without_return(std::string_view line) {
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// Whether the line says one of the settings the game knows, into `volume`.
bool read_setting(std::string_view line, SoundVolume& volume) {
    // Name and value are compared exactly, spaces included: "volume = 70" gives the name "volume "
    // and is refused.
    std::size_t equals = line.find('=');
    if (equals == line.npos) {
        return false;
    }
    std::string_view name = line.substr(0, equals);
    std::string_view value = line.substr(equals + 1);
    if (name == kVolumeName) {
        std::optional<int> percent = volume_percent_named(value);
        volume.percent = percent.value_or(volume.percent);
        return percent.has_value();
    }
    if (name == kMutedName && (value == kYes || value == kNo)) {
        volume.muted = value == kYes;
        return true;
    }
    return false;
}

}  // namespace

std::string settings_text(SoundVolume volume) {
    return "# bangarotta's settings: the sound's volume, 0 to 100, and whether it is muted\n" +
           std::string(kVolumeName) + "=" + std::to_string(volume.percent) + "\n" +
           std::string(kMutedName) + "=" + std::string(volume.muted ? kYes : kNo) + "\n";
}

SettingsRead read_settings_text(std::string_view text, Language language) {
    SettingsRead read;
    int number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = without_return(text.substr(0, end));
        // A last line without \n is still read, and emptying the text then ends the loop.
        text = end == text.npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines count too, so the number in a message is the one an editor
        // shows.
        ++number;
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        if (!read_setting(line, read.volume)) {
            return SettingsRead{SoundVolume{}, platform_text(language, PlatformText::settings_line,
                                                             {std::to_string(number), line})};
        }
    }
    return read;
}

SettingsRead read_sound_settings(const std::filesystem::path& folder, Language language) {
    std::string name(kSettingsFileName);
    FileStore store(folder);
    // The one byte more lets the check below tell a file of exactly 4096 bytes, which is accepted,
    // from a longer one.
    std::optional<std::string> text = store.read(name, kMaxSettingsBytes + 1);
    SettingsRead read;
    if (!text) {
        // Only a file that exists but gave no text is a problem; an absent one keeps the defaults
        // silently.
        if (store.exists(name)) {
            read.problem = platform_text(language, PlatformText::settings_unreadable);
        }
    } else if (text->size() > kMaxSettingsBytes) {
        read.problem = platform_text(language, PlatformText::settings_too_large,
                                     {std::to_string(kMaxSettingsBytes)});
    } else {
        read = read_settings_text(*text, language);
    }
    if (read.problem) {
        read.problem = platform_text(language, PlatformText::settings_not_used,
                                     {path_text(folder / name), *read.problem});
    }
    return read;
}

bool write_sound_settings(const std::filesystem::path& folder, SoundVolume volume) {
    // An error in making the folder is not reported by itself; the caller learns only whether the
    // write worked.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return FileStore(folder).write(std::string(kSettingsFileName), settings_text(volume));
}
