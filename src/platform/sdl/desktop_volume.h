#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/language.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sound_volume.h"

// The desktop's volume: the window's keys that change it, the settings file that keeps it for
// the next start, and the sound store that plays at it. Kept apart from the window's other
// concerns so that the rules (which key, what is kept, what is said once) stand in one place.
class DesktopVolume {
  public:
    using Say = std::function<void(std::string_view line)>;

    // Starts the store at the volume kept in `settings_folder` (none: nothing is kept), or at
    // `start_percent` for this run; a settings file the game cannot read is said.
    DesktopVolume(SoundStore& sound, std::filesystem::path settings_folder, Language language,
                  std::optional<int> start_percent, Say say);

    SoundVolume volume() const { return sound_.volume(); }
    // Plays at `volume` from now on and keeps it; a file that cannot be written is said once.
    void set(SoundVolume volume);
    // The volume a key of the window's asks for; nothing for any other key (sdl_platform.h).
    std::optional<SoundVolume> after_key(const SDL_KeyboardEvent& key) const;

  private:
    SoundStore& sound_;
    std::filesystem::path settings_folder_;
    Language language_;
    Say say_;
    bool unwritable_said_ = false;
};
