#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>

#include "platform/sdl/sdl_handles.h"

// Pictures kept ready at the sizes the screens draw them. SDL's software renderer blends a
// picture while stretching it with a general routine that costs several times a plain blend;
// the screens draw the same pictures at the same sizes frame after frame (the batter five
// times as large, the select screen's frames and faces), so each is stretched once and then
// only blended. The least recently used copies are let go beyond a memory budget, which a
// picture whose size changes every frame (the ball) only cycles through.
class ScaledCopies {
  public:
    ScaledCopies(SDL_Renderer* renderer, std::size_t budget_bytes)
        : renderer_(renderer), budget_bytes_(budget_bytes) {}

    // `picture` stretched to w x h with its pixels as they are, alpha included; made on first
    // use. Nothing when it cannot be made.
    SDL_Texture* find_or_make(SDL_Texture* picture, int w, int h);

    std::size_t bytes() const { return bytes_; }

  private:
    struct Key {
        SDL_Texture* picture = nullptr;
        int w = 0;
        int h = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        Key key;
        TexturePtr copy;
        std::size_t bytes = 0;
    };

    TexturePtr make(SDL_Texture* picture, int w, int h);

    SDL_Renderer* renderer_;
    std::size_t budget_bytes_;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};
