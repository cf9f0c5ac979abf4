#include "platform/message_console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Eight pixels a character, as a fixed-width font: 80 characters fill the 640-pixel screen.
int fixed_width(std::string_view text) {
    // Counts characters and not bytes by skipping UTF-8 continuation bytes, whose top two bits are
    // 10. "バ" is three bytes but adds 8 pixels once.
    int characters = 0;
    for (char c : text) {
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return characters * 8;
}

std::deque<std::string> lines_after(std::initializer_list<std::string_view> prints) {
    MessageConsole console;
    for (std::string_view text : prints) {
        console.print(text, fixed_width);
    }
    return console.visible_lines();
}

TEST(MessageConsole, ShownFromTheFirstPrintOn) {
    MessageConsole console;
    EXPECT_FALSE(console.shown());
    // Even an empty print brings up the console, though it adds no line.
    console.print("", fixed_width);
    EXPECT_TRUE(console.shown());
    EXPECT_TRUE(console.visible_lines().empty());
}

TEST(MessageConsole, LineFeedsEndLinesAndPartsJoin) {
    EXPECT_EQ(lines_after({"read error\n"}), (std::deque<std::string>{"read error"}));
    EXPECT_EQ(lines_after({"read ", "error\n", "不明なfunc_state\n"}),
              (std::deque<std::string>{"read error", "不明なfunc_state"}));
    EXPECT_EQ(lines_after({"a\n\nb"}), (std::deque<std::string>{"a", "", "b"}));
}

TEST(MessageConsole, TabIsFourSpaces) {
    EXPECT_EQ(lines_after({"a\tb\n"}), (std::deque<std::string>{"a    b"}));
}

TEST(MessageConsole, LongLinesGoOnInANewLine) {
    // 85 characters measure 680 pixels, so 80 fill the 640-pixel row and 5 go on below.
    std::string long_line(85, 'x');
    EXPECT_EQ(lines_after({long_line + "\n"}),
              (std::deque<std::string>{std::string(80, 'x'), std::string(5, 'x')}));
    // Multi-byte characters are never split.
    std::string kana;
    for (int i = 0; i < 81; ++i) {
        kana += "バ";
    }
    std::deque<std::string> lines = lines_after({kana});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "バ");
}

TEST(MessageConsole, OldestLinesScrollOutAfterThirty) {
    MessageConsole console;
    for (int i = 0; i < 31; ++i) {
        console.print("line " + std::to_string(i) + "\n", fixed_width);
    }
    std::deque<std::string> lines = console.visible_lines();
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.front(), "line 1");
    EXPECT_EQ(lines.back(), "line 30");

    console.print("partial", fixed_width);
    lines = console.visible_lines();
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines.front(), "line 2");
    EXPECT_EQ(lines.back(), "partial");
}

}  // namespace
