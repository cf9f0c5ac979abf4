#include "platform/message_console.h"

#include "platform/platform.h"

namespace {

constexpr std::string_view kTabAsSpaces = "    ";

// The length in bytes of the UTF-8 sequence starting at text[at]; a stray continuation byte
// counts alone so that broken text still moves on.
std::size_t sequence_length(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        ++end;
    }
    return end - at;
}

}  // namespace

void MessageConsole::new_line() {
    lines_.emplace_back();
    // The empty line under the cursor takes no room until text arrives on it.
    std::size_t limit = kMaxLines + 1;
    while (lines_.size() > limit) {
        lines_.pop_front();
    }
}

void MessageConsole::end_frame() {
    printed_frame_before_ = std::move(printed_this_frame_);
    printed_this_frame_.clear();
}

bool MessageConsole::print(std::string_view text, const Measure& measure) {
    shown_ = true;
    bool repeated = printed_frame_before_.find(text) != printed_frame_before_.end();
    printed_this_frame_.emplace(text);
    if (repeated) {
        return false;
    }
    std::size_t at = 0;
    while (at < text.size()) {
        char c = text[at];
        if (c == '\n') {
            new_line();
            ++at;
            continue;
        }
        if (c == '\r') {
            ++at;
            continue;
        }
        std::size_t length = sequence_length(text, at);
        std::string_view piece = c == '\t' ? kTabAsSpaces : text.substr(at, length);
        at += length;
        std::string& line = lines_.back();
        if (!line.empty() && measure(line + std::string(piece)) > kScreenWidth) {
            new_line();
        }
        lines_.back() += piece;
        if (lines_.size() > kMaxLines) {
            lines_.pop_front();
        }
    }
    return true;
}

std::deque<std::string> MessageConsole::visible_lines() const {
    std::deque<std::string> lines = lines_;
    if (lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}
