#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

// Opens the game window on SDL2. Answers nothing, with the reason in `error`, when there is no
// display to open it on.
std::unique_ptr<Platform> open_sdl_platform(std::string& error);
