#include "platform/sdl/held_stderr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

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
// lines, a message console echo (which has no prefix) among them, still reach the terminal.
TEST(HeldStderr, DropsTheLibrariesLinesAndLetsTheGamesThrough) {
    std::string said = stderr_of([] {
        HeldStderr held;
        std::fputs("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\n", stderr);
        write_game_stderr("CheckStatePad was given a bad value\n");
        std::fputs("bangarotta: cannot load the sound sound/hit.wav\n", stderr);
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
