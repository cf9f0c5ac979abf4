#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/platform.h"
#include "platform/platform_texts.h"
#include "platform/screen_fit.h"
#include "platform/sdl/pixel_scale.h"
#include "platform/sdl/sdl_renderer.h"

namespace {

// Twice the picture's size where the desktop has room for it: 640 x 480 is small on today's
// screens, and whole multiples keep every pixel the same size.
constexpr int kLargeScale = 2;
constexpr int kMinimumWidth = kScreenWidth / 2;
constexpr int kMinimumHeight = kScreenHeight / 2;

void window_size(int scale, int& w, int& h) {
    if (scale > 0) {
        w = kScreenWidth * scale;
        h = kScreenHeight * scale;
        return;
    }
    w = kScreenWidth;
    h = kScreenHeight;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= kScreenWidth * kLargeScale &&
        usable.h >= kScreenHeight * kLargeScale) {
        w = kScreenWidth * kLargeScale;
        h = kScreenHeight * kLargeScale;
    }
}

// Whether pixels of one format read as the same colours in the other, whatever their alpha.
bool same_colour_layout(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
    return a.BytesPerPixel == b.BytesPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask &&
           a.Bmask == b.Bmask;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(std::string& error, const WindowSettings& settings) {
    auto window = std::make_unique<SdlWindow>();
    window->language_ = settings.language;
    int w = 0;
    int h = 0;
    window_size(settings.scale, w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (settings.full_screen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    std::string caption = platform_text(settings.language, PlatformText::window_caption);
    window->window_.reset(SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!window->window_) {
        error = platform_text(settings.language, PlatformText::no_window, {SDL_GetError()});
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window->window_.get(), kMinimumWidth, kMinimumHeight);
    window->renderer_ = create_accelerated_renderer(window->window_.get());
    bool ready = window->renderer_ ? window->make_screen_texture(error)
                                   : window->make_picture_in_memory(error);
    return ready ? std::move(window) : nullptr;
}

bool SdlWindow::make_screen_texture(std::string& error) {
    screen_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight));
    if (!screen_) {
        error = platform_text(language_, PlatformText::no_screen_picture, {SDL_GetError()});
        return false;
    }
    SDL_SetTextureScaleMode(screen_.get(), SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(screen_.get(), SDL_BLENDMODE_NONE);
    return true;
}

bool SdlWindow::make_picture_in_memory(std::string& error) {
    SDL_Surface* shown = SDL_GetWindowSurface(window_.get());
    if (shown == nullptr) {
        error = platform_text(language_, PlatformText::no_window_drawing, {SDL_GetError()});
        return false;
    }
    // Laid out as the window's pixels, so showing the picture is a plain copy of them. The
    // usual window of 32-bit pixels with an unused top byte gets a picture with alpha there
    // (the window ignores it): then the game's pictures, kept as ARGB, are copied into the
    // picture as they are instead of converted pixel by pixel.
    Uint32 format = shown->format->format;
    if (format == SDL_PIXELFORMAT_RGB888) {
        format = SDL_PIXELFORMAT_ARGB8888;
    }
    if (SDL_BYTESPERPIXEL(format) != sizeof(std::uint32_t) || SDL_ISPIXELFORMAT_INDEXED(format)) {
        format = SDL_PIXELFORMAT_ARGB8888;
    }
    picture_.reset(SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, format));
    if (picture_) {
        renderer_.reset(SDL_CreateSoftwareRenderer(picture_.get()));
    }
    if (!renderer_) {
        error = platform_text(language_, PlatformText::no_screen_picture, {SDL_GetError()});
        return false;
    }
    return true;
}

bool SdlWindow::clear() {
    SDL_Renderer* renderer = renderer_.get();
    if (picture_) {
        return clear_picture_in_memory();
    }
    if (SDL_SetRenderTarget(renderer, screen_.get()) != 0) {
        return false;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    return SDL_RenderClear(renderer) == 0;
}

bool SdlWindow::clear_picture_in_memory() {
    return fill_picture_in_memory(SDL_Rect{0, 0, kScreenWidth, kScreenHeight},
                                  SDL_Color{0, 0, 0, 0});
}

void SdlWindow::fill(const SDL_Rect& box, SDL_Color colour) {
    if (picture_ && fill_picture_in_memory(box, colour)) {
        return;
    }
    SDL_Renderer* renderer = renderer_.get();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, SDL_ALPHA_OPAQUE);
    SDL_RenderFillRect(renderer, &box);
}

bool SdlWindow::fill_picture_in_memory(const SDL_Rect& box, SDL_Color colour) {
    // SDL fills with stores that bypass the cache, so the draws that follow over the box read
    // it back from memory; plain stores leave it in the cache for them.
    SDL_Rect whole{0, 0, picture_->w, picture_->h};
    SDL_Rect part{};
    if (!SDL_IntersectRect(&box, &whole, &part)) {
        return true;
    }
    SDL_RenderFlush(renderer_.get());
    if (SDL_LockSurface(picture_.get()) != 0) {
        return false;
    }
    Uint32 pixel = SDL_MapRGBA(picture_->format, colour.r, colour.g, colour.b, SDL_ALPHA_OPAQUE);
    for (int row = part.y; row < part.y + part.h; ++row) {
        auto* pixels =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture_->pixels) +
                                      static_cast<std::ptrdiff_t>(row) * picture_->pitch);
        std::fill_n(pixels + part.x, part.w, pixel);
    }
    SDL_UnlockSurface(picture_.get());
    return true;
}

