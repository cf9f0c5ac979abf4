#pragma once

// A colour as every platform hands it to the game: 0xRRGGBB, each part cut to its byte.
inline int packed_colour(int r, int g, int b) {
    return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}
