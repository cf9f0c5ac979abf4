/*
 * Judges a BMP or PNG from its bytes alone, without decoding a pixel, and reads the picture's size
 * from its header. Both public functions go through examine, which picks the format by the leading
 * bytes and hands over to png_problem or bmp_problem. These write the size into the shared
 * PictureCheck and return the reason for a refusal, or nothing; examine then stores that reason
 * and refuses a size with a zero side. The `whole` flag matters to PNG alone: it decides whether
 * the chunks after the header are walked too.
 */
#include "platform/picture_check.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kPngChunkFrame = 12;  // length, type and checksum around the data
constexpr std::uint32_t kPngMaxChunkLength = 0x7FFFFFFF;
// 8 signature bytes, then the first chunk's 4-byte length and 4-byte type: its data, which opens
// with width and height, starts at 16.
constexpr std::size_t kPngSizeOffset = 16;

constexpr std::size_t kBmpWidthOffset = 18;
constexpr std::size_t kBmpInfoSizeOffset = 14;
constexpr std::uint32_t kBmpCoreHeaderSize = 12;
// Two 4-byte sides from offset 18 end at 26; the 12-byte header holds two 2-byte sides instead,
// which end at 22.
constexpr std::size_t kBmpLongHeaderEnd = 26;

std::uint32_t big_endian32(std::string_view bytes, std::size_t at) {
    auto b = [&](std::size_t i) {
        // By way of unsigned char, because a plain char may be signed: 0x89 would widen to
        // 0xFFFFFF89 and spoil the higher bytes in the OR.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

std::uint32_t little_endian(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    // From the highest byte down, so the bytes 80 02 with size 2 give 0x0280, which is 640.
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Takes long long so that the lowest 32-bit value, -2147483648, still has an absolute value.
bool side_too_large(long long side) {
    return std::llabs(side) > kMaxPictureSide;
}

using Problem = std::optional<PlatformSaying>;

Problem size_problem(long long w, long long h) {
    return PlatformSaying{PlatformText::picture_too_many_pixels,
                          {std::to_string(w), std::to_string(h), std::to_string(kMaxPictureSide)}};
}

Problem problem(PlatformText id) {
    return PlatformSaying{id, {}};
}

// Every chunk must lie whole inside the file and the last must be IEND: then a file cut short
// is named as such, and the decoder never runs out of bytes. Only the first chunk, the header,
// when the file is not `whole`.
Problem png_problem(std::string_view bytes, bool whole, PictureCheck& check) {
    std::size_t at = kPngSignature.size();
    bool first = true;
    while (at + kPngChunkFrame <= bytes.size()) {
        std::uint32_t length = big_endian32(bytes, at);
        std::string_view type = bytes.substr(at + 4, 4);
        // The length is compared with what is left rather than added to `at`, so a huge one cannot
        // wrap round. The loop condition keeps the subtraction from going below zero. In a 64-byte
        // head the first chunk, at 8, may hold up to 64 - 8 - 12 = 44 bytes.
        if (length > kPngMaxChunkLength || length > bytes.size() - at - kPngChunkFrame) {
            return PlatformSaying{PlatformText::picture_chunk_past_end, {std::string(type)}};
        }
        if (first) {
            // The chunk is known to lie whole in the bytes, so 8 bytes of data are enough for both
            // sides to be read below.
            if (type != "IHDR" || length < 8) {
                return problem(PlatformText::picture_no_png_header);
            }
            std::uint32_t w = big_endian32(bytes, kPngSizeOffset);
            std::uint32_t h = big_endian32(bytes, kPngSizeOffset + 4);
            // Compared while unsigned: as an int, 0xFFFFFFFF would be -1 and pass. A zero side
            // passes here and is refused in examine.
            if (w > static_cast<std::uint32_t>(kMaxPictureSide) ||
                h > static_cast<std::uint32_t>(kMaxPictureSide)) {
                return size_problem(w, h);
            }
            check.w = static_cast<int>(w);
            check.h = static_cast<int>(h);
            // With only the head at hand the walk must stop here, since the next chunk may well
            // run past the bytes given and would be reported as cut off.
            if (!whole) {
                return {};
            }
            first = false;
        }
        // Whatever follows IEND is ignored. An IEND in first place never gets here, as the header
        // test above refuses it.
        if (type == "IEND") {
            return {};
        }
        // With 13 bytes of header data the next chunk starts at 8 + 12 + 13 = 33. The length test
        // above keeps `at` from passing the end.
        at += kPngChunkFrame + length;
    }
    return problem(PlatformText::picture_no_end_chunk);
}

Problem bmp_problem(std::string_view bytes, PictureCheck& check) {
    if (bytes.size() < kBmpInfoSizeOffset + 4) {
        return problem(PlatformText::picture_no_header);
    }
    std::uint32_t info_size = little_endian(bytes, kBmpInfoSizeOffset, 4);
    long long w = 0;
    long long h = 0;
    if (info_size == kBmpCoreHeaderSize) {
        if (bytes.size() < kBmpWidthOffset + 4) {
            return problem(PlatformText::picture_no_header);
        }
        w = static_cast<std::int16_t>(little_endian(bytes, kBmpWidthOffset, 2));
        h = static_cast<std::int16_t>(little_endian(bytes, kBmpWidthOffset + 2, 2));
    } else {
        if (bytes.size() < kBmpLongHeaderEnd) {
            return problem(PlatformText::picture_no_header);
        }
        // The cast brings back the sign: 0xFFFFFE20 becomes -480, which is stored below as a
        // height of 480.
        w = static_cast<std::int32_t>(little_endian(bytes, kBmpWidthOffset, 4));
        h = static_cast<std::int32_t>(little_endian(bytes, kBmpWidthOffset + 4, 4));
    }
    if (side_too_large(w) || side_too_large(h)) {
        return size_problem(w, h);
    }
    // A negative height is a picture stored top row first.
    check.w = static_cast<int>(std::llabs(w));
    check.h = static_cast<int>(std::llabs(h));
    return {};
}

PictureCheck examine(std::string_view bytes, bool whole) {
    PictureCheck check;
    // substr shortens its count at the end of the bytes, so an empty or very short file simply
    // fails to match and ends as neither BMP nor PNG.
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature) {
        check.kind = PictureKind::png;
        check.problem = png_problem(bytes, whole, check);
    } else if (bytes.substr(0, 2) == "BM") {
        check.problem = bmp_problem(bytes, check);
    } else {
        // The kind keeps its default, bmp, here too, so it means something only when there is no
        // problem.
        check.problem = problem(PlatformText::picture_not_bmp_or_png);
    }
    // Asked only when nothing was refused before: a refusal may leave both sides at 0, and its own
    // reason must not be replaced by this one.
    if (!check.problem && (check.w == 0 || check.h == 0)) {
        check.problem = problem(PlatformText::picture_no_pixels);
    }
    return check;
}

}  // namespace

PictureCheck check_picture(std::string_view bytes) {
    return examine(bytes, true);
}

PictureCheck check_picture_header(std::string_view head) {
    return examine(head, false);
}
