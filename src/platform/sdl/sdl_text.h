#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/language.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_cache.h"

struct TextImage {
    TexturePtr texture;
    int w = 0;
    int h = 0;
};

// Fonts by face name and the drawing of text into the screen picture. The default font, used by
// the default-font text and the message console, is the game's Japanese face at 16 pixels.
class TextStore {
  public:
    // Faces are found by `finder`, which may still be reading fontconfig's caches.
    TextStore(SDL_Renderer* renderer, std::unique_ptr<FontFinder> finder,
              Language language = Language::japanese);

    // A handle, or kFailedHandle with the reason in `error` when no usable face is found.
    int create_font(const std::string& face, int size, int thickness, std::string& error);

    void draw(int x, int y, int colour, int font, std::string_view text);
    void draw_default(int x, int y, int colour, std::string_view text);
    // White with a black edge, in the default font: the message console's lines.
    void draw_edged(int x, int y, std::string_view text);
    // The width of a text in the default font; a rough width when the font is missing.
    int default_width(std::string_view text) const;
    // Set when the default font could not be made.
    const std::string& default_error() const { return default_error_; }
    // How many texts have been rendered from glyphs so far; a text drawn again from the cache
    // does not count.
    long renders() const { return renders_; }

  private:
    struct Font {
        FontPtr font;
        FontPtr edge;  // the same face with an outline, for edged text, once drawn
        FontFile file;
        int size = 0;
        int style = 0;
    };

    const Font* find(int handle) const;
    // The outlined face of a font found by find().
    TTF_Font* edge_of(int handle);
    const TextImage* image_for(const TextKey& key);
    void draw_cached(int x, int y, TextKey key);

    SDL_Renderer* renderer_;
    std::unique_ptr<FontFinder> finder_;
    std::vector<Font> fonts_;
    int default_font_ = -1;
    std::string default_error_;
    TextCache<TextImage> cache_;
    Language language_;
    long renders_ = 0;
};
