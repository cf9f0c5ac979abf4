/*
 * Answers requests for a picture at a given size, stretching it once it is asked for a second time
 * within a short window and handing back the same texture afterwards. find looks in index_ first;
 * a miss must pass the size limit and then asked_before, and only then do add and make spend a
 * stretch and make room. entries_, index_ and bytes_ describe the same set of copies, so they
 * change together.
 */
#include "platform/sdl/scaled_copies.h"

#include <functional>

std::size_t ScaledCopies::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<const void*>{}(key.picture);
    for (int part : {key.w, key.h}) {
        hash ^= static_cast<std::size_t>(part) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    }
    return hash;
}

SDL_Texture* ScaledCopies::find(SDL_Texture* picture, int w, int h) {
    Key key{picture, w, h};
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the list node without copying it, so the iterator kept in index_ stays
        // valid while the copy moves away from the end where eviction starts.
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->copy.get();
    }
    std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (bytes > largest_bytes_ || !asked_before(key)) {
        return nullptr;
    }
    return add(key, bytes);
}

bool ScaledCopies::asked_before(const Key& key) {
    for (auto it = candidates_.begin(); it != candidates_.end(); ++it) {
        if (*it == key) {
            // A second ask uses the candidate up: if its copy is evicted later, the size needs two
            // asks again.
            candidates_.erase(it);
            return true;
        }
    }
    candidates_.push_back(key);
    if (candidates_.size() > kCandidates) {
        candidates_.pop_front();
    }
    return false;
}

SDL_Texture* ScaledCopies::add(const Key& key, std::size_t bytes) {
    TexturePtr copy = make(key.picture, key.w, key.h);
    if (!copy) {
        return nullptr;
    }
    while (!entries_.empty() && bytes_ + bytes > budget_bytes_) {
        bytes_ -= entries_.back().bytes;
        // The index entry goes first, because its key is read from the list node that pop_back
        // destroys.
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    entries_.push_front(Entry{key, std::move(copy), bytes});
    index_.emplace(key, entries_.begin());
    bytes_ += bytes;
    return entries_.front().copy.get();
}

TexturePtr ScaledCopies::make(SDL_Texture* picture, int w, int h) {
    TexturePtr copy(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!copy) {
        return nullptr;
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(picture, &mode);
    SDL_SetRenderTarget(renderer_, copy.get());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_TRANSPARENT);
    SDL_RenderClear(renderer_);
    // Copied as it is: a draw without the key must still show the key colour.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
    SDL_SetTextureBlendMode(picture, mode);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeNearest);
    return copy;
}
