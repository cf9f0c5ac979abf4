/*
 * Checks how progress and key settings are read from and written to disk, using files in the
 * folder that belongs to each TestGame. A test puts raw bytes there, or none, calls
 * load_saved_state, and then looks at the game's fields or at the files; some go on to
 * save_progress. Both files are plain runs of 32-bit integers: 50 for progress (200 bytes) and 36
 * for keys. In the progress file the unlocked flags start at 0, the best scores at 20, points are
 * at 41 and the three levels at 42 to 44.
 */
#include "progress/save_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "test_support.h"

namespace {

std::string ints_to_bytes(const std::vector<std::int32_t>& values) {
    std::string bytes(values.size() * 4, '\0');
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

std::vector<std::int32_t> bytes_to_ints(const std::string& bytes) {
    // The division drops one to three bytes left over after the last whole integer.
    std::vector<std::int32_t> values(bytes.size() / 4);
    std::memcpy(values.data(), bytes.data(), values.size() * 4);
    return values;
}

// Slots 0, 3 and 5 are open after every load, whatever the file says about the first twelve.
const std::array<std::int32_t, 12> kOpenAtStart = {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};

TEST(SaveFiles, FirstStartCreatesBothFiles) {
    TestGame t;
    load_saved_state(t.g());
    std::vector<std::int32_t> progress(50, 0);
    // The new file has only slot 0 open. Slots 3 and 5 are open in memory after the load but are
    // not in the file.
    progress[0] = 1;
    EXPECT_EQ(bytes_to_ints(t.dir.read(kSavePath)), progress);
    std::vector<std::int32_t> keys = bytes_to_ints(t.dir.read(kKeyConfigPath));
    // Four groups of nine; p1_key is the second, so p1_key[0] is 203.
    EXPECT_EQ(keys, (std::vector<std::int32_t>{1,   3,  2,  0,  4,  5,  11, 13, 6,  203, 200, 205,
                                               208, 46, 45, 2,  3,  4,  1,  3,  2,  0,   4,   5,
                                               11,  13, 6,  33, 20, 35, 34, 47, 48, 5,   6,   7}));
    for (std::size_t i = 0; i < kOpenAtStart.size(); ++i) {
        EXPECT_EQ(t.g().progress.unlocked[i], kOpenAtStart[i]) << i;
    }
}

TEST(SaveFiles, EveryStartOpensOnlyTheFixedThreeButKeepsTheRest) {
    TestGame t;
    // Filling with ones makes a slot that the load closes stand out from one it leaves alone.
    std::vector<std::int32_t> saved(50, 1);
    saved[41] = 123456;
    saved[42] = 3;
    saved[43] = 20;
    saved[44] = 7;
    t.dir.write(kSavePath, ints_to_bytes(saved));
    load_saved_state(t.g());
    for (std::size_t i = 0; i < kOpenAtStart.size(); ++i) {
        EXPECT_EQ(t.g().progress.unlocked[i], kOpenAtStart[i]) << i;
    }
    // Slot 12 lies past the twelve that are reset, so it keeps the 1 from the file.
    EXPECT_EQ(t.g().progress.unlocked[12], 1);
    EXPECT_EQ(t.g().progress.points, 123456);
    EXPECT_EQ(t.g().progress.level[kPower], 3);
    EXPECT_EQ(t.g().progress.level[kContact], 20);
    EXPECT_EQ(t.g().progress.level[kSpeed], 7);
    EXPECT_EQ(t.g().progress.best_score[0], 1);
}

TEST(SaveFiles, ShortFilesFillOnlyWhatTheyCover) {
    TestGame t;
    // 18 integers are half the key file: they fill the first two groups, ending with p1_key[8].
    // The p2 groups then stay zero and do not get the defaults of a missing file.
    std::vector<std::int32_t> keys(18, 9);
    t.dir.write(kKeyConfigPath, ints_to_bytes(keys));
    std::vector<std::int32_t> progress(41, 0);
    progress[20] = 555;
    // 41 integers end just before points. The two extra bytes of 1 fill its low half and the rest
    // stays zero, which gives 0x0101.
    t.dir.write(kSavePath, ints_to_bytes(progress) + std::string(2, '\x01'));
    load_saved_state(t.g());
    EXPECT_EQ(t.g().keys.p1_key[8], 9);
    EXPECT_EQ(t.g().keys.p2_button, (std::array<std::int32_t, 9>{}));
    EXPECT_EQ(t.g().keys.p2_key, (std::array<std::int32_t, 9>{}));
    EXPECT_EQ(t.g().progress.best_score[0], 555);
    EXPECT_EQ(t.g().progress.points, 0x0101);
    EXPECT_EQ(t.dir.read(kSavePath).size(), 41u * 4 + 2);  // a short file is not rewritten
}

TEST(SaveFiles, BytesThatLookLikeLineEndsSurviveARoundTrip) {
    TestGame t;
    load_saved_state(t.g());
    // In memory order on a little-endian machine these bytes are 0A 1A 0D 0A: line feed, Ctrl-Z,
    // carriage return, line feed. A file opened in text mode could change them or stop at the 1A;
    // 26 below is that same byte.
    t.g().progress.points = 0x0a0d1a0a;
    t.g().progress.best_score[3] = 26;
    save_progress(t.g());
    ProgressData back = decode_progress(t.dir.read(kSavePath));
    EXPECT_EQ(back.points, 0x0a0d1a0a);
    EXPECT_EQ(back.best_score[3], 26);
}

TEST(SaveFiles, SaveReplacesTheWholeFileAndLeavesNoTemporary) {
    TestGame t;
    // Ten mebibytes, far more than the 200 that are used: the load has to cope with it and the
    // save must leave nothing of the old tail.
    t.dir.write(kSavePath, std::string(10 << 20, 'x'));
    load_saved_state(t.g());
    t.g().progress.points = 42;
    save_progress(t.g());
    EXPECT_EQ(t.dir.read(kSavePath).size(), 200u);
    EXPECT_EQ(decode_progress(t.dir.read(kSavePath)).points, 42);
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() / "save/save.dat.tmp"));
}

