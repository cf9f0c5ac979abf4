/*
 * Checks how raw mouse, keyboard and pad state becomes what the game reads. The order of calls
 * matters: update_keys counts held keys, update_pad1 and update_pad2 merge those counts with the
 * pad's buttons, and snapshot_controls then copies the merged counts into each player's controls.
 * One call of each stands for one frame.
 */
#include <gtest/gtest.h>

#include "input/keys.h"
#include "input/mouse.h"
#include "progress/save_files.h"
#include "test_support.h"

namespace {

struct RectCase {
    int x;
    int y;
    bool inside;
};

TEST(Mouse, RectangleTestsAreStrictOnEveryEdge) {
    const RectCase cases[] = {
        {241, 261, true},  {399, 299, true},  {240, 280, false},
        {400, 280, false}, {300, 260, false}, {300, 300, false},
    };
    for (const RectCase& c : cases) {
        TestGame t;
        t.platform.set_mouse(c.x, c.y, 0);
        EXPECT_EQ(cursor_in(t.g(), 240, 400, 260, 300), c.inside) << c.x << "," << c.y;
        // The position is stored even when the cursor is outside the rectangle.
        EXPECT_EQ(t.g().input.mouse_x, c.x);
        EXPECT_EQ(t.g().input.mouse_y, c.y);
    }
}

TEST(Mouse, ClickNeedsTheCursorInsideAndTheLeftButton) {
    TestGame t;
    t.platform.set_mouse(300, 280, kMouseRight);
    EXPECT_FALSE(click_in(t.g(), 240, 400, 260, 300));
    t.platform.set_mouse(300, 280, kMouseLeft);
    EXPECT_TRUE(click_in(t.g(), 240, 400, 260, 300));
    t.platform.set_mouse(100, 280, kMouseLeft);
    EXPECT_FALSE(click_in(t.g(), 240, 400, 260, 300));
    EXPECT_TRUE(left_down(t.g()));
    EXPECT_FALSE(right_down(t.g()));
}

TEST(Keys, CountsHeldFramesAndResetsOnRelease) {
    TestGame t;
    t.platform.input().keys_down = {kKeyEscape};
    for (int i = 0; i < 3; ++i) {
        update_keys(t.g());
    }
    EXPECT_EQ(key_count(t.g(), kKeyEscape), 3);
    t.platform.input().keys_down.clear();
    update_keys(t.g());
    EXPECT_EQ(key_count(t.g(), kKeyEscape), 0);
}

TEST(Keys, AssignedKeyDrivesItsPadButton) {
    TestGame t;
    set_default_keys(t.g());
    t.platform.input().keys_down = {46};  // C stands in for pad 1's button 1
    for (int i = 0; i < 4; ++i) {
        update_keys(t.g());
        update_pad1(t.g());
    }
    // Pad buttons are indexed by bit number, so button 1 sits at index 4, after the four
    // directions.
    EXPECT_EQ(t.g().input.pad1_frames[4], 4);
    EXPECT_EQ(CheckStatePad(t.g(), 1, 4), 4);
}

TEST(Keys, LongerOfPadAndKeyWins) {
    TestGame t;
    set_default_keys(t.g());
    t.platform.input().pad1 = 1 << 1;  // pad 1 left held from the start
    update_keys(t.g());
    update_pad1(t.g());
    update_pad1(t.g());
    t.platform.input().keys_down = {203};  // Left arrow joins later
    update_keys(t.g());
    update_pad1(t.g());
    // The pad has been held for 3 frames and the key for 1. The result is the larger count,
    // neither the sum 4 nor a restart at 1.
    EXPECT_EQ(t.g().input.pad1_frames[1], 3);
}

TEST(Keys, ButtonNumberOutsideThePadIsIgnoredAndReported) {
    // Just below the range, just above it (valid numbers are 0 to 15), and the largest value,
    // which would overflow if anything were added to it.
    for (std::int32_t bad : {-1, 16, 2147483647}) {
        TestGame t;
        set_default_keys(t.g());
        t.g().keys.p1_button[0] = bad;
        t.platform.input().keys_down = {203};
        update_keys(t.g());
        update_pad1(t.g());
        for (std::int32_t frames : t.g().input.pad1_frames) {
            EXPECT_EQ(frames, 0) << bad;
        }
        snapshot_controls(t.g());
        EXPECT_EQ(t.g().input.p1_controls[0], -1);
        // One message in total, although both update_pad1 and snapshot_controls met the bad
        // number.
        ASSERT_EQ(t.platform.console.size(), 1u);
        EXPECT_EQ(t.platform.console[0], "CheckStatePadに渡した値が不正です\n");
    }
}

TEST(Keys, SnapshotTakesControlsInLeftRightDownUpOrder) {
    TestGame t;
    set_default_keys(t.g());
    t.platform.input().pad1 = (1 << 1) | (1 << 0);  // left and down
    t.platform.input().pad2 = 1 << 11;              // button 8
    update_keys(t.g());
    update_pad1(t.g());
    update_pad2(t.g());
    snapshot_controls(t.g());
    // Left is bit 1 and down is bit 0, but the controls follow their own order, so the ones land
    // at indices 0 and 2. Button 8, bit 11, lands at index 6 for the second player.
    EXPECT_EQ(t.g().input.p1_controls, (std::array<std::int32_t, 9>{1, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.g().input.p2_controls, (std::array<std::int32_t, 9>{0, 0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(t.platform.console.empty());
}

}  // namespace
