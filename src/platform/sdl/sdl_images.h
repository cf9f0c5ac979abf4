#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_store.h"
#include "platform/platform.h"
#include "platform/sdl/pixel_scale.h"
#include "platform/sdl/scaled_copies.h"
#include "platform/sdl/sdl_handles.h"

// Images and image cells, each one texture, drawn into the screen picture. The colour key
// becomes alpha when a file is loaded, keeping the pixel's colour, so a draw without the key
// shows the picture exactly as stored.
class ImageStore {
  public:
    // `picture_in_memory` is the screen picture the renderer draws into when the CPU draws
    // (SdlWindow); nothing with a GPU.
    explicit ImageStore(SDL_Renderer* renderer, SDL_Surface* picture_in_memory = nullptr);

    void set_colour_key(int r, int g, int b);
    int load_image(const std::string& path);
    int load_image_cells(const std::string& path, int count, int across, int down, int cell_w,
                         int cell_h, int* handles);

    void set_blend_mode(BlendMode mode) { blend_ = mode; }
    void draw(int x, int y, int handle, bool use_key);
    void draw_centred(float x, float y, double scale, double angle, int handle, bool use_key,
                      bool mirror);

  private:
    struct Image {
        TexturePtr texture;
        // The image over white, made on its first multiplied draw: multiplying by white
        // leaves the screen as it is, which is what a clear pixel must do.
        TexturePtr over_white;
        int w = 0;
        int h = 0;
        // Every pixel either clear or opaque, as every keyed picture is.
        bool clear_or_opaque = false;
    };

    // The decoded picture, in any packed format; nothing, said on stderr, when it cannot be read.
    SurfacePtr load_surface(const std::string& path) const;
    // A texture of `part` of the picture, keyed.
    int add(SDL_Surface* picture, const SDL_Rect& part);
    Image* find(int handle);
    // The texture to draw, set up for the blend mode and the key flag; nullptr for none.
    SDL_Texture* prepare(Image& image, bool use_key);
    SDL_Texture* over_white(Image& image);
    // Draws straight into the picture in memory (memory_draws.h); false where they cannot be
    // done that way and SDL must draw.
    using MemoryDraw = std::function<void(const PixelRows& picture, const PixelRows& screen)>;
    bool in_memory(Image& image, const MemoryDraw& draw);
    bool multiply_in_memory(Image& image, bool use_key, const SDL_Rect& where);
    bool copy_in_memory(Image& image, bool use_key, int x, int y);

    SDL_Renderer* renderer_;
    FileStore files_;
    std::optional<SDL_Color> key_;
    BlendMode blend_ = BlendMode::none;
    std::vector<Image> images_;
    std::unique_ptr<ScaledCopies> scaled_;  // only where the CPU stretches pictures
    SDL_Surface* screen_ = nullptr;         // the picture in memory, where draws can go straight
};
