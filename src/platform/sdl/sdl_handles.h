/*
 * Ties SDL and SDL_ttf handles to the calls that release them, so that a unique_ptr frees its
 * object once, when it goes or is reset. The pointer type alone picks the overload. A texture
 * handle must go before its renderer's, as SDL_DestroyRenderer frees the renderer's textures as
 * well.
 */
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

// Owning pointers for the SDL objects the platform keeps.
struct SdlFree {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlFree>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlFree>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlFree>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlFree>;
using PadPtr = std::unique_ptr<SDL_GameController, SdlFree>;
using FontPtr = std::unique_ptr<TTF_Font, SdlFree>;

// The game's colour value, (r << 16) | (g << 8) | b, as SDL's.
inline SDL_Color sdl_colour(int colour) {
    // 0xFF8000 gives r 255, g 128, b 0; bits above the low 24 are dropped.
    return SDL_Color{static_cast<Uint8>((colour >> 16) & 0xFF),
                     static_cast<Uint8>((colour >> 8) & 0xFF), static_cast<Uint8>(colour & 0xFF),
                     0xFF};
}
