/*
 * Keeps pictures by handle and draws them, decoding each file as late as it can. Loading checks a
 * file, records the size of each image and hands out handles; the pixels come later, through
 * decode_next, the background decoder and take_decoded, or the first draw that needs them. A
 * PictureJob carries the pixels from decode_job, which may run on the decoder's thread, to apply,
 * which makes the textures on the caller's thread. Draws try to write straight into the screen
 * picture in memory and fall back on SDL's renderer when that is refused.
 */
#include "platform/sdl/sdl_images.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/centred_draw.h"
#include "platform/game_log.h"
#include "platform/image_cells.h"
#include "platform/picture_files.h"
#include "platform/platform_texts.h"
#include "platform/sdl/memory_draws.h"
#include "platform/sdl/png_file.h"

namespace {

// Callers give angles in radians, while place_centred gets them in the degrees SDL_RenderCopyExF
// takes.
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double kHalfTurnDegrees = 180.0;
// Room for the stretched pictures of a screen: the batter five times as large is 0.3 MB a
// cell, and it stands in two cells between swings.
constexpr std::size_t kScaledCopiesBytes = std::size_t{2} << 20;
// 524288 bytes: at four bytes a pixel, a copy of 512 x 256 is exactly that large.
constexpr std::size_t kLargestScaledCopy = std::size_t{512} << 10;

// A decoded picture as SDL_ConvertPixels reads it: packed pixels without a colour key.
SurfacePtr readable(SurfacePtr decoded) {
    // SDL_ConvertPixels is told only a format number, so it can see neither a palette nor a colour
    // key. Pictures with neither pass through unchanged, which lets a 24-bit BMP reach the fast
    // path below. `decoded` must not be null.
    if (!SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) && !SDL_HasColorKey(decoded.get())) {
        return decoded;
    }
    // The conversion looks palette colours up and turns SDL's colour key into alpha. The result is
    // null when it fails.
    return SurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

constexpr Uint32 kOpaque = 0xFF000000;
constexpr Uint32 kColourBits = 0x00FFFFFF;
// Matches no pixel: a colour never has bits set above its 24.
constexpr Uint32 kNoKey = 0xFFFFFFFF;

// The game's own pictures are 24-bit BMPs, which SDL decodes as B, G, R bytes; they are turned
// into keyed ARGB in one pass, several times faster than SDL's general conversion. Each pixel
// is read as four bytes at once, save the last of a row, whose fourth byte may lie past the
// picture's end.
void bgr24_to_keyed_argb(const Uint8* from, int from_pitch, const SDL_Rect& part, Uint32 key_rgb,
                         Uint8* out, int pitch) {
    // `from` already points at the part's first pixel, and both pitches count bytes.
    const int width = part.w;
    for (int row = 0; row < part.h; ++row) {
        const Uint8* source = from + static_cast<std::ptrdiff_t>(row) * from_pitch;
        auto* pixel = reinterpret_cast<Uint32*>(out + static_cast<std::ptrdiff_t>(row) * pitch);
        int column = 0;
        // Stopping one pixel short keeps the four-byte read inside the row: the fourth byte is the
        // first one of the next pixel.
        for (; column + 1 < width; ++column, source += 3) {
            Uint32 bytes = 0;
            std::memcpy(&bytes, source, sizeof bytes);
            // Bytes 10 20 30 40 (hex) read as 0x40302010; the mask drops the neighbour's 40 and
            // leaves 0x302010, red in bits 16 to 23.
            Uint32 rgb = SDL_SwapLE32(bytes) & kColourBits;
            pixel[column] = rgb == key_rgb ? rgb : rgb | kOpaque;
        }
        // The last pixel is put together from its own three bytes. A part one pixel wide is
        // handled here alone, and one of no width not at all.
        if (column < width) {
            Uint32 rgb = Uint32{source[0]} | (Uint32{source[1]} << 8) | (Uint32{source[2]} << 16);
            pixel[column] = rgb == key_rgb ? rgb : rgb | kOpaque;
        }
    }
}

// Every picture is kept as 32-bit ARGB; pixels of the key colour lose their alpha only. Writes
// the part of the picture to `out`, rows `pitch` bytes apart.
bool write_keyed_argb(SDL_Surface* picture, const SDL_Rect& part,
                      const std::optional<SDL_Color>& key, void* out, int pitch,
                      bool& clear_or_opaque) {
    // The key's own alpha is left out: r 255, g 0, b 255 gives 0x00FF00FF, to be compared with
    // 24-bit colours.
    Uint32 key_rgb = key ? (Uint32{key->r} << 16) | (Uint32{key->g} << 8) | Uint32{key->b} : kNoKey;
    if (SDL_LockSurface(picture) != 0) {
        return false;
    }
    // The first pixel of the part: at three bytes a pixel, x = 10 lies 30 bytes into the row. The
    // part must lie within the picture; decode_job checks its right and bottom edges first.
    const Uint8* from = static_cast<const Uint8*>(picture->pixels) +
                        static_cast<std::ptrdiff_t>(part.y) * picture->pitch +
                        static_cast<std::ptrdiff_t>(part.x) * picture->format->BytesPerPixel;
    if (picture->format->format == SDL_PIXELFORMAT_BGR24) {
        bgr24_to_keyed_argb(from, picture->pitch, part, key_rgb, static_cast<Uint8*>(out), pitch);
        SDL_UnlockSurface(picture);
        // The pass above writes alpha 0 or 255 and nothing between, so no scan is needed.
        clear_or_opaque = true;
        return true;
    }
    int converted = SDL_ConvertPixels(part.w, part.h, picture->format->format, from, picture->pitch,
                                      SDL_PIXELFORMAT_ARGB8888, out, pitch);
    // Unlocked before the result is looked at, so that a failed conversion leaves no lock behind.
    SDL_UnlockSurface(picture);
    if (converted != 0) {
        return false;
    }
    clear_or_opaque = true;
    for (int row = 0; row < part.h; ++row) {
        auto* pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) +
                                                static_cast<std::ptrdiff_t>(row) * pitch);
        for (int column = 0; column < part.w; ++column) {
            // Alpha is ignored in the comparison, so a half-clear pixel of the key colour becomes
            // wholly clear too.
            if ((pixel[column] & kColourBits) == key_rgb) {
                pixel[column] &= kColourBits;
            }
            Uint32 alpha = pixel[column] & kOpaque;
            // One alpha such as 0x80 turns this false for the whole part, which keeps the part
            // away from multiply_in_memory.
            clear_or_opaque = clear_or_opaque && (alpha == 0 || alpha == kOpaque);
        }
    }
    return true;
}

}  // namespace

