/*
 * Checks the volume arithmetic and the text form in which the sound settings are kept. The volume
 * tests compare plain values, with no file or game behind them. The settings tests start with a
 * round trip through text, go on to text edited by hand, and end with a real file in a temporary
 * folder. A read gives back a volume and an optional problem; in these cases a problem comes with
 * the default volume, 100 and not muted.
 */
#include "platform/sound_volume.h"

#include <gtest/gtest.h>

#include "platform/sound_settings.h"
#include "test_support.h"

namespace {

// Both results are reckoned from `from`; the steps are not chained.
struct StepCase {
    SoundVolume from;
    SoundVolume louder;
    SoundVolume quieter;
};

// The keys step by tens within 0..100; a volume between steps (from --volume) goes to the next
// step either way, and a step unmutes: the player turning the sound up wants to hear it.
TEST(SoundVolume, KeysStepByTensAndUnmute) {
    // 35 lies between steps, so it goes to 40 or 30, not to 45 or 25. At the ends the step is cut
    // short: 95 gives 100, and 100 stays there.
    const StepCase cases[] = {
        {{100, false}, {100, false}, {90, false}}, {{0, false}, {10, false}, {0, false}},
        {{50, false}, {60, false}, {40, false}},   {{35, false}, {40, false}, {30, false}},
        {{5, false}, {10, false}, {0, false}},     {{95, false}, {100, false}, {90, false}},
        {{70, true}, {80, false}, {60, false}},
    };
    for (const StepCase& c : cases) {
        // No two rows share a percent, so the percent alone tells which row failed.
        SCOPED_TRACE(c.from.percent);
        EXPECT_EQ(louder(c.from), c.louder);
        EXPECT_EQ(quieter(c.from), c.quieter);
    }
    // Muting leaves the percent alone, so that unmuting comes back to 70.
    EXPECT_EQ(mute_toggled({70, false}), (SoundVolume{70, true}));
    EXPECT_EQ(mute_toggled({70, true}), (SoundVolume{70, false}));
}

TEST(SoundVolume, GainIsThePercentAndNothingMuted) {
    EXPECT_DOUBLE_EQ(volume_gain({100, false}), 1.0);
    EXPECT_DOUBLE_EQ(volume_gain({50, false}), 0.5);
    EXPECT_DOUBLE_EQ(volume_gain({0, false}), 0.0);
    // Mute wins over the percent: the gain is 0 even at 100.
    EXPECT_DOUBLE_EQ(volume_gain({100, true}), 0.0);
}

TEST(SoundVolume, PercentNamedIsAWholeNumberUpToAHundred) {
    EXPECT_EQ(volume_percent_named("0"), 0);
    EXPECT_EQ(volume_percent_named("100"), 100);
    EXPECT_EQ(volume_percent_named("45"), 45);
    // Since "0" is a good volume, a refusal has to be nullopt and not 0. The last text is too
    // large for a 32-bit int and must be refused, not wrapped into range.
    for (const char* bad : {"", "101", "-1", "50%", "1.5", " 5", "ten", "99999999999"}) {
        EXPECT_EQ(volume_percent_named(bad), std::nullopt) << bad;
    }
}

TEST(SoundSettings, TheFileSaysWhatItKeeps) {
    for (SoundVolume volume : {SoundVolume{}, SoundVolume{0, false}, SoundVolume{70, true}}) {
        SettingsRead read = read_settings_text(settings_text(volume), Language::english);
        EXPECT_EQ(read.volume, volume);
        EXPECT_FALSE(read.problem);
    }
    // The text begins with a comment line, so the round trip above also needs the reader to skip
    // it.
    EXPECT_EQ(settings_text({70, true}),
              "# bangarotta's settings: the sound's volume, 0 to 100, and whether it is muted\n"
              "volume=70\n"
              "muted=yes\n");
}

struct ReadCase {
    const char* what;
    const char* text;
    SoundVolume volume;
    bool said;
};

// A player may edit the file: blank lines, comments and Windows' line ends are read; anything
// the game cannot read leaves the whole file unused and says so.
TEST(SoundSettings, AFileTheGameCannotReadIsSaidAndLeftUnused) {
    // One bad line discards the good ones before it: 30 followed by 300 gives the default 100, not
    // 30. A setting left out keeps its default, so "muted=yes" alone is 100 and muted.
    const ReadCase cases[] = {
        {"empty", "", {}, false},
        {"one setting", "volume=30\n", {30, false}, false},
        {"edited on Windows", "volume=30\r\n\r\n# mine\r\nmuted=yes\r\n", {30, true}, false},
        {"no line end", "muted=yes", {100, true}, false},
        {"the last of two", "volume=30\nvolume=40\n", {40, false}, false},
        {"a volume too high", "volume=30\nvolume=300\n", {}, true},
        {"not a number", "volume=loud\n", {}, true},
        {"spaces", "volume = 30\n", {}, true},
        {"an unknown setting", "music=on\n", {}, true},
        {"muted neither yes nor no", "muted=1\n", {}, true},
        {"binary", "\x01\x02\x03", {}, true},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsRead read = read_settings_text(c.text, Language::english);
        EXPECT_EQ(read.volume, c.volume);
        EXPECT_EQ(read.problem.has_value(), c.said);
    }
    // Lines are counted from 1, and the bad one is quoted.
    EXPECT_EQ(*read_settings_text("volume=30\nvolume=loud\n", Language::english).problem,
              "line 2 (\"volume=loud\") is not understood");
    EXPECT_EQ(*read_settings_text("volume=loud\n", Language::japanese).problem,
              "1 行目「volume=loud」が読めません");
}

TEST(SoundSettings, TheFileInTheSaveFolderIsKeptAndReadBack) {
    TempDir dir;
    // The folder does not exist yet: reading must take that as a first start, and writing must
    // make it.
    std::filesystem::path folder = dir.path() / "not yet made";
    SettingsRead first = read_sound_settings(folder, Language::english);
    EXPECT_EQ(first.volume, SoundVolume{});
    EXPECT_FALSE(first.problem) << "a first start says nothing";
    ASSERT_TRUE(write_sound_settings(folder, {20, true}));
    EXPECT_EQ(read_sound_settings(folder, Language::english).volume, (SoundVolume{20, true}));

    dir.write("not yet made/settings.txt", "volume=20\nloud\n");
    SettingsRead broken = read_sound_settings(folder, Language::english);
    EXPECT_EQ(broken.volume, SoundVolume{});
    ASSERT_TRUE(broken.problem);
    // The folder's reader wraps the text reader's reason with the file's path and the volume used
    // instead.
    EXPECT_EQ(*broken.problem, (folder / "settings.txt").string() +
                                   " is not used: line 2 (\"loud\") is not understood; the volume "
                                   "is the default, 100");
    // A file where the folder should be: nothing can be kept, and nothing breaks.
    dir.write("blocked", "");
    EXPECT_FALSE(write_sound_settings(dir.path() / "blocked", {50, false}));
}

}  // namespace
