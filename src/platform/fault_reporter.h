#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/image_cells.h"
#include "platform/platform.h"

// Faults the player should hear of, said on the message console and echoed where the platform
// keeps its log (the terminal, the browser's console), in the player's language. A picture or sound
// of the game's own that is missing or damaged leaves a hole in every screen that shows it: one
// line on the screen says so, and the log has a line for each. Every font of the game has the same
// face: one missing face is one line.
class FaultReporter {
  public:
    using Print = std::function<void(std::string_view)>;
    // The line for a broken file, naming where the platform's log has the full lines.
    using BrokenFileLine = std::function<std::string(const std::string& path)>;

    FaultReporter(Print print, BrokenFileLine broken_file_line)
        : print_(std::move(print)), broken_file_line_(std::move(broken_file_line)) {}

    void report(const std::string& message) { print_("bangarotta: " + message + "\n"); }
    void broken_file(const std::string& path) {
        if (!broken_file_said_) {
            broken_file_said_ = true;
            report(broken_file_line_(path));
        }
    }
    void missing_font(const std::string& message) {
        if (!font_said_) {
            font_said_ = true;
            report(message);
        }
    }

    // What a load answered, its file said broken when it failed.
    int image_loaded(const std::string& path, int handle) {
        if (handle == kFailedHandle) {
            broken_file(path);
        }
        return handle;
    }
    int cells_loaded(const std::string& path, int result, const int* handles, int count) {
        if (!all_cells_loaded(result, handles, count)) {
            broken_file(path);
        }
        return result;
    }

  private:
    Print print_;
    BrokenFileLine broken_file_line_;
    bool broken_file_said_ = false;
    bool font_said_ = false;
};
