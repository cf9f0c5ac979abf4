// The site's pictures: every BMP of the runtime folder written again as a PNG of the same pixels
// under the same name, so that the page downloads a fraction of the bytes and the game still
// names its BMP paths (the platforms tell a picture's format from its first bytes, not its name).
// Each PNG is read back and compared with the BMP before it is kept: the site never ships a
// picture that differs from the desktop's. Other files are copied as they are.
//
// The pictures come keyed already, so that the page need not key them pixel by pixel as a phone
// waits for the title: a pixel of the game's colour key keeps its colour and is clear (alpha 0),
// and every other pixel is opaque. A "colour key" text chunk names the key (#rrggbb), on every
// picture written, clear pixels or none: the page then knows the picture's keyed copy is the file
// as decoded and its plain copy the file drawn over the key colour.
//
// With PORTRAITS_DIR, each pitcher's face, the first cell of its sheet as the opponent screen
// draws it, is cut into a picture of its own there (pitcher-NN.png, the row counted from 0), for
// the page's board panel, which shows it beside the board.
//
// usage: site_pictures IN_DIR OUT_DIR [PORTRAITS_DIR]

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/asset_catalogue.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBytesPerPixel = 3;
constexpr int kKeyedBytesPerPixel = 4;
constexpr int kBestCompression = 9;
constexpr unsigned char kOpaque = 255;
constexpr unsigned char kClear = 0;
constexpr char kKeyChunk[] = "colour key";

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool is_bmp(const std::string& bytes) {
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

// The BMP's pixels as tightly packed RGB rows, top row first.
bool bmp_pixels(const std::string& bytes, int& w, int& h, std::vector<unsigned char>& rgb,
                std::string& error) {
    Surface loaded(
        SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    Surface packed(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0)
                          : nullptr);
    if (!packed) {
        error = SDL_GetError();
        return false;
    }
    w = packed->w;
    h = packed->h;
    std::size_t row = static_cast<std::size_t>(w) * kBytesPerPixel;
    rgb.resize(row * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        std::memcpy(rgb.data() + row * static_cast<std::size_t>(y),
                    static_cast<const unsigned char*>(packed->pixels) + packed->pitch * y, row);
    }
    return true;
}

bool is_key(const unsigned char* pixel) {
    return pixel[0] == kTransparentR && pixel[1] == kTransparentG && pixel[2] == kTransparentB;
}

// The pixels with alpha, clear where they are of the colour key; empty when none is.
std::vector<unsigned char> keyed_pixels(const std::vector<unsigned char>& rgb) {
    std::size_t pixels = rgb.size() / kBytesPerPixel;
    std::vector<unsigned char> rgba(pixels * kKeyedBytesPerPixel);
    bool any_key = false;
    for (std::size_t i = 0; i < pixels; ++i) {
        const unsigned char* from = rgb.data() + i * kBytesPerPixel;
        unsigned char* to = rgba.data() + i * kKeyedBytesPerPixel;
        std::memcpy(to, from, kBytesPerPixel);
        bool key = is_key(from);
        to[3] = key ? kClear : kOpaque;
        any_key = any_key || key;
    }
    return any_key ? rgba : std::vector<unsigned char>{};
}

std::string key_text() {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", kTransparentR, kTransparentG, kTransparentB);
    return text;
}

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void no_flush(png_structp) {}

// An 8-bit PNG with no colour-space chunks, so that no browser adjusts its pixels: RGB, or RGBA
// when `pixels` has alpha (kKeyedBytesPerPixel a pixel); libpng chooses each row's filter, and
// zlib packs at its best.
bool encode_png(int w, int h, const std::vector<unsigned char>& pixels, bool alpha,
                std::string& out, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng could not start";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed to write";
        return false;
    }
    png_set_write_fn(png, &out, append_bytes, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::string key = key_text();
    png_text key_chunk{};
    key_chunk.compression = PNG_TEXT_COMPRESSION_NONE;
    key_chunk.key = const_cast<char*>(kKeyChunk);
    key_chunk.text = key.data();
    key_chunk.text_length = key.size();
    png_set_text(png, info, &key_chunk, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_compression_level(png, kBestCompression);
    png_set_compression_mem_level(png, 9);
    png_write_info(png, info);
    std::size_t row = static_cast<std::size_t>(w) * (alpha ? kKeyedBytesPerPixel : kBytesPerPixel);
    for (int y = 0; y < h; ++y) {
        png_write_row(png, pixels.data() + row * static_cast<std::size_t>(y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The PNG read back as RGBA: the BMP's colours everywhere, and clear exactly on the key's.
bool same_pixels(const std::string& png_bytes, int w, int h,
                 const std::vector<unsigned char>& rgb) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png_bytes.data(), png_bytes.size()) == 0) {
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> back(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, back.data(), 0, nullptr) == 0 ||
        static_cast<int>(image.width) != w || static_cast<int>(image.height) != h) {
        return false;
    }
    for (std::size_t i = 0; i < rgb.size() / kBytesPerPixel; ++i) {
        const unsigned char* want = rgb.data() + i * kBytesPerPixel;
        const unsigned char* got = back.data() + i * kKeyedBytesPerPixel;
        if (std::memcmp(want, got, kBytesPerPixel) != 0 ||
            got[3] != (is_key(want) ? kClear : kOpaque)) {
            return false;
        }
    }
    return true;
}

bool write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

// The first `w` x `h` pixels of an RGB picture `width` wide.
std::vector<unsigned char> corner_cell(const std::vector<unsigned char>& rgb, int width, int w,
                                       int h) {
    std::vector<unsigned char> cell;
    std::size_t row = static_cast<std::size_t>(w) * kBytesPerPixel;
    std::size_t stride = static_cast<std::size_t>(width) * kBytesPerPixel;
    for (int y = 0; y < h; ++y) {
        const unsigned char* from = rgb.data() + stride * static_cast<std::size_t>(y);
        cell.insert(cell.end(), from, from + row);
    }
    return cell;
}

// Each pitcher sheet's first cell, keyed, as portraits/pitcher-NN.png; the failures counted.
int write_portraits(const fs::path& in_dir, const fs::path& out_dir) {
    constexpr std::string_view kImageFolder = "image/";
    int failures = 0;
    for (std::size_t i = 0; i < kPitcherSheets.size(); ++i) {
        const SheetLayout& sheet = kPitcherSheets[i];
        fs::path source = in_dir / std::string_view(sheet.path).substr(kImageFolder.size());
        int w = 0;
        int h = 0;
        std::vector<unsigned char> rgb;
        std::string error;
        std::string png;
        bool read = bmp_pixels(read_file(source), w, h, rgb, error);
        if (read && (w < sheet.cell_w || h < sheet.cell_h)) {
            read = false;
            error = "smaller than its first cell";
        }
        if (read) {
            std::vector<unsigned char> cell = corner_cell(rgb, w, sheet.cell_w, sheet.cell_h);
            std::vector<unsigned char> rgba = keyed_pixels(cell);
            bool keyed = !rgba.empty();
            read = encode_png(sheet.cell_w, sheet.cell_h, keyed ? rgba : cell, keyed, png, error);
        }
        char name[32];
        std::snprintf(name, sizeof name, "pitcher-%02zu.png", i);
        if (!read || !write_file(out_dir / name, png)) {
            std::fprintf(stderr, "site_pictures: no portrait from %s: %s\n", source.c_str(),
                         read ? "cannot write it" : error.c_str());
            ++failures;
        }
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: site_pictures IN_DIR OUT_DIR [PORTRAITS_DIR]\n");
        return 2;
    }
    fs::path in_dir = argv[1];
    fs::path out_dir = argv[2];
    std::error_code walk_error;
    fs::recursive_directory_iterator files(in_dir, walk_error);
    if (walk_error) {
        std::fprintf(stderr, "site_pictures: cannot read %s: %s\n", argv[1],
                     walk_error.message().c_str());
        return 1;
    }
    int failures = 0;
    std::size_t bytes_in = 0;
    std::size_t bytes_out = 0;
    for (const fs::directory_entry& entry : files) {
        if (!entry.is_regular_file()) {
            continue;
        }
        fs::path target = out_dir / fs::relative(entry.path(), in_dir);
        std::string bytes = read_file(entry.path());
        std::string kept = bytes;
        if (is_bmp(bytes)) {
            int w = 0;
            int h = 0;
            std::vector<unsigned char> rgb;
            std::string error;
            std::string png;
            if (!bmp_pixels(bytes, w, h, rgb, error)) {
                std::fprintf(stderr, "site_pictures: %s: %s\n", entry.path().c_str(),
                             error.c_str());
                ++failures;
                continue;
            }
            std::vector<unsigned char> rgba = keyed_pixels(rgb);
            bool keyed = !rgba.empty();
            if (!encode_png(w, h, keyed ? rgba : rgb, keyed, png, error)) {
                std::fprintf(stderr, "site_pictures: %s: %s\n", entry.path().c_str(),
                             error.c_str());
                ++failures;
                continue;
            }
            if (!same_pixels(png, w, h, rgb)) {
                std::fprintf(stderr, "site_pictures: %s: the PNG does not read back as the BMP\n",
                             entry.path().c_str());
                ++failures;
                continue;
            }
            kept = png;
        }
        if (!write_file(target, kept)) {
            std::fprintf(stderr, "site_pictures: cannot write %s\n", target.c_str());
            ++failures;
            continue;
        }
        bytes_in += bytes.size();
        bytes_out += kept.size();
    }
    if (argc == 4) {
        failures += write_portraits(in_dir, argv[3]);
    }
    std::printf("site_pictures: %zu bytes of pictures written as %zu\n", bytes_in, bytes_out);
    return failures == 0 ? 0 : 1;
}
