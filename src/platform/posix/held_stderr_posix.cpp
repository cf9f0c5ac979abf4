/*
 * Sends the process's stderr to /dev/null while a HeldStderr lives. The constructor keeps a
 * duplicate of the descriptor, through which write_game_stderr still reaches the terminal, and the
 * destructor puts it back. One mutex covers both switches and the writes, so no line falls between
 * them.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "platform/sdl/held_stderr.h"

namespace {

std::mutex holding;
// Where write_game_stderr writes while stderr is held: the terminal's stderr, kept aside.
int game_stderr_while_held = -1;

}  // namespace

HeldStderr::HeldStderr() : saved_(::dup(STDERR_FILENO)), dropped_(::open("/dev/null", O_WRONLY)) {
    if (saved_ >= 0 && dropped_ >= 0) {
        std::lock_guard<std::mutex> lock(holding);
        // Anything still buffered goes out before the descriptor changes under it.
        std::fflush(stderr);
        ::dup2(dropped_, STDERR_FILENO);
        game_stderr_while_held = saved_;
    }
}

HeldStderr::~HeldStderr() {
    if (saved_ >= 0 && dropped_ >= 0) {
        std::lock_guard<std::mutex> lock(holding);
        // What was buffered while held goes to /dev/null too, not to the restored stderr.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        game_stderr_while_held = -1;
    }
    if (saved_ >= 0) {
        ::close(saved_);
    }
    if (dropped_ >= 0) {
        ::close(dropped_);
    }
}

void write_game_stderr(std::string_view text) {
    std::lock_guard<std::mutex> lock(holding);
    if (game_stderr_while_held < 0) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        return;
    }
    while (!text.empty()) {
        ssize_t written = ::write(game_stderr_while_held, text.data(), text.size());
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}
