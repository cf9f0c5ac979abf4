#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_store.h"
#include "platform/picture_check.h"
#include "platform/platform.h"
#include "platform/sdl/picture_decoder.h"
#include "platform/sdl/pixel_scale.h"
#include "platform/sdl/scaled_copies.h"
#include "platform/sdl/sdl_handles.h"

// Images and image cells, each one texture, drawn into the screen picture. The colour key
// becomes alpha when a file is decoded, keeping the pixel's colour, so a draw without the key
// shows the picture exactly as stored.
//
// Loading a file looks at its header alone (the whole of a PNG, which is small): a missing,
// swapped or damaged file, or a sheet too small for its cells, fails there, as the game loads.
// Its pixels are decoded on its first draw, or before it by decode_next: the title shows
// without waiting for 24 MB of pictures it does not draw.
class ImageStore {
  public:
    // `picture_in_memory` is the screen picture the renderer draws into when the CPU draws
    // (SdlWindow); nothing with a GPU. Pictures are named relative to `folder`; what is wrong with
    // one is said in `language`.
    explicit ImageStore(SDL_Renderer* renderer, SDL_Surface* picture_in_memory = nullptr,
                        std::filesystem::path folder = ".", Language language = Language::japanese);

    void set_colour_key(int r, int g, int b);
    int load_image(const std::string& path);
    int load_image_cells(const std::string& path, int count, int across, int down, int cell_w,
                         int cell_h, int* handles);

    // The files of these images are decoded before the others, in this order.
    void decode_first(std::span<const int> handles);
    // Decodes the next file not decoded yet; false once every file is.
    bool decode_next();
    // Decodes every file not decoded yet on a thread of its own, those named to decode_first
    // first. Files named after it starts keep the thread's order.
    void decode_rest_in_background();
    // Makes the textures of one file the thread has done, once a frame: a frame that made those
    // of several large sheets would run past its deadline, and the frames after it back to back.
    // A picture drawn before its turn is taken at once.
    void take_decoded();
    // Told the path of each file that passed its load but then could not be decoded.
    void on_late_failure(std::function<void(const std::string&)> report) {
        late_failure_ = std::move(report);
    }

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
        int file = kNoFile;  // in files_ until decoded
        SDL_Rect part{};     // of the file's picture
    };
    // A file loaded but not decoded yet, and the images cut from it.
    struct PictureFile {
        std::string path;
        std::optional<SDL_Color> key;  // as it was when the file was loaded
        std::vector<int> images;
        bool decoded = false;
    };
    static constexpr int kNoFile = -1;

    // The file's header checked, or nothing, said on stderr.
    std::optional<PictureCheck> look_at(const std::string& path) const;
    int add_file(const std::string& path);
    int add_image(int file, const SDL_Rect& part);
    void decode(int file);
    PictureJob job_for(int file) const;
    // Reads the job's file and cuts its parts out; touches nothing of the store but the folder,
    // so that it can run on the decoder's thread.
    void decode_job(PictureJob& job) const;
    // The textures of a decoded file; its failures told.
    void apply(PictureJob& job);
    // The decoded picture, in any packed format; nothing, said on stderr, when it cannot be read.
    SurfacePtr load_surface(const std::string& path) const;
    // The image's texture, of its decoded part of the picture.
    bool make_texture(Image& image, const PictureJob::Part& part);
    // The image, decoded; nothing for a handle that is none, or failed.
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
    FileStore folder_;
    Language language_;
    std::optional<SDL_Color> key_;
    BlendMode blend_ = BlendMode::none;
    std::vector<Image> images_;
    std::vector<PictureFile> files_;
    std::size_t next_to_decode_ = 0;
    std::vector<int> first_files_;
    std::size_t next_first_ = 0;
    std::function<void(const std::string&)> late_failure_;
    std::unique_ptr<ScaledCopies> scaled_;     // only where the CPU stretches pictures
    SDL_Surface* screen_ = nullptr;            // the picture in memory, where draws can go straight
    std::unique_ptr<PictureDecoder> decoder_;  // last: its thread reads the folder
};
