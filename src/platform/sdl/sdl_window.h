#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/window_settings.h"

// The game window. The game always draws a 640 x 480 picture off screen; the window shows it
// as large as it fits, 4:3 with sharp pixels and bars on the sides. With a GPU the picture is a
// target texture the GPU stretches; without one it is a surface in memory drawn by SDL's
// software renderer and copied into the window's own pixels by hand (see sdl_renderer.h).

class SdlWindow {
  public:
    // Nothing, with the reason in `error`, when no window can be opened.
    static std::unique_ptr<SdlWindow> open(std::string& error, const WindowSettings& settings = {});

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    // The picture the CPU draws into; nothing when a GPU draws.
    SDL_Surface* picture_in_memory() const { return picture_.get(); }

    // Clears the 640 x 480 picture and makes it the target of the draws that follow.
    bool clear();
    // Fills a box of the picture with an opaque colour.
    void fill(const SDL_Rect& box, SDL_Color colour);
    // Shows the finished picture in the window.
    void present();
    void toggle_full_screen();
    // The game stands still while the window is minimised or has no input focus.
    bool active() const;
    // The pointer in 640 x 480 screen pixels.
    void mouse_position(int& x, int& y) const;
    // The screen picture as it stands, 0xRRGGBB row by row.
    std::vector<std::uint32_t> read_screen() const;

  private:
    bool make_screen_texture(std::string& error);
    bool make_picture_in_memory(std::string& error);
    bool clear_picture_in_memory();
    bool fill_picture_in_memory(const SDL_Rect& box, SDL_Color colour);
    void show_picture_in_memory();

    WindowPtr window_;
    RendererPtr renderer_;
    TexturePtr screen_;   // the picture with a GPU
    SurfacePtr picture_;  // the picture without one
    Language language_ = Language::japanese;
};
