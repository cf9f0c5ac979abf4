#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "art/raster.h"
#include "data/asset_catalogue.h"

// Where the generator puts its files, and what it has written so far: the runtime folder is
// checked against the catalogue at the end.
struct ArtOutput {
    std::filesystem::path root;
    std::vector<std::string> written;
    std::vector<std::string> errors;
};

// Sprites turn their transparent pixels into the colour key; backgrounds have none, and any
// drawn pixel that happens to equal the key is nudged off it, so nothing vanishes by accident.
enum class ImageKind { sprite, background };

// .png paths are written as PNG, everything else as 24-bit BMP.
void write_image(ArtOutput& out, const std::string& path, const Canvas& picture, ImageKind kind);
// A picture with real transparency, for the desktop rather than the game: RGBA bytes row by row.
struct IconPicture {
    int size = 0;
    std::vector<std::uint8_t> rgba;
};
void write_icon(ArtOutput& out, const std::string& path, const IconPicture& icon);
// The same pictures in one Windows .ico, its 256 px picture the PNG file already written there.
void write_windows_icon(ArtOutput& out, const std::string& path,
                        const std::vector<IconPicture>& icons, const std::string& largest_png);

void write_wav(ArtOutput& out, const std::string& path, const std::vector<float>& samples);

inline constexpr int kSampleRate = 44100;

// A sheet is its cells laid out left to right, then top to bottom, exactly as the loader cuts.
Canvas make_sheet(const SheetLayout& layout);
void place_cell(Canvas& sheet, const SheetLayout& layout, int index, const Canvas& cell);
void write_sheet(ArtOutput& out, const SheetLayout& layout, const std::vector<Canvas>& cells);

// A blank canvas at the size listed for a picture loaded whole (see image_sizes.h).
Canvas canvas_for(ArtOutput& out, const std::string& path);
