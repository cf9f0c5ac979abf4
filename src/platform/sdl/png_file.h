#pragma once

#include <string>
#include <string_view>

#include "platform/sdl/sdl_handles.h"

// PNG pictures through libpng alone. SDL_image would read them through the same library, but
// it brings decoders for JPEG, TIFF, WebP and AVIF the game never reads; its BMPs are SDL's own.

// The picture in `bytes` as 32-bit ARGB; nothing, with the reason in `error`, when libpng
// refuses it.
SurfacePtr decode_png(std::string_view bytes, std::string& error);

// Writes `surface` to `path`: RGBA where the surface has alpha, else RGB.
bool save_png(SDL_Surface* surface, const std::string& path, std::string& error);
