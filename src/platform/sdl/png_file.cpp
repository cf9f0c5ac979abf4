/*
 * Converts between PNG data and SDL surfaces through libpng's simplified interface. Both
 * directions start from a blank record and, on failure, put the message of whichever library
 * failed into `error` and return null or false. On success `error` is left as it was.
 */
#include "platform/sdl/png_file.h"

#include <png.h>

#include <cstring>

namespace {

// libpng's simplified reader and writer keep no state beyond this record.
png_image blank_image() {
    // libpng requires the record to be zeroed and its version set before the first call.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return image;
}

}  // namespace

SurfacePtr decode_png(std::string_view bytes, std::string& error) {
    png_image image = blank_image();
    // This reads just the header, which gives the size needed to create the surface before any
    // pixels are decoded.
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        error = image.message;
        return nullptr;
    }
    // B, G, R, A bytes: SDL's ARGB8888 on a little-endian machine, its BGRA32 on any.
    image.format = PNG_FORMAT_BGRA;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                      static_cast<int>(image.height), 32,
                                                      SDL_PIXELFORMAT_BGRA32));
    if (!surface) {
        error = SDL_GetError();
        // Finishing a read releases libpng's state even when it fails; leaving before that step
        // means freeing it here.
        png_image_free(&image);
        return nullptr;
    }
    if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
        error = image.message;
        return nullptr;
    }
    return surface;
}

bool save_png(SDL_Surface* surface, const std::string& path, std::string& error) {
    // A surface without an alpha mask is written as three bytes a pixel. The conversion makes a
    // new surface, so the caller's stays unchanged.
    bool alpha = surface->format->Amask != 0;
    SurfacePtr packed(SDL_ConvertSurfaceFormat(
        surface, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0));
    if (!packed) {
        error = SDL_GetError();
        return false;
    }
    png_image image = blank_image();
    image.width = static_cast<png_uint_32>(packed->w);
    image.height = static_cast<png_uint_32>(packed->h);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, path.c_str(), 0, packed->pixels, packed->pitch, nullptr) ==
        0) {
        error = image.message;
        return false;
    }
    return true;
}
