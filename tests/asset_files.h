#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Just enough of the BMP, PNG and WAV formats to check the generated files without SDL: the
// game's tests never link it.

using Rgb24 = std::uint32_t;  // 0xRRGGBB

inline constexpr Rgb24 kColourKey = 0x8080FF;

struct PictureFile {
    int w = 0;
    int h = 0;
    // Row by row from the top; only filled for BMP files (PNG pixels are compressed).
    std::vector<Rgb24> pixels;

    Rgb24 at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
};

// Reads an uncompressed 24- or 32-bit BMP, or the size of a PNG. Nothing, with the reason in
// `error`, when the file is missing or not one of those.
std::optional<PictureFile> read_picture(const std::filesystem::path& path, std::string& error);

struct WavFile {
    int format = 0;  // 1 is PCM
    int channels = 0;
    int sample_rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
};

// Reads a 16-bit PCM WAV; nothing, with the reason in `error`, for anything else.
std::optional<WavFile> read_wav(const std::filesystem::path& path, std::string& error);

inline int red_of(Rgb24 c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
inline int green_of(Rgb24 c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
inline int blue_of(Rgb24 c) {
    return static_cast<int>(c & 0xFF);
}
