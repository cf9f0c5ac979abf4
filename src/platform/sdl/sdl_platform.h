#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_folders.h"
#include "platform/platform.h"
#include "platform/window_settings.h"

struct SdlSettings {
    GameFolders folders;
    WindowSettings window;
    Language language = Language::japanese;
};

// Opens the game window on SDL2. Answers nothing, with the reason in `error`, when there is no
// display to open it on. Without settings the game's files are relative to the working folder.
std::unique_ptr<Platform> open_sdl_platform(std::string& error, const SdlSettings& settings = {});

// What the SDL platform has drawn so far, as 640 x 480 values 0xRRGGBB row by row (the message
// console is added by present); empty for any other platform. Lets tests check real pixels.
std::vector<std::uint32_t> read_sdl_screen(Platform& platform);

// How many texts the SDL platform has rendered from glyphs so far; 0 for any other platform.
// A frame that draws only texts drawn before renders none.
long sdl_text_renders(Platform& platform);

// Decodes every picture the SDL platform has loaded but not yet drawn; answers how many files
// failed then (0 for any other platform). Lets tests see every file decoded.
int decode_sdl_pictures(Platform& platform);