ImageStore::ImageStore(SDL_Renderer* renderer, SDL_Surface* picture_in_memory,
                       std::filesystem::path folder, Language language)
    : renderer_(renderer), folder_(std::move(folder)), language_(language) {
    // Multiplied draws go straight into the picture when its pixels are laid out as the
    // pictures' own.
    if (picture_in_memory != nullptr &&
        (picture_in_memory->format->format == SDL_PIXELFORMAT_RGB888 ||
         picture_in_memory->format->format == SDL_PIXELFORMAT_ARGB8888)) {
        // Kept as a plain pointer: the surface has to live as long as the store draws into it.
        // With none, in_memory refuses and the draws go through the renderer.
        screen_ = picture_in_memory;
    }
    // A GPU stretches for free; only the software renderer gains from ready copies.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        // `scaled_` also tells the rest of the store that the renderer is the software one:
        // make_texture chooses the kind of texture by it. If the renderer's info cannot be read,
        // it stays empty and textures are made as for a GPU.
        scaled_ = std::make_unique<ScaledCopies>(renderer, kScaledCopiesBytes, kLargestScaledCopy);
    }
}

// Holds for files added from now on: add_file copies the key, so files already loaded keep theirs
// even if they are decoded later.
void ImageStore::set_colour_key(int r, int g, int b) {
    key_ = SDL_Color{static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), 0xFF};
}

