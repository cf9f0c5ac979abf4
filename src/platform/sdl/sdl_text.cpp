#include "platform/sdl/sdl_text.h"

#include "platform/font_sizes.h"
#include "platform/platform.h"
#include "platform/platform_texts.h"
#include "platform/startup_marks.h"

namespace {

// The game asks for this face everywhere; the default font is the same face.
constexpr const char* kDefaultFace = "ＭＳ ゴシック";
constexpr int kEdgeWidth = 1;
// Several times the texts of the busiest screen with a full message console (about 45), so a
// screen never renders its unchanged texts again. Each entry is a texture of up to 50 KB, and
// a long session keeps making new texts (every distance, every score), so the count also
// bounds the memory they hold.
constexpr std::size_t kCachedTexts = 128;

}  // namespace

TextStore::TextStore(SDL_Renderer* renderer, std::unique_ptr<FontFinder> finder, Language language)
    : renderer_(renderer), finder_(std::move(finder)), cache_(kCachedTexts), language_(language) {
    default_font_ = create_font(kDefaultFace, kDefaultFontSize, 0, default_error_);
    mark_startup_phase("fonts");
}

int TextStore::create_font(const std::string& face, int size, int thickness, std::string& error) {
    error = font_size_problem(face, size, language_);
    if (!error.empty()) {
        return kFailedHandle;
    }
    std::optional<FontFile> file = finder_->find(face);
    if (!file) {
        error = platform_text(language_, PlatformText::no_font, {face});
        return kFailedHandle;
    }
    Font font;
    font.file = *file;
    font.size = size;
    font.style = is_bold(thickness) ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    font.font.reset(TTF_OpenFontIndex(file->path.c_str(), size, file->index));
    if (!font.font) {
        error =
            platform_text(language_, PlatformText::font_unopenable, {file->path, TTF_GetError()});
        return kFailedHandle;
    }
    TTF_SetFontStyle(font.font.get(), font.style);
    fonts_.push_back(std::move(font));
    return static_cast<int>(fonts_.size()) - 1;
}

// Only the message console draws edged text, and most runs show none: the outlined face is
// opened on its first use.
TTF_Font* TextStore::edge_of(int handle) {
    Font& font = fonts_[static_cast<std::size_t>(handle)];
    if (!font.edge) {
        font.edge.reset(TTF_OpenFontIndex(font.file.path.c_str(), font.size, font.file.index));
        if (font.edge) {
            TTF_SetFontStyle(font.edge.get(), font.style);
            TTF_SetFontOutline(font.edge.get(), kEdgeWidth);
        }
    }
    return font.edge.get();
}

const TextStore::Font* TextStore::find(int handle) const {
    if (handle < 0 || handle >= static_cast<int>(fonts_.size())) {
        return nullptr;
    }
    return &fonts_[static_cast<std::size_t>(handle)];
}

const TextImage* TextStore::image_for(const TextKey& key) {
    if (const TextImage* cached = cache_.find(key)) {
        return cached;
    }
    const Font* font = find(key.font);
    if (font == nullptr) {
        return nullptr;
    }
    ++renders_;
    SDL_Color colour = sdl_colour(key.colour);
    SurfacePtr surface;
    if (key.edged) {
        // The outlined face is drawn in black, the plain one in the colour over its middle.
        TTF_Font* edge = edge_of(key.font);
        surface.reset(edge == nullptr
                          ? nullptr
                          : TTF_RenderUTF8_Blended(edge, key.text.c_str(), sdl_colour(0)));
        SurfacePtr face(TTF_RenderUTF8_Blended(font->font.get(), key.text.c_str(), colour));
        if (surface && face) {
            SDL_Rect middle{kEdgeWidth, kEdgeWidth, face->w, face->h};
            SDL_BlitSurface(face.get(), nullptr, surface.get(), &middle);
        }
    } else {
        surface.reset(TTF_RenderUTF8_Blended(font->font.get(), key.text.c_str(), colour));
    }
    if (!surface) {
        return nullptr;
    }
    TextImage image;
    image.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!image.texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(image.texture.get(), SDL_BLENDMODE_BLEND);
    image.w = surface->w;
    image.h = surface->h;
    return cache_.add(key, std::move(image));
}

void TextStore::draw_cached(int x, int y, TextKey key) {
    if (key.text.empty()) {
        return;
    }
    const TextImage* image = image_for(key);
    if (image == nullptr) {
        return;
    }
    SDL_Rect target{x, y, image->w, image->h};
    SDL_RenderCopy(renderer_, image->texture.get(), nullptr, &target);
}

void TextStore::draw(int x, int y, int colour, int font, std::string_view text) {
    draw_cached(x, y, TextKey{font, colour, false, std::string(text)});
}

void TextStore::draw_default(int x, int y, int colour, std::string_view text) {
    draw(x, y, colour, default_font_, text);
}

void TextStore::draw_edged(int x, int y, std::string_view text) {
    constexpr int kWhite = 0xFFFFFF;
    // The outline reaches one pixel past the plain text on every side.
    draw_cached(x - kEdgeWidth, y - kEdgeWidth,
                TextKey{default_font_, kWhite, true, std::string(text)});
}

int TextStore::default_width(std::string_view text) const {
    const Font* font = find(default_font_);
    std::string copy(text);
    int w = 0;
    if (font == nullptr || TTF_SizeUTF8(font->font.get(), copy.c_str(), &w, nullptr) != 0) {
        return rough_text_width(text);
    }
    return w;
}
