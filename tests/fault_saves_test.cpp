// The progress and key files damaged, replaced or out of reach: the game starts, says in one line
// what a player would want to know, plays a derby through, and keeps whatever the file held.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "fault_fixture.h"

namespace {

constexpr int kDerbyFrameLimit = 20 * 301;
constexpr int kNobody = 65534;

std::string said(const std::vector<std::string>& console) {
    std::string all;
    for (const std::string& line : console) {
        all += line;
    }
    return all;
}

struct SaveCase {
    const char* what;
    std::string bytes;
    const char* message;  // "" when the player needs to hear nothing
    bool keeps_progress;  // the points, levels and best score of the file survive the derby
};

TEST(FaultSaves, DamagedProgressFileIsReadAsFarAsItGoesAndRewrittenWhole) {
    const std::string saved = FaultGame::saved_progress();
    const SaveCase cases[] = {
        {"0 bytes", "",
         "save/save.dat is only 0 bytes of 200; the rest of the progress starts at "
         "zero\n",
         false},
        {"199 bytes", saved.substr(0, 199),
         "save/save.dat is only 199 bytes of 200; the rest of the progress starts at zero\n", true},
        {"201 bytes", saved + "x",
         "save/save.dat is longer than 200 bytes; only the first 200 were read\n", true},
        {"10 MB", saved + std::string(10 << 20, '\x7f'),
         "save/save.dat is longer than 200 bytes; only the first 200 were read\n", true},
        {"200 bytes", saved, "", true},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        FaultGame t;
        t.dir.write(kSavePath, c.bytes);
        ASSERT_TRUE(t.boot());
        EXPECT_EQ(said(t.platform.console), c.message);
        ASSERT_TRUE(t.start_derby());
        ASSERT_TRUE(t.sit_out_derby(kDerbyFrameLimit));
        EXPECT_EQ(t.dir.read(kSavePath).size(), 200u);
        ProgressData after = t.saved();
        EXPECT_EQ(after.points, c.keeps_progress ? FaultGame::kPoints : 0);
        EXPECT_EQ(after.level[kSpeed], c.keeps_progress ? 5 : 0);
        // A score of 0 is a best score only where none was kept.
        EXPECT_EQ(after.best_score[0], c.keeps_progress ? FaultGame::kBestScore : 0);
        EXPECT_EQ(said(t.platform.console), c.message) << "nothing more to say after the derby";
    }
}

TEST(FaultSaves, MissingProgressFileIsCreatedWithoutAWord) {
    FaultGame t;
    std::filesystem::remove(t.dir.path() / kSavePath);
    ASSERT_TRUE(t.boot());
    EXPECT_TRUE(t.platform.console.empty()) << said(t.platform.console);
    EXPECT_EQ(t.saved().unlocked[0], 1);
    ASSERT_TRUE(t.start_derby());
    ASSERT_TRUE(t.sit_out_derby(kDerbyFrameLimit));
    EXPECT_EQ(t.dir.read(kSavePath).size(), 200u);
    EXPECT_EQ(t.saved().unlocked[5], 1);
}

const std::string kNotWritten = "save/save.dat cannot be written; progress is not being saved\n";
const std::string kNotRead = "save/save.dat cannot be read; progress is not being saved\n";

// The game runs on and plays; no file is made or touched, and the player hears once, at start or
// at the first save that fails, that progress is not being kept.
void expect_plays_without_saving(FaultGame& t, const std::string& when_said,
                                 const std::string& message = kNotWritten) {
    ASSERT_TRUE(t.boot());
    EXPECT_EQ(said(t.platform.console), when_said == "boot" ? message : "");
    ASSERT_TRUE(t.start_derby());
    ASSERT_TRUE(t.sit_out_derby(kDerbyFrameLimit));
    ASSERT_TRUE(t.start_derby());
    ASSERT_TRUE(t.sit_out_derby(kDerbyFrameLimit));
    EXPECT_EQ(said(t.platform.console), message);
}

TEST(FaultSaves, FolderInPlaceOfTheProgressFileIsLeftAlone) {
    FaultGame t;
    std::filesystem::remove(t.dir.path() / kSavePath);
    std::filesystem::create_directories(t.dir.path() / kSavePath / "inside");
    expect_plays_without_saving(t, "boot", kNotRead);
    EXPECT_TRUE(std::filesystem::is_directory(t.dir.path() / kSavePath / "inside"));
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() / "save/save.dat.tmp"));
}

