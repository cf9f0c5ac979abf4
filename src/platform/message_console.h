#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>

// The lines of the on-screen message console. A line feed ends a line, a tab counts as four
// spaces, a line wider than the screen goes on in a new line, and the oldest lines scroll out
// once the screen is full. The line being written is shown too, as soon as it has text.
class MessageConsole {
  public:
    // The width of a text in screen pixels, as the console's font draws it.
    using Measure = std::function<int(std::string_view)>;

    static constexpr int kLineHeight = 16;
    static constexpr int kMaxLines = 30;

    // Answers false for a text already printed on the frame before, which is not shown again: a
    // check that fails on every frame says so in one line instead of filling the screen.
    bool print(std::string_view text, const Measure& measure);
    // The frame is presented: what was printed on it becomes the frame before.
    void end_frame();
    // From the first print on, the console is drawn on every frame, even when it holds no text.
    bool shown() const { return shown_; }
    // The lines to draw, top first.
    std::deque<std::string> visible_lines() const;

  private:
    void new_line();

    std::deque<std::string> lines_{std::string()};
    bool shown_ = false;
    std::set<std::string, std::less<>> printed_this_frame_;
    std::set<std::string, std::less<>> printed_frame_before_;
};