// Reads and decodes a whole file; null, with a line in the game log, when the decoder refuses it
// or it cannot be converted. It changes nothing in the store, as decode_job may call it on the
// decoder's thread.
SurfacePtr ImageStore::load_surface(const std::string& path) const {
    std::optional<PictureBytes> file = read_picture(folder_, path, language_);
    if (!file) {
        return nullptr;
    }
    const std::string& bytes = file->bytes;
    std::string error;
    SurfacePtr loaded;
    if (file->check.kind == PictureKind::png) {
        loaded = decode_png(bytes, error);
    } else {
        // SDL reads from `bytes` without copying them, so `file` has to outlive this call; the
        // final 1 makes SDL close the stream, also on failure.
        loaded.reset(
            SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
        error = loaded ? "" : SDL_GetError();
    }
    if (!loaded) {
        say_in_game_log(
            "%s", platform_text(language_, PlatformText::image_refused, {path, error}).c_str());
        return nullptr;
    }
    SurfacePtr picture = readable(std::move(loaded));
    if (!picture) {
        say_in_game_log("%s", platform_text(language_, PlatformText::image_unconvertible,
                                            {path, SDL_GetError()})
                                  .c_str());
    }
    return picture;
}

// Makes the texture of one decoded part. On failure the image is left with no texture, which find
// reports as nothing to draw.
bool ImageStore::make_texture(Image& image, const PictureJob::Part& part) {
    const SDL_Rect& rect = part.rect;
    // Drawn in memory, a streaming texture is the picture's own pixels, written once here;
    // for a GPU the pixels are handed over and kept no longer.
    image.texture.reset(SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_ARGB8888,
        scaled_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, rect.w, rect.h));
    image.clear_or_opaque = part.clear_or_opaque;
    const auto row_bytes = static_cast<std::size_t>(rect.w) * sizeof(std::uint32_t);
    bool written = false;
    if (image.texture && scaled_) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(image.texture.get(), nullptr, &pixels, &pitch) == 0) {
            // Row by row, because the texture's pitch may be wider than the picture, while the
            // part's rows are packed at rect.w pixels.
            for (int row = 0; row < rect.h; ++row) {
                std::memcpy(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(row) * pitch,
                            part.pixels.data() + static_cast<std::ptrdiff_t>(row) * rect.w,
                            row_bytes);
            }
            SDL_UnlockTexture(image.texture.get());
            written = true;
        }
    } else if (image.texture) {
        written = SDL_UpdateTexture(image.texture.get(), nullptr, part.pixels.data(),
                                    static_cast<int>(row_bytes)) == 0;
    }
    if (!written) {
        say_in_game_log(
            "%s", platform_text(language_, PlatformText::no_texture, {SDL_GetError()}).c_str());
        // A texture that was made but could not be filled is let go, so that its undefined pixels
        // are not drawn.
        image.texture.reset();
        return false;
    }
    SDL_SetTextureScaleMode(image.texture.get(), SDL_ScaleModeNearest);
    return true;
}

// Checks a file before it gets a handle, so that a missing or damaged one fails at load time and
// not at its first draw.
std::optional<PictureCheck> ImageStore::look_at(const std::string& path) const {
    std::optional<PictureCheck> check = look_up_picture(folder_, path, language_);
    // A PNG's chunks are checked whole as the game loads: the game's are a few kilobytes.
    if (check && check->kind == PictureKind::png && !read_picture(folder_, path, language_)) {
        return std::nullopt;
    }
    return check;
}

// Returns the file's number, its index in files_. The same path loaded twice gets two entries,
// each with the key set at its time.
int ImageStore::add_file(const std::string& path) {
    files_.push_back(PictureFile{path, key_, {}, false});
    return static_cast<int>(files_.size()) - 1;
}

int ImageStore::add_image(int file, const SDL_Rect& part) {
    Image image;
    image.w = part.w;
    image.h = part.h;
    // A file number here means that the pixels are still to come; apply replaces it with kNoFile.
    image.file = file;
    image.part = part;
    images_.push_back(std::move(image));
    int handle = static_cast<int>(images_.size()) - 1;
    files_[static_cast<std::size_t>(file)].images.push_back(handle);
    return handle;
}

// Copies the path, the key and the rectangles, so that the decoder's thread need not read files_
// or images_ while the game changes them. The parts stand in the order of the file's images, and
// apply matches them by that index.
PictureJob ImageStore::job_for(int file) const {
    const PictureFile& picture = files_[static_cast<std::size_t>(file)];
    PictureJob job{file, picture.path, picture.key, {}};
    for (int handle : picture.images) {
        job.parts.push_back(PictureJob::Part{images_[static_cast<std::size_t>(handle)].part, {}});
    }
    return job;
}