TEST(FaultSaves, MissingSaveFolderPlaysOnDefaultsAndMakesNothing) {
    FaultGame t;
    std::filesystem::remove_all(t.dir.path() / "save");
    expect_plays_without_saving(t, "boot");
    EXPECT_EQ(t.g().keys.p1_key[0], 203) << "the default keys";
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() / "save"));
}

// A read-only folder stops every write only for a user without the right to override it: as
// root the test plays as nobody in a child process, otherwise as itself.
TEST(FaultSaves, ReadOnlySaveFolderKeepsTheFileAsItWas) {
    FaultGame t;
    const std::string before = t.dir.read(kSavePath);
    std::filesystem::permissions(t.dir.path(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    std::filesystem::permissions(t.dir.path() / "save",
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    if (::geteuid() != 0) {
        expect_plays_without_saving(t, "first save");
    } else {
        pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
                ::_exit(2);
            }
            bool played = t.boot() && t.platform.console.empty() && t.start_derby() &&
                          t.sit_out_derby(kDerbyFrameLimit);
            bool told = said(t.platform.console) == kNotWritten;
            ::_exit(played && told ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 2) << "cannot become nobody to test this";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the game did not play on and say so once";
    }
    EXPECT_EQ(t.dir.read(kSavePath), before);
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() / "save/save.dat.tmp"));
    std::filesystem::permissions(t.dir.path() / "save", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

// A progress or key file the player cannot read (its rights changed by hand, a failing disk) is
// still theirs: the game plays on the defaults, says so once, and writes over neither. Root
// reads anything, so as root the game plays as nobody in a child process.
TEST(FaultSaves, UnreadableFilesAreNeverWrittenOver) {
    FaultGame t;
    const std::string progress = t.dir.read(kSavePath);
    const std::string keys = t.dir.read(kKeyConfigPath);
    std::filesystem::permissions(t.dir.path(), std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    std::filesystem::permissions(t.dir.path() / "save", std::filesystem::perms::all);
    for (const char* path : {kSavePath, kKeyConfigPath}) {
        std::filesystem::permissions(t.dir.path() / path, std::filesystem::perms::none);
    }
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(2);
        }
        bool played = t.boot() && said(t.platform.console) == kNotRead && t.start_derby() &&
                      t.sit_out_derby(kDerbyFrameLimit) && said(t.platform.console) == kNotRead;
        ::_exit(played && t.g().keys.p1_key[0] == 203 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "cannot become nobody to test this";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the game did not play on the defaults and say so once";
    for (const char* path : {kSavePath, kKeyConfigPath}) {
        std::filesystem::permissions(t.dir.path() / path, std::filesystem::perms::owner_read,
                                     std::filesystem::perm_options::add);
    }
    EXPECT_EQ(t.dir.read(kSavePath), progress);
    EXPECT_EQ(t.dir.read(kKeyConfigPath), keys);
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() / "save/save.dat.tmp"));
}

// Pad button numbers outside 0..15 are not an assignment: the check says so as it always has,
// the game plays on, and the key file is never rewritten.
TEST(FaultSaves, KeyFileWithButtonsOutOfRangePlaysOn) {
    for (std::int32_t button : {-1, 16, 2147483647}) {
        SCOPED_TRACE(button);
        FaultGame t;
        std::string keys = t.dir.read(kKeyConfigPath);
        std::memcpy(keys.data(), &button, sizeof button);
        t.dir.write(kKeyConfigPath, keys);
        ASSERT_TRUE(t.boot());
        EXPECT_TRUE(t.platform.console.empty()) << "the keys are read after the first check";
        ASSERT_TRUE(t.frame_with(0, 0, 0));
        ASSERT_FALSE(t.platform.console.empty());
        for (const std::string& line : t.platform.console) {
            EXPECT_EQ(line, "CheckStatePad was given a bad value\n");
        }
        EXPECT_EQ(t.g().input.p1_controls[0], -1);
        EXPECT_EQ(t.g().input.p1_controls[1], 0) << "the other controls work";
        ASSERT_TRUE(t.start_derby());
        ASSERT_TRUE(t.sit_out_derby(kDerbyFrameLimit));
        EXPECT_EQ(t.saved().points, FaultGame::kPoints);
        EXPECT_EQ(t.dir.read(kKeyConfigPath), keys);
    }
}

}  // namespace
