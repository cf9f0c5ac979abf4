#include <gtest/gtest.h>

#include <string>

#include "platform/message_console.h"

namespace {

int fixed_width(std::string_view text) {
    return static_cast<int>(text.size()) * 8;
}

constexpr const char* kBadButton = "CheckStatePadに渡した値が不正です\n";

// A bad pad button in the key file is checked, and said, on every frame: the screen shows it once
// for each time it is said within the first frame, and the terminal hears it no more often.
TEST(ConsoleRepeats, TextSaidAgainOnTheNextFrameIsNotShownAgain) {
    MessageConsole console;
    EXPECT_TRUE(console.print(kBadButton, fixed_width));
    EXPECT_TRUE(console.print(kBadButton, fixed_width)) << "a second bad entry on the same frame";
    for (int frame = 0; frame < 100; ++frame) {
        console.end_frame();
        EXPECT_FALSE(console.print(kBadButton, fixed_width)) << frame;
        EXPECT_FALSE(console.print(kBadButton, fixed_width)) << frame;
    }
    EXPECT_EQ(console.visible_lines().size(), 2u);
}

TEST(ConsoleRepeats, TextSaidAgainAfterAQuietFrameIsShownAgain) {
    MessageConsole console;
    console.print("read error\n", fixed_width);
    console.end_frame();
    console.print("不明なfunc_state\n", fixed_width);
    console.end_frame();
    EXPECT_TRUE(console.print("read error\n", fixed_width)) << "quiet on the frame before";
    EXPECT_FALSE(console.print("不明なfunc_state\n", fixed_width)) << "said on the frame before";
    EXPECT_EQ(console.visible_lines(),
              (std::deque<std::string>{"read error", "不明なfunc_state", "read error"}));
}

TEST(ConsoleRepeats, SameTextSeveralTimesInOneFrameIsShownEachTime) {
    MessageConsole console;
    for (int table = 0; table < 3; ++table) {
        EXPECT_TRUE(console.print("read error\n", fixed_width));
    }
    EXPECT_EQ(console.visible_lines().size(), 3u);
}

}  // namespace
