#include "platform/sdl/held_stderr.h"

#ifndef _WIN32
#include <unistd.h>

#include <mutex>
#endif

#ifdef _WIN32
// Windows' sound drivers say nothing on stderr: there is nothing to hold back.
HeldStderr::HeldStderr() = default;
HeldStderr::~HeldStderr() = default;

void write_game_stderr(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}
#else
namespace {

// The game's own lines on stderr begin so; a sound library's never do.
constexpr std::string_view kGameLine = "bangarotta: ";

std::mutex holding;
// Where write_game_stderr writes while stderr is held: the terminal's stderr, kept aside.
int game_stderr_while_held = -1;

}  // namespace

HeldStderr::HeldStderr() : saved_(::dup(STDERR_FILENO)), held_(std::tmpfile()) {
    if (saved_ >= 0 && held_ != nullptr) {
        std::lock_guard<std::mutex> lock(holding);
        std::fflush(stderr);
        ::dup2(::fileno(held_), STDERR_FILENO);
        game_stderr_while_held = saved_;
    }
}

HeldStderr::~HeldStderr() {
    if (saved_ >= 0 && held_ != nullptr) {
        std::lock_guard<std::mutex> lock(holding);
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        game_stderr_while_held = -1;
        std::rewind(held_);
        constexpr int kLongestLine = 4096;
        char line[kLongestLine];
        while (std::fgets(line, sizeof line, held_) != nullptr) {
            if (std::string_view(line).starts_with(kGameLine)) {
                std::fputs(line, stderr);
            }
        }
    }
    if (saved_ >= 0) {
        ::close(saved_);
    }
    if (held_ != nullptr) {
        std::fclose(held_);
    }
}

void write_game_stderr(std::string_view text) {
    std::lock_guard<std::mutex> lock(holding);
    if (game_stderr_while_held < 0) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        return;
    }
    while (!text.empty()) {
        // A write may take only part of the text, so the loop goes on with the remainder; on an
        // error the rest is given up.
        ssize_t written = ::write(game_stderr_while_held, text.data(), text.size());
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}
#endif
