/*
 * Decodes picture and sound files from memory for the tests. bytes_of loads the whole file,
 * read_picture and read_wav recognise it by its first bytes, and le and be32 take numbers out at
 * given offsets. Those two do not check their range, so the readers compare sizes first. A failure
 * returns nothing and puts the reason in error.
 */
#include "asset_files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

constexpr std::size_t kBmpFileHeader = 14;
constexpr std::size_t kBmpInfoHeader = 40;
constexpr int kBmpUncompressed = 0;
constexpr int kBmpBitFields = 3;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

std::optional<std::string> bytes_of(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    return buffer.str();
}

// Reads count bytes, lowest first, by starting at the last one: 2A 01 gives 0x012A, 298. The range
// must lie inside b, and count may be at most 4.
std::uint32_t le(const std::string& b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

std::uint32_t be32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    }
    return v;
}

std::optional<PictureFile> read_bmp(const std::string& b, std::string& error) {
    if (b.size() < kBmpFileHeader + kBmpInfoHeader) {
        error = "too short for a BMP header";
        return std::nullopt;
    }
    std::size_t data = le(b, 10, 4);
    int w = static_cast<std::int32_t>(le(b, 18, 4));
    int h = static_cast<std::int32_t>(le(b, 22, 4));
    int bits = static_cast<int>(le(b, 28, 2));
    int compression = static_cast<int>(le(b, 30, 4));
    // A negative height means the rows are stored from the top; otherwise the bottom row comes
    // first.
    bool top_down = h < 0;
    h = std::abs(h);
    if (w <= 0 || h == 0 || (bits != 24 && bits != 32) ||
        (compression != kBmpUncompressed && compression != kBmpBitFields)) {
        error = "not an uncompressed 24- or 32-bit BMP";
        return std::nullopt;
    }
    std::size_t bytes_per_pixel = static_cast<std::size_t>(bits / 8);
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and are stored
    // in 16.
    std::size_t row_bytes = (static_cast<std::size_t>(w) * bytes_per_pixel + 3) / 4 * 4;
    // This check is what lets the loop below index b without testing.
    if (data + row_bytes * static_cast<std::size_t>(h) > b.size()) {
        error = "pixel rows run past the end of the file";
        return std::nullopt;
    }
    PictureFile picture{w, h, {}};
    picture.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        int stored_row = top_down ? y : h - 1 - y;
        std::size_t row = data + static_cast<std::size_t>(stored_row) * row_bytes;
        for (int x = 0; x < w; ++x) {
            std::size_t p = row + static_cast<std::size_t>(x) * bytes_per_pixel;
            // Stored blue, green, red.
            Rgb24 colour = (static_cast<Rgb24>(static_cast<std::uint8_t>(b[p + 2])) << 16) |
                           (static_cast<Rgb24>(static_cast<std::uint8_t>(b[p + 1])) << 8) |
                           static_cast<std::uint8_t>(b[p]);
            picture.pixels[static_cast<std::size_t>(y) * w + x] = colour;
        }
    }
    return picture;
}

std::optional<PictureFile> read_png_size(const std::string& b, std::string& error) {
    // The signature, then the IHDR chunk: length, "IHDR", width, height.
    if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) {
        error = "no PNG header chunk";
        return std::nullopt;
    }
    // The pixels stay empty, so at() must not be called on this result.
    return PictureFile{static_cast<int>(be32(b, 16)), static_cast<int>(be32(b, 20)), {}};
}

}  // namespace

std::optional<PictureFile> read_picture(const std::filesystem::path& path, std::string& error) {
    std::optional<std::string> bytes = bytes_of(path);
    if (!bytes) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    // compare cuts its range to the string's length, so an empty file fails both tests and ends as
    // neither kind.
    if (bytes->compare(0, 2, "BM") == 0) {
        return read_bmp(*bytes, error);
    }
    if (bytes->compare(0, kPngSignature.size(), kPngSignature) == 0) {
        return read_png_size(*bytes, error);
    }
    error = path.string() + " is neither BMP nor PNG";
    return std::nullopt;
}

std::optional<WavFile> read_wav(const std::filesystem::path& path, std::string& error) {
    std::optional<std::string> bytes = bytes_of(path);
    if (!bytes) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    const std::string& b = *bytes;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    WavFile wav;
    bool have_format = false;
    std::size_t at = 12;
    // Walks the chunks, each a 4-byte name, a 4-byte size and a body, until the data chunk returns
    // the samples. Chunks of other names are stepped over.
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        std::size_t size = le(b, at + 4, 4);
        std::size_t body = at + 8;
        if (body + size > b.size()) {
            error = "chunk " + id + " runs past the end of the file";
            return std::nullopt;
        }
        // The last field read ends at byte 16 of the body, hence the least size.
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(le(b, body, 2));
            wav.channels = static_cast<int>(le(b, body + 2, 2));
            wav.sample_rate = static_cast<int>(le(b, body + 4, 4));
            wav.bits = static_cast<int>(le(b, body + 14, 2));
            have_format = true;
        } else if (id == "data") {
            if (!have_format || wav.bits != 16) {
                error = "sample data without a 16-bit format before it";
                return std::nullopt;
            }
            // An odd last byte is dropped: a size of 5 gives 2 samples.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(le(b, body + i, 2)));
            }
            return wav;
        }
        // Chunks start at even offsets, so a body of 5 bytes is followed by one of padding.
        at = body + size + (size & 1);
    }
    error = "no sample data";
    return std::nullopt;
}
