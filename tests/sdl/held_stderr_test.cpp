#include "platform/sdl/held_stderr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "platform/game_log.h"

namespace {

// What reaches stderr while `write` runs, stderr led into a file meanwhile.
template <typename Write>
std::string stderr_of(Write write) {
    std::FILE* caught = std::tmpfile();
    std::fflush(stderr);
    int terminal = ::dup(STDERR_FILENO);
    ::dup2(::fileno(caught), STDERR_FILENO);
    write();
    std::fflush(stderr);
    ::dup2(terminal, STDERR_FILENO);
    ::close(terminal);
    std::string text;
    std::rewind(caught);
    for (int c = std::fgetc(caught); c != EOF; c = std::fgetc(caught)) {
        text += static_cast<char>(c);
    }
    std::fclose(caught);
    return text;
}

// While the audio device is looked for, a sound library's complaints are dropped; the game's own
// lines, a message console echo and a broken file's detail from another thread among them, still
// reach the terminal, as the desktop leads the game's log past the hold.
TEST(HeldStderr, DropsTheLibrariesLinesAndLetsTheGamesThrough) {
    lead_game_log_to(write_game_stderr);
    std::string said = stderr_of([] {
        HeldStderr held;
        std::fputs("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\n", stderr);
        write_game_stderr("CheckStatePad was given a bad value\n");
        std::thread([] { say_in_game_log("cannot load the sound %s", "sound/hit.wav"); }).join();
        std::fputs("bangarotta: a line not written through the game's log\n", stderr);
    });
    EXPECT_EQ(said,
              "CheckStatePad was given a bad value\n"
              "bangarotta: cannot load the sound sound/hit.wav\n");
}

TEST(HeldStderr, LeavesStderrAsItWasOnceReleased) {
    std::string said = stderr_of([] {
        { HeldStderr held; }
        std::fputs("ALSA lib after the device was found\n", stderr);
        write_game_stderr("read error\n");
    });
    EXPECT_EQ(said, "ALSA lib after the device was found\nread error\n");
}

}  // namespace
