#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

// Rendered texts kept as textures, so a frame whose texts did not change renders no glyphs.
// The screens redraw the same few texts every frame; the least recently used ones are let go
// once the cache is full.
struct TextKey {
    int font = 0;
    int colour = 0;
    bool edged = false;
    std::string text;

    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& key) const {
        std::size_t hash = std::hash<std::string>{}(key.text);
        for (std::size_t part : {static_cast<std::size_t>(key.font),
                                 static_cast<std::size_t>(key.colour), std::size_t{key.edged}}) {
            hash ^= part + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
        }
        return hash;
    }
};

template <typename Image>
class TextCache {
  public:
    explicit TextCache(std::size_t capacity) : capacity_(capacity) {}

    // The cached image, marked as just used; nullptr when the text is not cached.
    const Image* find(const TextKey& key) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            return nullptr;
        }
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->second;
    }

    // Adds an image, letting the least recently used one go when the cache is full.
    const Image* add(TextKey key, Image image) {
        if (capacity_ == 0) {
            return nullptr;
        }
        if (auto it = index_.find(key); it != index_.end()) {
            entries_.erase(it->second);
            index_.erase(it);
        }
        while (entries_.size() >= capacity_) {
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
        entries_.emplace_front(std::move(key), std::move(image));
        index_.emplace(entries_.front().first, entries_.begin());
        return &entries_.front().second;
    }

    std::size_t size() const { return entries_.size(); }

  private:
    using Entry = std::pair<TextKey, Image>;

    std::size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<TextKey, typename std::list<Entry>::iterator, TextKeyHash> index_;
};