// Fills in the job and changes nothing else, so it can run on either thread. It makes no texture,
// as that needs the renderer.
void ImageStore::decode_job(PictureJob& job) const {
    SurfacePtr picture = load_surface(job.path);
    for (PictureJob::Part& part : job.parts) {
        const SDL_Rect& rect = part.rect;
        // The file may have changed since its header was read: a part it no longer holds stays
        // empty.
        if (!picture || rect.x + rect.w > picture->w || rect.y + rect.h > picture->h) {
            // Empty pixels are how a failed part is reported to apply; when the file could not be
            // loaded at all, this happens to each of its parts.
            continue;
        }
        part.pixels.resize(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h));
        if (!write_keyed_argb(picture.get(), rect, job.key, part.pixels.data(),
                              rect.w * static_cast<int>(sizeof(std::uint32_t)),
                              part.clear_or_opaque)) {
            say_in_game_log("%s", platform_text(language_, PlatformText::image_unconvertible,
                                                {job.path, SDL_GetError()})
                                      .c_str());
            part.pixels.clear();
        }
    }
}

void ImageStore::apply(PictureJob& job) {
    PictureFile& file = files_[static_cast<std::size_t>(job.file)];
    // Set even when parts failed, so a broken file is tried once and not again at each draw.
    file.decoded = true;
    bool failed = false;
    for (std::size_t i = 0; i < file.images.size() && i < job.parts.size(); ++i) {
        Image& image = images_[static_cast<std::size_t>(file.images[i])];
        // Cleared before the texture is made: after a failure find then sees no file to decode and
        // no texture, and gives nothing.
        image.file = kNoFile;
        bool made = !job.parts[i].pixels.empty() && make_texture(image, job.parts[i]);
        failed = failed || !made;
    }
    // Reported once a file, however many of its parts failed.
    if (failed && late_failure_) {
        late_failure_(file.path);
    }
}

// On return the file has been applied, whether its job was done already, was under way on the
// decoder's thread and waited for, or is decoded here on the caller's.
void ImageStore::decode(int file) {
    if (files_[static_cast<std::size_t>(file)].decoded) {
        return;
    }
    std::optional<PictureJob> job = decoder_ ? decoder_->take(file) : std::nullopt;
    // A file loaded after the decoder began is not the decoder's.
    if (!job) {
        job = job_for(file);
        decode_job(*job);
    }
    apply(*job);
}

// Notes the files of these handles to go before the others. Call it before
// decode_rest_in_background, which reads the list once. Bad handles and images already decoded are
// skipped; a file may be listed twice, since both readers of the list pass over repeats.
void ImageStore::decode_first(std::span<const int> handles) {
    for (int handle : handles) {
        if (handle >= 0 && handle < static_cast<int>(images_.size()) &&
            images_[static_cast<std::size_t>(handle)].file != kNoFile) {
            first_files_.push_back(images_[static_cast<std::size_t>(handle)].file);
        }
    }
}

// Decodes one file a call and returns false when none is left. With files 0, 1 and 2 and file 2
// wanted first, the calls decode 2, 0 and 1, and the fourth returns false.
bool ImageStore::decode_next() {
    while (next_first_ < first_files_.size()) {
        int file = first_files_[next_first_++];
        if (!files_[static_cast<std::size_t>(file)].decoded) {
            decode(file);
            return true;
        }
    }
    // The cursor only moves forward, past files that a draw or the first list has decoded. It
    // stops at the end of files_, so a file added later is still found by a later call.
    while (next_to_decode_ < files_.size() && files_[next_to_decode_].decoded) {
        ++next_to_decode_;
    }
    if (next_to_decode_ == files_.size()) {
        return false;
    }
    decode(static_cast<int>(next_to_decode_));
    return true;
}

void ImageStore::decode_rest_in_background() {
    std::deque<PictureJob> jobs;
    // Keeps a file from being queued twice, as the wanted files come up again in the walk over all
    // files: with file 2 wanted out of three, the jobs are 2, 0, 1.
    std::vector<bool> queued(files_.size(), false);
    auto queue = [&](int file) {
        auto at = static_cast<std::size_t>(file);
        if (!files_[at].decoded && !queued[at]) {
            queued[at] = true;
            jobs.push_back(job_for(file));
        }
    };
    for (int file : first_files_) {
        queue(file);
    }
    for (std::size_t file = 0; file < files_.size(); ++file) {
        queue(static_cast<int>(file));
    }
    // The decoder's thread calls back into this store, so the store must stay where it is until
    // the decoder has stopped.
    decoder_ = std::make_unique<PictureDecoder>(std::move(jobs),
                                                [this](PictureJob& job) { decode_job(job); });
}

