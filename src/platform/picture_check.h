#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform_texts.h"

// Every picture of the game is a BMP or a PNG made by the art generator; a file a player has cut
// short, damaged or swapped is checked before a decoder sees it, so that the player is told in
// plain words what is wrong with it, and no damaged header makes the game ask for a picture
// larger than any it could hold. (SDL_image 2.6, which the game once read pictures with, read
// stale bytes for ever past a damaged chunk length.)
enum class PictureKind { bmp, png };

// Far above the largest picture of the game (2560 x 960), and within what any graphics card
// holds as one texture; a damaged header asking for more is refused before anything is made.
inline constexpr int kMaxPictureSide = 8192;

struct PictureCheck {
    PictureKind kind = PictureKind::bmp;
    // Nothing for a picture the decoders may read; else why it is refused, for the player.
    std::optional<PlatformSaying> problem;
    // The picture's size, as its header gives it.
    int w = 0;
    int h = 0;
};

// The whole file.
PictureCheck check_picture(std::string_view bytes);

// Bytes enough to hold a BMP's headers, and a PNG's signature and first chunk.
inline constexpr std::size_t kPictureHeaderBytes = 64;
// The first kPictureHeaderBytes of the file, or the whole of a shorter one: a PNG's chunks past
// the first, and a BMP's pixels, are not looked at.
PictureCheck check_picture_header(std::string_view head);