TEST(SaveFiles, MissingSaveFolderRunsOnDefaultsAndSavesNothing) {
    TestGame t;
    // With the folder gone neither file can be read or created. The load still gives the defaults,
    // and the save must not bring the folder back.
    std::filesystem::remove_all(t.dir.path() / "save");
    load_saved_state(t.g());
    EXPECT_EQ(t.g().progress.unlocked[0], 1);
    EXPECT_EQ(t.g().keys.p1_key[0], 203);
    save_progress(t.g());
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() / "save"));
}

TEST(SaveFiles, SaveFileReplacedByAFolderIsLeftAlone) {
    TestGame t;
    // A folder under the save file's own name makes opening it as a file fail, while its parent
    // folder is there.
    std::filesystem::create_directories(t.dir.path() / kSavePath);
    load_saved_state(t.g());
    save_progress(t.g());
    EXPECT_TRUE(std::filesystem::is_directory(t.dir.path() / kSavePath));
    EXPECT_EQ(t.g().progress.unlocked[3], 1);
}

TEST(SaveFiles, LevelsOutsideTheirRangeAreBroughtBackInside) {
    TestGame t;
    std::vector<std::int32_t> saved(50, 0);
    // Levels run from 0 to 20: -4 comes up to 0, and both 21 and the largest integer come down to
    // 20.
    saved[42] = -4;
    saved[43] = 21;
    saved[44] = 2147483647;
    t.dir.write(kSavePath, ints_to_bytes(saved));
    load_saved_state(t.g());
    EXPECT_EQ(t.g().progress.level[kPower], 0);
    EXPECT_EQ(t.g().progress.level[kContact], 20);
    EXPECT_EQ(t.g().progress.level[kSpeed], 20);
}

TEST(SaveFiles, LevelCostsAndFonts) {
    TestGame t;
    load_saved_state(t.g());
    const auto& cost = t.g().tables.level_cost;
    EXPECT_EQ(cost[0], 1000);
    EXPECT_EQ(cost[1], 1500);
    EXPECT_EQ(cost[2], 2500);
    EXPECT_EQ(cost[3], 4000);
    // Level n costs 1000 + 250 x n x (n + 1), so n = 3 gives 4000 and n = 19 gives 96000. Entry
    // 20, the top level, leaves the formula, which would give 106000.
    EXPECT_EQ(cost[19], 1000 + 250 * 19 * 20);
    EXPECT_EQ(cost[20], 99999999);
    // Comparing whole lists fixes the order in which the fonts are made as well as their sizes.
    EXPECT_EQ(
        t.platform.fonts,
        (std::vector<std::string>{"ＭＳ ゴシック 32 8", "ＭＳ ゴシック 24 8", "ＭＳ ゴシック 40 8",
                                  "ＭＳ ゴシック 160 8", "ＭＳ ゴシック 64 8", "ＭＳ ゴシック 16 8",
                                  "ＭＳ ゴシック 48 8"}));
}

}  // namespace