// Applies at most one finished file a call and never waits, so a frame pays for the textures of
// one file at most.
void ImageStore::take_decoded() {
    if (!decoder_) {
        return;
    }
    if (std::optional<PictureJob> job = decoder_->next_finished()) {
        apply(*job);
    }
}

// A good handle means only that the file passed its check; a failure to decode comes later,
// through late_failure_.
int ImageStore::load_image(const std::string& path) {
    std::optional<PictureCheck> check = look_at(path);
    return check ? add_image(add_file(path), SDL_Rect{0, 0, check->w, check->h}) : kFailedHandle;
}

int ImageStore::load_image_cells(const std::string& path, int count, int across, int down,
                                 int cell_w, int cell_h, int* handles) {
    // Shared by the two callbacks: the first adds the file and sets this, the second indexes
    // files_ with it, so the sheet has to be looked at before a cell is added. All cells hang on
    // one file, and the sheet is decoded once for them.
    int file = kNoFile;
    return load_sheet_cells(
        path, CellGrid{count, across, down, cell_w, cell_h}, handles,
        [&]() -> std::optional<ScreenRect> {
            std::optional<PictureCheck> sheet = look_at(path);
            if (!sheet) {
                return std::nullopt;
            }
            file = add_file(path);
            return ScreenRect{0, 0, sheet->w, sheet->h};
        },
        [&](const ScreenRect& cell) {
            return add_image(file, SDL_Rect{cell.x, cell.y, cell.w, cell.h});
        },
        language_);
}

// Gives the image ready to draw, or null for a bad handle or a picture that failed. The first use
// may decode the file on the spot and take that long.
ImageStore::Image* ImageStore::find(int handle) {
    if (handle < 0 || handle >= static_cast<int>(images_.size())) {
        return nullptr;
    }
    Image& image = images_[static_cast<std::size_t>(handle)];
    if (image.file != kNoFile) {
        decode(image.file);
    }
    return image.texture ? &image : nullptr;
}

// The picture laid over white, made at the first keyed multiply and kept. SDL's MOD blend ignores
// alpha, so a clear pixel would still multiply by its hidden colour; as white it leaves the screen
// alone.
SDL_Texture* ImageStore::over_white(Image& image) {
    if (image.over_white) {
        return image.over_white.get();
    }
    TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, image.w, image.h));
    if (!texture) {
        return nullptr;
    }
    // Remembered and put back below, or the frame's later draws would land in this texture.
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture.get());
    SDL_SetRenderDrawColor(renderer_, 0xFF, 0xFF, 0xFF, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    // Clear pixels leave the white and half-clear ones mix with it: black at alpha 128 comes out
    // near 127. The mode need not be put back, as prepare sets it before each draw of the picture.
    SDL_SetTextureBlendMode(image.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, image.texture.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, screen);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    image.over_white = std::move(texture);
    return image.over_white.get();
}

// Picks the texture and blend mode for a draw by the renderer. The mode belongs to the texture and
// outlasts the draw, so it is set each time. Without the key a picture that is not multiplied is
// drawn with its alpha ignored.
SDL_Texture* ImageStore::prepare(Image& image, bool use_key) {
    SDL_Texture* texture = image.texture.get();
    SDL_BlendMode mode = use_key ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (blend_ == BlendMode::multiply) {
        texture = use_key ? over_white(image) : texture;
        mode = SDL_BLENDMODE_MOD;
    }
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, mode);
    }
    return texture;
}

// Runs `draw` on the picture's and the screen's pixels. False means that nothing was drawn and the
// caller should use the renderer.
bool ImageStore::in_memory(Image& image, const MemoryDraw& draw) {
    // While the renderer draws into a texture, screen_ is not where the draw belongs.
    if (screen_ == nullptr || SDL_GetRenderTarget(renderer_) != nullptr) {
        return false;
    }
    void* pixels = nullptr;
    int pitch = 0;
    // SDL locks streaming textures only, so the static ones made for a GPU are refused here.
    if (SDL_LockTexture(image.texture.get(), nullptr, &pixels, &pitch) != 0) {
        return false;
    }
    // Draws the renderer still holds back come first.
    SDL_RenderFlush(renderer_);
    bool locked = SDL_LockSurface(screen_) == 0;
    if (locked) {
        // SDL counts a pitch in bytes, PixelRows in pixels: 2560 bytes become 640.
        auto rows = [](void* p, int w, int h, int row_bytes) {
            return PixelRows{static_cast<std::uint32_t*>(p), w, h,
                             row_bytes / static_cast<int>(sizeof(std::uint32_t))};
        };
        draw(rows(pixels, image.w, image.h, pitch),
             rows(screen_->pixels, screen_->w, screen_->h, screen_->pitch));
        SDL_UnlockSurface(screen_);
    }
    SDL_UnlockTexture(image.texture.get());
    return locked;
}

