#pragma once

#include <cstddef>
#include <deque>
#include <list>
#include <unordered_map>

#include "platform/sdl/sdl_handles.h"

// Pictures kept ready at the sizes the screens draw them. SDL's software renderer blends a
// picture while stretching it with a general routine that costs several times a plain blend;
// the screens draw most pictures at the same size frame after frame (the batter five times as
// large, the select screen's frames and faces), so each is stretched once and then only
// blended. A size earns a copy only when it is asked for again soon after, and only up to a
// largest copy, so pictures that change size as they fly or grow (the ball, the darkening
// overlay) are left to SDL; the least recently used copies are let go beyond a memory budget.
class ScaledCopies {
  public:
    ScaledCopies(SDL_Renderer* renderer, std::size_t budget_bytes, std::size_t largest_bytes)
        : renderer_(renderer), budget_bytes_(budget_bytes), largest_bytes_(largest_bytes) {}

    // `picture` stretched to w x h with its pixels as they are, alpha included; nothing when
    // there is no copy (yet) or it cannot be made.
    SDL_Texture* find(SDL_Texture* picture, int w, int h);

    std::size_t bytes() const { return bytes_; }

  private:
    // Sizes asked for without a copy, remembered for this many later asks.
    static constexpr std::size_t kCandidates = 32;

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

    // Whether the key was asked for lately; remembers it when it was not.
    bool asked_before(const Key& key);
    SDL_Texture* add(const Key& key, std::size_t bytes);
    TexturePtr make(SDL_Texture* picture, int w, int h);

    SDL_Renderer* renderer_;
    std::size_t budget_bytes_;
    std::size_t largest_bytes_;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    std::deque<Key> candidates_;  // most recent last
};
