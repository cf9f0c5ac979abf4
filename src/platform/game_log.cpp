/*
 * Builds each log line whole in a string and hands it in one call to the writer held in an atomic
 * function pointer, which is stderr until another is stored.
 */
#include "platform/game_log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

void write_to_stderr(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::atomic<GameLogWriter> game_log_writer{write_to_stderr};

}  // namespace

void lead_game_log_to(GameLogWriter writer) {
    game_log_writer.store(writer);
}

void write_game_log(std::string_view text) {
    game_log_writer.load()(text);
}

void say_in_game_log(const char* format, ...) {
    std::va_list values;
    va_start(values, format);
    std::va_list measuring;
    // Formatting uses up an argument list, so the measuring pass reads a copy and `values` is
    // still unread for the second pass.
    va_copy(measuring, values);
    int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string line = "bangarotta: ";
    if (length > 0) {
        std::size_t prefix = line.size();
        // vsnprintf also writes a closing null, which takes the extra byte here and is popped
        // afterwards.
        line.resize(prefix + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(line.data() + prefix, static_cast<std::size_t>(length) + 1, format, values);
        line.pop_back();
    }
    va_end(values);
    line += '\n';
    write_game_log(line);
}
