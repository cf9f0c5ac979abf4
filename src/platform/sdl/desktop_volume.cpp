/*
 * Joins the volume keys, the settings file and the sound store. The constructor picks the starting
 * volume and hands it to the store, which holds the only copy. after_key merely works out a new
 * volume from that one; set applies it and writes it to the file.
 */
#include "platform/sdl/desktop_volume.h"

#include <string>

#include "platform/platform_texts.h"
#include "platform/sound_settings.h"

DesktopVolume::DesktopVolume(SoundStore& sound, std::filesystem::path settings_folder,
                             Language language, std::optional<int> start_percent, Say say)
    : sound_(sound),
      settings_folder_(std::move(settings_folder)),
      language_(language),
      say_(std::move(say)) {
    SoundVolume volume;
    if (!settings_folder_.empty()) {
        SettingsRead kept = read_sound_settings(settings_folder_, language_);
        if (kept.problem) {
            say_(*kept.problem);
        }
        volume = kept.volume;
    }
    // Replaces the kept volume, mute included, but is not written to the file, so a later start
    // without it finds the old setting.
    if (start_percent) {
        volume = SoundVolume{*start_percent, false};
    }
    sound_.set_volume(volume);
}

void DesktopVolume::set(SoundVolume volume) {
    sound_.set_volume(volume);
    // The write comes before the unwritable_said_ test, so each change is still tried after a
    // failure has been said.
    if (settings_folder_.empty() || write_sound_settings(settings_folder_, volume) ||
        unwritable_said_) {
        return;
    }
    unwritable_said_ = true;
    say_(platform_text(language_, PlatformText::settings_unwritable,
                       {path_text(settings_folder_ / kSettingsFileName)}));
}

std::optional<SoundVolume> DesktopVolume::after_key(const SDL_KeyboardEvent& key) const {
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_KP_MINUS:
            return quieter(volume());
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_KP_PLUS:
            return louder(volume());
        case SDL_SCANCODE_M:
            // Held down, the key repeats: a mute is one press.
            return key.repeat == 0 ? std::optional(mute_toggled(volume())) : std::nullopt;
        default:
            return std::nullopt;
    }
}
