#include "platform/sdl/sdl_images.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/image_cells.h"
#include "platform/sdl/picture_check.h"

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double kHalfTurnDegrees = 180.0;
constexpr double kFullTurnDegrees = 360.0;
// Room for the stretched pictures of a few screens (the batter five times as large is 0.4 MB).
constexpr std::size_t kScaledCopiesBytes = std::size_t{8} << 20;
// Far above the largest picture file of the game (the field backgrounds, 7.4 MB).
constexpr std::size_t kMaxPictureBytes = std::size_t{64} << 20;

// Every picture is kept as 32-bit ARGB; pixels of the key colour lose their alpha only.
SurfacePtr to_keyed_argb(SDL_Surface* loaded, const std::optional<SDL_Color>& key) {
    SurfacePtr surface(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface || !key) {
        return surface;
    }
    Uint32 key_rgb = (Uint32{key->r} << 16) | (Uint32{key->g} << 8) | Uint32{key->b};
    if (SDL_LockSurface(surface.get()) != 0) {
        return surface;
    }
    auto* bytes = static_cast<Uint8*>(surface->pixels);
    for (int row = 0; row < surface->h; ++row) {
        auto* pixel =
            reinterpret_cast<Uint32*>(bytes + static_cast<std::ptrdiff_t>(row) * surface->pitch);
        for (int column = 0; column < surface->w; ++column) {
            if ((pixel[column] & 0x00FFFFFF) == key_rgb) {
                pixel[column] &= 0x00FFFFFF;
            }
        }
    }
    SDL_UnlockSurface(surface.get());
    return surface;
}

}  // namespace

ImageStore::ImageStore(SDL_Renderer* renderer) : renderer_(renderer), files_(".") {
    // A GPU stretches for free; only the software renderer gains from ready copies.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        scaled_ = std::make_unique<ScaledCopies>(renderer, kScaledCopiesBytes);
    }
}

void ImageStore::set_colour_key(int r, int g, int b) {
    key_ = SDL_Color{static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), 0xFF};
}

