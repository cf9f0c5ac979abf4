/*
 * Builds PNG and BMP files byte by byte, sound and damaged, and checks which ones the picture
 * check accepts, what kind it reports and what reason it gives. Small helpers assemble headers and
 * chunks, so a table of cases can vary one property at a time. A damaged picture from the fuzz
 * corpus covers the reason's full text in both languages. The last test writes files to a
 * temporary folder and compares the quick lookup with the full read.
 */
#include "platform/picture_check.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/picture_files.h"

namespace {

// PNG stores its numbers with the highest byte first: 0x60020 becomes 00 06 00 20.
std::string big_endian(std::uint32_t value) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    return bytes;
}

// BMP stores its numbers with the lowest byte first, in fields of 2 or 4 bytes: 54 in four bytes
// becomes 36 00 00 00.
std::string little_endian(std::uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// A chunk with a dummy checksum: the check looks at the layout, the decoder at the checksums.
std::string chunk(const std::string& type, const std::string& data) {
    // The length counts the data alone, so a chunk takes 12 bytes more than its length says: four
    // each for the length, the type and the checksum.
    return big_endian(static_cast<std::uint32_t>(data.size())) + type + data + "CRC!";
}

std::string png(std::uint32_t w, std::uint32_t h, const std::string& after_header) {
    // The explicit length of 5 is needed because the literal holds zero bytes, and a string built
    // without it would stop at the first one. Together with the two sizes this makes the 13 bytes
    // of a PNG header.
    std::string header = big_endian(w) + big_endian(h) + std::string("\x08\x02\x00\x00\x00", 5);
    // The signature takes 8 bytes and the header chunk 25, so `after_header` begins at byte 33.
    return std::string("\x89PNG\r\n\x1a\n") + chunk("IHDR", header) + after_header;
}

// Ends after the bit depth, 30 bytes in, though the pixel offset of 54 promises the full 14 + 40
// bytes of headers. A negative height marks rows stored top down; the cast keeps its bit pattern,
// so -480 is written as 20 FE FF FF.
std::string bmp_header(std::int32_t w, std::int32_t h) {
    return "BM" + little_endian(0, 4) + little_endian(0, 4) + little_endian(54, 4) +
           little_endian(40, 4) + little_endian(static_cast<std::uint32_t>(w), 4) +
           little_endian(static_cast<std::uint32_t>(h), 4) + little_endian(1, 2) +
           little_endian(24, 2);
}

// The old header is 12 bytes long and holds its sizes in 16 bits, so both the pixel offset (14 +
// 12 = 26) and the place of the sizes differ from the newer form.
std::string core_bmp_header(std::int16_t w, std::int16_t h) {
    return "BM" + little_endian(0, 4) + little_endian(0, 4) + little_endian(26, 4) +
           little_endian(12, 4) + little_endian(static_cast<std::uint16_t>(w), 2) +
           little_endian(static_cast<std::uint16_t>(h), 2);
}

struct Case {
    const char* what;
    std::string bytes;
    // Checked for refused files too. Bytes that match neither signature are expected to report
    // bmp.
    PictureKind kind;
    const char* problem;  // a piece of the reason, or "" for a picture the decoders may read
};

TEST(PictureCheck, RefusesWhatADecoderShouldNeverSee) {
    const std::string idat = chunk("IDAT", std::string(20, 'z'));
    const std::string iend = chunk("IEND", "");
    // The cut at 40 bytes falls inside the name of the chunk that starts at 33. A length of
    // 0xFFFFFFF0 added to the data's position, 41, would wrap to 25 in 32-bit arithmetic and seem
    // to lie inside the file. 8192 is the largest side accepted, so 8193 is refused, and a
    // top-down height is judged by its size without the sign.
    const Case cases[] = {
        {"whole PNG", png(20, 20, idat + iend), PictureKind::png, ""},
        {"PNG with bytes after its end", png(20, 20, iend + "junk"), PictureKind::png, ""},
        {"PNG of the largest size", png(8192, 8192, iend), PictureKind::png, ""},
        {"PNG cut inside a chunk", png(20, 20, idat).substr(0, 40), PictureKind::png, "cut off"},
        {"PNG without an end chunk", png(20, 20, idat), PictureKind::png, "no end chunk"},
        {"PNG chunk longer than the file", png(20, 20, big_endian(0x60020) + "cHRM" + iend),
         PictureKind::png, "cHRM chunk runs past the end"},
        {"PNG chunk length over 2^31", png(20, 20, big_endian(0xFFFFFFF0) + "tEXt" + iend),
         PictureKind::png, "tEXt chunk runs past the end"},
        {"PNG not starting with its header", std::string("\x89PNG\r\n\x1a\n") + idat + iend,
         PictureKind::png, "PNG header"},
        {"PNG too wide", png(8193, 1, iend), PictureKind::png, "8193 x 1"},
        {"PNG too tall", png(1, 0x80000000, iend), PictureKind::png, "more than 8192"},
        {"BMP", bmp_header(640, 480) + std::string(16, '\0'), PictureKind::bmp, ""},
        {"BMP stored top down", bmp_header(640, -480), PictureKind::bmp, ""},
        {"BMP too wide", bmp_header(100000, 10), PictureKind::bmp, "100000 x 10"},
        {"BMP too tall upside down", bmp_header(10, -9000), PictureKind::bmp, "10 x -9000"},
        {"BMP with the old short header", core_bmp_header(20, 20), PictureKind::bmp, ""},
        {"BMP old header too wide", core_bmp_header(9000, 1), PictureKind::bmp, "9000 x 1"},
        {"BMP cut in its header", bmp_header(20, 20).substr(0, 20), PictureKind::bmp, "cut off"},
        {"only the letters BM", "BM", PictureKind::bmp, "cut off"},
        {"empty file", "", PictureKind::bmp, "not a BMP or PNG"},
        {"a GIF", "GIF89a\x01\x00\x01\x00", PictureKind::bmp, "not a BMP or PNG"},
        {"a PNG signature cut short", "\x89PNG", PictureKind::bmp, "not a BMP or PNG"},
    };
    for (const Case& c : cases) {
        PictureCheck check = check_picture(c.bytes);
        EXPECT_EQ(check.kind, c.kind) << c.what;
        if (std::string(c.problem).empty()) {
            EXPECT_FALSE(check.problem) << c.what;
        } else {
            // The next line reads the reason, so a missing one has to stop the test here.
            ASSERT_TRUE(check.problem) << c.what;
            std::string said = platform_text(Language::english, *check.problem);
            // Looks for a piece of the message only, so the table survives changes to the wording
            // around it.
            EXPECT_NE(said.find(c.problem), std::string::npos) << c.what << ": " << said;
        }
    }
}

// The fuzzer's find: a real picture whose cHRM length was damaged made SDL_image read stale
// bytes for ever, and the game never got past its first frame.
std::string fuzzer_find() {
    std::ifstream file(SOURCE_DIR "/fuzz/corpus/image_load_fuzz/regression_png_chunk_past_end",
                       std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    // The corpus file starts with 8 bytes that are not part of the picture.
    constexpr std::size_t kFuzzHeader = 8;
    // substr throws when its start lies past the end. With the smaller of the two, a missing or
    // short file gives an empty string, and the test then fails on its own checks.
    return bytes.str().substr(std::min(kFuzzHeader, bytes.str().size()));
}

TEST(PictureCheck, DamagedChunkLengthFoundByTheFuzzerIsRefused) {
    PictureCheck check = check_picture(fuzzer_find());
    EXPECT_EQ(check.kind, PictureKind::png);
    ASSERT_TRUE(check.problem);
    // Compares the whole sentence, unlike the table above, and puts the same reason into both
    // languages.
    EXPECT_EQ(platform_text(Language::english, *check.problem),
              "it is cut off or damaged (a cHRM chunk runs past the end)");
    EXPECT_EQ(platform_text(Language::japanese, *check.problem),
              "途中で切れているか壊れています (cHRM チャンクがファイルの終わりを越えています)");
}

// Every platform looks a picture up through the same check as the game loads it, and reads
// the whole file through the same check and size cap when it decodes it.
TEST(PictureCheck, DamagedPicturesAreRefusedAtLoadAndAtDecode) {
    // The process number keeps test runs going on at the same time out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("picture_check_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its name is returned.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return name;
    };
    FileStore folder(dir);
    // A folder with a picture's name exists on disk but cannot be read as a file, which is a
    // different failure from the missing name in the list.
    std::filesystem::create_directories(dir / "folder.bmp");
    const std::string refused[] = {
        write("huge.bmp", bmp_header(30000, 30000)),
        write("gif.bmp", "GIF89a\x01\x00\x01\x00"),
        "folder.bmp",
        "missing.bmp",
    };
    for (const std::string& path : refused) {
        EXPECT_FALSE(look_up_picture(folder, path, Language::english)) << path;
        EXPECT_FALSE(read_picture(folder, path, Language::english)) << path;
    }
    // Its header is sound; the chunk past it is not, which only the whole file shows.
    std::string looping = write("looping.png", fuzzer_find());
    // Passing here is expected: the lookup judges the start of the file, and the full read refuses
    // the same file.
    EXPECT_TRUE(look_up_picture(folder, looping, Language::english));
    EXPECT_FALSE(read_picture(folder, looping, Language::english));
    // A PNG named .bmp is a PNG: what the file holds counts.
    std::string named_bmp = write("png.bmp", png(3, 2, chunk("IEND", "")));
    std::optional<PictureCheck> head = look_up_picture(folder, named_bmp, Language::english);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->kind, PictureKind::png);
    // The lookup already knows the size from the header, here 3 wide, and the full read carries
    // the same kind of check result along with the bytes.
    EXPECT_EQ(head->w, 3);
    std::optional<PictureBytes> whole = read_picture(folder, named_bmp, Language::english);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->check.h, 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
