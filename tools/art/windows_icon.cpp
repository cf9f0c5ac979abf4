#include <cstdint>
#include <fstream>
#include <iterator>

#include "art/writer.h"

namespace {

// The sizes Windows asks an icon file for: the small ones as uncompressed bitmaps, which every
// version reads, the largest as PNG, which keeps the file small.
constexpr int kLargestBitmapSide = 64;
constexpr std::uint32_t kIconDirectoryBytes = 6;
constexpr std::uint32_t kIconEntryBytes = 16;
constexpr std::uint32_t kBitmapHeaderBytes = 40;

void put_le(std::string& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// A 32-bit bitmap, bottom row first, then the AND mask that icons still carry (all clear: the
// alpha channel says what shows), its rows padded to 4 bytes.
std::string bitmap_entry(const IconPicture& icon) {
    std::string bytes;
    auto side = static_cast<std::uint32_t>(icon.size);
    std::uint32_t mask_row = (side + 31) / 32 * 4;
    put_le(bytes, kBitmapHeaderBytes, 4);
    put_le(bytes, side, 4);
    put_le(bytes, side * 2, 4);  // the colour and mask halves together
    put_le(bytes, 1, 2);
    put_le(bytes, 32, 2);
    put_le(bytes, 0, 4);  // uncompressed
    put_le(bytes, side * side * 4 + mask_row * side, 4);
    put_le(bytes, 0, 4);
    put_le(bytes, 0, 4);
    put_le(bytes, 0, 4);
    put_le(bytes, 0, 4);
    for (int y = icon.size - 1; y >= 0; --y) {
        for (int x = 0; x < icon.size; ++x) {
            const std::uint8_t* p = &icon.rgba[static_cast<std::size_t>(y * icon.size + x) * 4];
            bytes.push_back(static_cast<char>(p[2]));
            bytes.push_back(static_cast<char>(p[1]));
            bytes.push_back(static_cast<char>(p[0]));
            bytes.push_back(static_cast<char>(p[3]));
        }
    }
    bytes.append(mask_row * side, '\0');
    return bytes;
}

}  // namespace

void write_windows_icon(ArtOutput& out, const std::string& path,
                        const std::vector<IconPicture>& icons, const std::string& largest_png) {
    std::vector<std::string> entries;
    std::vector<int> sides;
    for (const IconPicture& icon : icons) {
        if (icon.size <= kLargestBitmapSide) {
            entries.push_back(bitmap_entry(icon));
            sides.push_back(icon.size);
        }
    }
    std::ifstream png(out.root / largest_png, std::ios::binary);
    std::string png_bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    if (png_bytes.empty()) {
        out.errors.push_back(path + ": cannot read " + largest_png);
        return;
    }
    entries.push_back(png_bytes);
    sides.push_back(256);

    std::string bytes;
    put_le(bytes, 0, 2);
    put_le(bytes, 1, 2);  // an icon, not a cursor
    put_le(bytes, static_cast<std::uint32_t>(entries.size()), 2);
    auto offset =
        kIconDirectoryBytes + kIconEntryBytes * static_cast<std::uint32_t>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bytes.push_back(static_cast<char>(sides[i] % 256));  // 0 stands for 256
        bytes.push_back(static_cast<char>(sides[i] % 256));
        put_le(bytes, 0, 2);  // no palette, reserved
        put_le(bytes, 1, 2);
        put_le(bytes, 32, 2);
        put_le(bytes, static_cast<std::uint32_t>(entries[i].size()), 4);
        put_le(bytes, offset, 4);
        offset += static_cast<std::uint32_t>(entries[i].size());
    }
    for (const std::string& entry : entries) {
        bytes += entry;
    }
    std::filesystem::path full = out.root / path;
    std::error_code ignored;
    std::filesystem::create_directories(full.parent_path(), ignored);
    std::ofstream file(full, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        out.errors.push_back(path + ": cannot write it");
        return;
    }
    out.written.push_back(path);
}