void SdlWindow::present() {
    if (picture_) {
        show_picture_in_memory();
        return;
    }
    SDL_Renderer* renderer = renderer_.get();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    int out_w = 0;
    int out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    ScreenRect fit = fit_screen(out_w, out_h);
    SDL_Rect target{fit.x, fit.y, fit.w, fit.h};
    SDL_RenderCopy(renderer, screen_.get(), nullptr, &target);
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, screen_.get());
}

void SdlWindow::show_picture_in_memory() {
    // The renderer may still hold draws back; they belong in this frame.
    SDL_RenderFlush(renderer_.get());
    SDL_Surface* shown = SDL_GetWindowSurface(window_.get());
    if (shown == nullptr) {
        return;
    }
    ScreenRect fit = fit_screen(shown->w, shown->h);
    // Only a window of another shape than 4:3 has bars to paint.
    if (fit.w != shown->w || fit.h != shown->h) {
        SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
    }
    int factor = whole_scale(fit);
    if (factor > 0 && same_colour_layout(*shown->format, *picture_->format) &&
        SDL_LockSurface(shown) == 0) {
        auto rows = [](SDL_Surface* s) {
            return PixelRows{static_cast<std::uint32_t*>(s->pixels), s->w, s->h,
                             s->pitch / static_cast<int>(sizeof(std::uint32_t))};
        };
        scale_pixels_whole(rows(picture_.get()), rows(shown), fit.x, fit.y, factor);
        SDL_UnlockSurface(shown);
    } else {
        SDL_Rect target{fit.x, fit.y, fit.w, fit.h};
        SDL_BlitScaled(picture_.get(), nullptr, shown, &target);
    }
    SDL_UpdateWindowSurface(window_.get());
}

void SdlWindow::toggle_full_screen() {
    bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::active() const {
    // Windows of the headless drivers never get focus and are never put away.
    std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "dummy" || driver == "offscreen") {
        return true;
    }
    Uint32 flags = SDL_GetWindowFlags(window_.get());
    return (flags & SDL_WINDOW_MINIMIZED) == 0 && (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlWindow::mouse_position(int& x, int& y) const {
    int window_x = 0;
    int window_y = 0;
    SDL_GetMouseState(&window_x, &window_y);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    window_to_screen(window_x, window_y, w, h, x, y);
}

std::vector<std::uint32_t> SdlWindow::read_screen() const {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    if (SDL_GetRenderTarget(renderer_.get()) != screen_.get() ||
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             kScreenWidth * 4) != 0) {
        return {};
    }
    for (std::uint32_t& pixel : pixels) {
        pixel &= 0xFFFFFF;
    }
    return pixels;
}
