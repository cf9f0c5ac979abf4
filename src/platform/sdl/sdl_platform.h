#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_folders.h"
#include "platform/platform.h"
#include "platform/window_settings.h"

struct SdlSettings {
    GameFolders folders;
    WindowSettings window;
    Language language = Language::japanese;
    // Where the volume is kept (sound_settings.h), read at the start and written as the player
    // changes it; empty for nowhere.
    std::filesystem::path settings_folder;
    // --volume: this run starts at it, over the volume kept.
    std::optional<int> volume_percent;
};

// The keys of the window itself, beside Alt+Enter and F11: they change the volume, in the game
// and while a replay is watched, and never reach the game's own keys' meaning.
//   - and keypad -   quieter, by kVolumeStep
//   = (+) and keypad +   louder
//   M   mute, and again to unmute

// Opens the game window on SDL2. Answers nothing, with the reason in `error`, when there is no
// display to open it on. Without settings the game's files are relative to the working folder.
std::unique_ptr<Platform> open_sdl_platform(std::string& error, const SdlSettings& settings = {});

// What the SDL platform has drawn so far, as 640 x 480 values 0xRRGGBB row by row (the message
// console is added by present); empty for any other platform. Lets tests check real pixels.
std::vector<std::uint32_t> read_sdl_screen(Platform& platform);
// The same pixels written to `path` as an RGB PNG; false, with the reason in `error`, when there
// is nothing to read or the file cannot be written.
bool save_sdl_screen(Platform& platform, const std::string& path, std::string& error);

// How many texts the SDL platform has rendered from glyphs so far; 0 for any other platform.
// A frame that draws only texts drawn before renders none.
long sdl_text_renders(Platform& platform);

// The volume the SDL platform plays at; nothing for any other platform.
std::optional<SoundVolume> sdl_sound_volume(Platform& platform);

// Decodes every picture the SDL platform has loaded but not yet drawn; answers how many files
// failed then (0 for any other platform). Lets tests see every file decoded.
int decode_sdl_pictures(Platform& platform);
