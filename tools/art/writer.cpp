/*
 * Turns the generator's canvases, icon pixels and sound samples into image and WAV files below
 * out.root. Each writer calls prepare to make the parent folders, encodes its data, then adds the
 * relative path to written or a message to errors, so a caller learns of a failed save by looking
 * there. Sheets start blank in make_sheet, are filled by place_cell and leave through write_image
 * as sprites.
 */
#include "art/writer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "art/image_sizes.h"
#include "platform/sdl/png_file.h"

namespace {

constexpr Colour kKey = rgb(kTransparentR, kTransparentG, kTransparentB);
// One step of blue away from the key: too little to see, but enough for an exact colour-key match
// to miss it. This needs kTransparentB to be above zero.
constexpr Colour kOffKey = rgb(kTransparentR, kTransparentG, kTransparentB - 1);

bool same(Colour a, Colour b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The match is case-sensitive, so "a.PNG" does not count and would be saved as a BMP.
bool ends_with_png(const std::string& path) {
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0;
}

// Lowest byte first whatever the host's own byte order, as WAV requires: 44100 in four bytes
// becomes 44 AC 00 00 in hex.
void put_le(std::string& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

std::filesystem::path prepare(ArtOutput& out, const std::string& path) {
    std::filesystem::path full = out.root / path;
    std::error_code ec;
    // The error code is dropped here; a folder that could not be made shows up when the file in it
    // cannot be written.
    std::filesystem::create_directories(full.parent_path(), ec);
    return full;
}

}  // namespace

void write_image(ArtOutput& out, const std::string& path, const Canvas& picture, ImageKind kind) {
    std::filesystem::path full = prepare(out, path);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture.w, picture.h, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        out.errors.push_back(path + ": " + SDL_GetError());
        return;
    }
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < picture.h; ++y) {
        // Rows are stepped by pitch, not by 3 * w, because SDL pads them: a 5-pixel row holds 15
        // bytes but takes 16.
        std::uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < picture.w; ++x) {
            // An undrawn pixel becomes the key in a sprite, but only the near-key colour in a
            // background, where it must stay visible.
            Colour c = kind == ImageKind::sprite ? kKey : kOffKey;
            if (is_solid(picture, x, y)) {
                c = same(pixel_at(picture, x, y), kKey) ? kOffKey : pixel_at(picture, x, y);
            }
            row[3 * x] = c.r;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.b;
        }
    }
    std::string error;
    // Only save_png fills in error; after a failed BMP save it is still empty, and the message
    // comes from SDL_GetError instead.
    bool saved = ends_with_png(path) ? save_png(surface, full.string(), error)
                                     : SDL_SaveBMP(surface, full.c_str()) == 0;
    if (!saved) {
        out.errors.push_back(path + ": " + (error.empty() ? SDL_GetError() : error));
    } else {
        out.written.push_back(path);
    }
    SDL_FreeSurface(surface);
}

void write_icon(ArtOutput& out, const std::string& path, const IconPicture& icon) {
    std::filesystem::path full = prepare(out, path);
    // The surface borrows this buffer instead of copying it, so the vector must outlive the
    // surface. The copy also gives SDL the writable pointer it asks for. icon.rgba must hold size
    // * size * 4 bytes.
    std::vector<std::uint8_t> pixels = icon.rgba;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), icon.size, icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        out.errors.push_back(path + ": " + SDL_GetError());
        return;
    }
    std::string error;
    if (!save_png(surface, full.string(), error)) {
        out.errors.push_back(path + ": " + error);
    } else {
        out.written.push_back(path);
    }
    SDL_FreeSurface(surface);
}

void write_wav(ArtOutput& out, const std::string& path, const std::vector<float>& samples) {
    std::filesystem::path full = prepare(out, path);
    constexpr std::uint32_t kBytesPerSample = 2;
    std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size()) * kBytesPerSample;
    std::string bytes = "RIFF";
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of the format chunk,
    // 8 of the data header, then the samples. One second of sound has 88200 data bytes and gives
    // 88236.
    put_le(bytes, 36 + data_bytes, 4);
    bytes += "WAVEfmt ";
    put_le(bytes, 16, 4);
    put_le(bytes, 1, 2);  // PCM
    put_le(bytes, 1, 2);  // mono
    put_le(bytes, kSampleRate, 4);
    put_le(bytes, kSampleRate * kBytesPerSample, 4);
    put_le(bytes, kBytesPerSample, 2);
    put_le(bytes, 16, 2);
    bytes += "data";
    put_le(bytes, data_bytes, 4);
    for (float s : samples) {
        // Clamping comes first, or a loud sample would wrap round in 16 bits and click. 1.0
        // becomes 32767, -1.0 becomes -32767 and 0.5 becomes 16384.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put_le(bytes, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xffff, 2);
    }
    std::ofstream file(full, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that never opened also leaves the stream in a failed state, so this one test covers
    // opening and writing.
    if (!file) {
        out.errors.push_back(path + ": cannot write");
        return;
    }
    out.written.push_back(path);
}

Canvas make_sheet(const SheetLayout& layout) {
    return make_canvas(layout.across * layout.cell_w, layout.down * layout.cell_h);
}

void place_cell(Canvas& sheet, const SheetLayout& layout, int index, const Canvas& cell) {
    // With 4 cells across, index 6 lands in column 2 of row 1. draw_centred in the gallery cuts
    // cells by the same sum.
    int x = (index % layout.across) * layout.cell_w;
    int y = (index / layout.across) * layout.cell_h;
    // A cell larger than its slot is cut off at the edge, so it cannot spill into its neighbour; a
    // smaller one leaves the rest of the slot as it was.
    for (int cy = 0; cy < layout.cell_h && cy < cell.h; ++cy) {
        for (int cx = 0; cx < layout.cell_w && cx < cell.w; ++cx) {
            if (is_solid(cell, cx, cy)) {
                put(sheet, x + cx, y + cy, pixel_at(cell, cx, cy));
            }
        }
    }
}

void write_sheet(ArtOutput& out, const SheetLayout& layout, const std::vector<Canvas>& cells) {
    Canvas sheet = make_sheet(layout);
    // Missing cells stay blank and surplus ones are ignored.
    for (int i = 0; i < layout.cells && i < static_cast<int>(cells.size()); ++i) {
        place_cell(sheet, layout, i, cells[static_cast<std::size_t>(i)]);
    }
    write_image(out, layout.path, sheet, ImageKind::sprite);
}

Canvas canvas_for(ArtOutput& out, const std::string& path) {
    const ImageSize* size = image_size(path);
    if (size == nullptr) {
        out.errors.push_back(path + ": no size listed");
        // The caller still gets a canvas to draw on and need not test for failure; the error list
        // carries the news.
        return make_canvas(1, 1);
    }
    return make_canvas(size->w, size->h);
}