// multiply_stretched knows a pixel as clear or not and ignores alphas between, so pictures that
// have such alphas go through the renderer, where over_white blends them for a keyed draw.
bool ImageStore::multiply_in_memory(Image& image, bool use_key, const SDL_Rect& where) {
    return blend_ == BlendMode::multiply && image.clear_or_opaque &&
           in_memory(image, [&](const PixelRows& picture, const PixelRows& screen) {
               multiply_stretched(picture, use_key, ScreenRect{where.x, where.y, where.w, where.h},
                                  screen);
           });
}

// An unkeyed draw without blending replaces the screen's pixels, so copying the rows gives the
// same colours.
bool ImageStore::copy_in_memory(Image& image, bool use_key, int x, int y) {
    return blend_ == BlendMode::none && !use_key &&
           in_memory(image, [&](const PixelRows& picture, const PixelRows& screen) {
               copy_pixels(picture, x, y, screen);
           });
}

void ImageStore::draw(int x, int y, int handle, bool use_key) {
    Image* image = find(handle);
    // The two ways need different blend modes, so at most one of them draws; when both refuse, the
    // renderer does it.
    if (image != nullptr &&
        (multiply_in_memory(*image, use_key, SDL_Rect{x, y, image->w, image->h}) ||
         copy_in_memory(*image, use_key, x, y))) {
        return;
    }
    SDL_Texture* texture = image == nullptr ? nullptr : prepare(*image, use_key);
    if (texture == nullptr) {
        return;
    }
    SDL_Rect target{x, y, image->w, image->h};
    SDL_RenderCopy(renderer_, texture, nullptr, &target);
}

void ImageStore::draw_centred(float x, float y, double scale, double angle, int handle,
                              bool use_key, bool mirror) {
    Image* image = find(handle);
    std::optional<CentredDraw> place =
        image == nullptr ? std::nullopt
                         : place_centred(x, y, image->w, image->h, scale, angle * kDegreesPerRadian,
                                         kHalfTurnDegrees, mirror);
    // `place` is empty whenever `image` is null, so past this check the image can be used.
    if (!place) {
        return;
    }
    SDL_FRect target{place->x, place->y, place->w, place->h};
    // SDL draws a plain stretch at the rectangle's truncated corners and size; a ready copy of
    // that size, or a multiply of the picture stretched to it, gives the same pixels.
    SDL_Rect whole{place->whole.x, place->whole.y, place->whole.w, place->whole.h};
    // The ways through memory and through a ready copy know neither turning nor mirroring, so both
    // are kept to plain stretches.
    if (place->plain_stretch && multiply_in_memory(*image, use_key, whole)) {
        return;
    }
    SDL_Texture* texture = prepare(*image, use_key);
    if (texture == nullptr) {
        return;
    }
    // At its own size the picture needs no copy: its texture is that already.
    bool stretched = whole.w != image->w || whole.h != image->h;
    if (scaled_ && place->plain_stretch && stretched && whole.w > 0 && whole.h > 0) {
        if (SDL_Texture* copy = scaled_->find(texture, whole.w, whole.h)) {
            // A copy is found by texture and size alone, so the same one may serve draws of
            // different modes; it takes over the mode prepare has just set.
            SDL_BlendMode mode = SDL_BLENDMODE_NONE;
            SDL_GetTextureBlendMode(texture, &mode);
            SDL_SetTextureBlendMode(copy, mode);
            SDL_RenderCopy(renderer_, copy, nullptr, &whole);
            return;
        }
    }
    // With no centre given, SDL turns the picture about the middle of `target`.
    SDL_RenderCopyExF(renderer_, texture, nullptr, &target, place->angle, nullptr,
                      mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}
