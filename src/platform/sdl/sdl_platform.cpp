#include "platform/sdl/sdl_platform.h"

// Placeholder until the SDL window lands.
std::unique_ptr<Platform> open_sdl_platform(std::string& error) {
    error = "no window yet";
    return nullptr;
}
