// The game killed in the middle of saving its progress: the new file is written and flushed but
// not yet put in place of the old one. The old progress must be whole on the next start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "game.h"
#include "platform/test/test_platform.h"
#include "progress/save_files.h"

namespace {

// Set only in the child that is to die; this program has no other use for rename.
bool die_at_rename = false;

}  // namespace

// Stands in for the C library's rename in this test program alone: the file store's last step
// before a save is in place.
extern "C" int rename(const char* from, const char* to) {
    if (die_at_rename) {
        ::kill(::getpid(), SIGKILL);
    }
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

class RuntimeFolder {
  public:
    RuntimeFolder() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("bangarotta-crash-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_ / "save");
    }
    ~RuntimeFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& bytes) const {
        std::ofstream(path_ / relative, std::ios::binary) << bytes;
    }
    std::string read(const std::string& relative) const {
        std::ifstream file(path_ / relative, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

  private:
    std::filesystem::path path_;
};

ProgressData progress_with(std::int32_t points, std::int32_t power) {
    ProgressData progress;
    progress.unlocked[0] = 1;
    progress.points = points;
    progress.level[kPower] = power;
    progress.best_score[3] = 123400;
    return progress;
}

TEST(SaveCrash, KilledBetweenWriteAndRenameLeavesTheOldProgressWhole) {
    RuntimeFolder folder;
    const std::string old_bytes = encode_progress(progress_with(5000, 3));
    folder.write(kSavePath, old_bytes);

    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        TestPlatform platform(folder.path());
        auto game = std::make_unique<Game>();
        game->platform = &platform;
        load_saved_state(*game);
        game->progress = progress_with(2500, 4);  // a level bought for 2500 points
        die_at_rename = true;
        save_progress(*game);
        ::_exit(0);  // never reached: the save died before its rename
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save finished instead of dying at its rename";
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(folder.read(kSavePath), old_bytes);
    EXPECT_EQ(folder.read("save/save.dat.tmp"), encode_progress(progress_with(2500, 4)))
        << "the new progress was written and flushed, only not put in place";

    // The next start reads the old progress without a word, and its first save replaces both.
    TestPlatform platform(folder.path());
    auto game = std::make_unique<Game>();
    game->platform = &platform;
    load_saved_state(*game);
    EXPECT_TRUE(platform.console.empty());
    EXPECT_EQ(game->progress.points, 5000);
    EXPECT_EQ(game->progress.level[kPower], 3);
    EXPECT_EQ(game->progress.best_score[3], 123400);
    game->progress.points = 6000;
    save_progress(*game);
    EXPECT_EQ(decode_progress(folder.read(kSavePath)).points, 6000);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "save/save.dat.tmp"));
}

}  // namespace