SurfacePtr ImageStore::load_surface(const std::string& path) const {
    std::optional<std::string> bytes = files_.read(path, kMaxPictureBytes + 1);
    if (!bytes) {
        std::fprintf(stderr, "bangarotta: cannot read the image %s\n", path.c_str());
        return nullptr;
    }
    PictureCheck check =
        bytes->size() > kMaxPictureBytes
            ? PictureCheck{PictureKind::bmp,
                           "it is larger than " + std::to_string(kMaxPictureBytes >> 20) + " MB"}
            : check_picture(*bytes);
    if (!check.problem.empty()) {
        std::fprintf(stderr, "bangarotta: cannot load the image %s: %s\n", path.c_str(),
                     check.problem.c_str());
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SurfacePtr loaded(IMG_LoadTyped_RW(source, 1, check.kind == PictureKind::png ? "PNG" : "BMP"));
    if (!loaded) {
        std::fprintf(stderr, "bangarotta: cannot load the image %s: %s\n", path.c_str(),
                     IMG_GetError());
        return nullptr;
    }
    SurfacePtr surface = to_keyed_argb(loaded.get(), key_);
    if (!surface) {
        std::fprintf(stderr, "bangarotta: cannot convert the image %s: %s\n", path.c_str(),
                     SDL_GetError());
    }
    return surface;
}

int ImageStore::add(SDL_Surface* surface) {
    Image image;
    image.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
    if (!image.texture) {
        std::fprintf(stderr, "bangarotta: cannot make a texture: %s\n", SDL_GetError());
        return kFailedHandle;
    }
    SDL_SetTextureScaleMode(image.texture.get(), SDL_ScaleModeNearest);
    image.w = surface->w;
    image.h = surface->h;
    images_.push_back(std::move(image));
    return static_cast<int>(images_.size()) - 1;
}

int ImageStore::load_image(const std::string& path) {
    SurfacePtr surface = load_surface(path);
    return surface ? add(surface.get()) : kFailedHandle;
}

int ImageStore::load_image_cells(const std::string& path, int count, int across, int down,
                                 int cell_w, int cell_h, int* handles) {
    if (handles == nullptr || count <= 0) {
        return kFailedHandle;
    }
    std::fill(handles, handles + count, kFailedHandle);
    SurfacePtr sheet = load_surface(path);
    if (!sheet) {
        return kFailedHandle;
    }
    SDL_SetSurfaceBlendMode(sheet.get(), SDL_BLENDMODE_NONE);
    std::vector<std::optional<ScreenRect>> cells =
        cut_cells(sheet->w, sheet->h, count, across, down, cell_w, cell_h);
    int missing = 0;
    for (int i = 0; i < count; ++i) {
        const std::optional<ScreenRect>& cell = cells[static_cast<std::size_t>(i)];
        if (!cell) {
            ++missing;
            continue;
        }
        SurfacePtr piece(
            SDL_CreateRGBSurfaceWithFormat(0, cell->w, cell->h, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_Rect source{cell->x, cell->y, cell->w, cell->h};
        if (piece && SDL_BlitSurface(sheet.get(), &source, piece.get(), nullptr) == 0) {
            handles[i] = add(piece.get());
        }
    }
    if (missing > 0) {
        std::fprintf(stderr,
                     "bangarotta: the image %s is %d x %d, too small for %d cells of %d x %d in "
                     "%d x %d; %d cells left empty\n",
                     path.c_str(), sheet->w, sheet->h, count, cell_w, cell_h, across, down,
                     missing);
    }
    return 0;
}

ImageStore::Image* ImageStore::find(int handle) {
    if (handle < 0 || handle >= static_cast<int>(images_.size())) {
        return nullptr;
    }
    return &images_[static_cast<std::size_t>(handle)];
}

SDL_Texture* ImageStore::over_white(Image& image) {
    if (image.over_white) {
        return image.over_white.get();
    }
    TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, image.w, image.h));
    if (!texture) {
        return nullptr;
    }
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture.get());
    SDL_SetRenderDrawColor(renderer_, 0xFF, 0xFF, 0xFF, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(image.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, image.texture.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, screen);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    image.over_white = std::move(texture);
    return image.over_white.get();
}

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

void ImageStore::draw(int x, int y, int handle, bool use_key) {
    Image* image = find(handle);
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
    if (image == nullptr || scale == 0 || !std::isfinite(scale) || !std::isfinite(angle)) {
        return;
    }
    double degrees = angle * kDegreesPerRadian;
    // A negative scale turns the picture through its centre: the same as half a turn more.
    if (scale < 0) {
        scale = -scale;
        degrees += kHalfTurnDegrees;
    }
    auto w = static_cast<float>(image->w * scale);
    auto h = static_cast<float>(image->h * scale);
    SDL_FRect target{x - w / 2, y - h / 2, w, h};
    SDL_Texture* texture = prepare(*image, use_key);
    if (texture == nullptr) {
        return;
    }
    // SDL draws a picture turned by whole turns and not mirrored as a plain stretch, at the
    // rectangle's truncated corners and size; a ready copy of that size gives the same pixels.
    SDL_Rect whole{static_cast<int>(target.x), static_cast<int>(target.y),
                   static_cast<int>(target.w), static_cast<int>(target.h)};
    bool upright = static_cast<int>(degrees / kFullTurnDegrees) == degrees / kFullTurnDegrees;
    bool stretched = whole.w != image->w || whole.h != image->h;
    if (scaled_ && upright && !mirror && stretched && whole.w > 0 && whole.h > 0) {
        if (SDL_Texture* copy = scaled_->find_or_make(texture, whole.w, whole.h)) {
            SDL_BlendMode mode = SDL_BLENDMODE_NONE;
            SDL_GetTextureBlendMode(texture, &mode);
            SDL_SetTextureBlendMode(copy, mode);
            SDL_RenderCopy(renderer_, copy, nullptr, &whole);
            return;
        }
    }
    SDL_RenderCopyExF(renderer_, texture, nullptr, &target, degrees, nullptr,
                      mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}
