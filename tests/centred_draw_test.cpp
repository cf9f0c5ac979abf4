/*
 * Checks where a scaled and turned picture lands when drawn around a centre point, and when that
 * counts as a plain stretch. The tests call place_centred directly and read the optional it
 * returns: float box, whole-pixel box, angle and plain flag, or no result.
 */
#include "platform/centred_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

TEST(CentredDraw, AnUprightStretchIsPlainAtItsTruncatedBox) {
    std::optional<CentredDraw> place = place_centred(100.5f, 50, 10, 6, 2.5, 0, 180, false);
    ASSERT_TRUE(place);
    // 10 by 6 at scale 2.5 is 25 by 15, so the corner is 100.5 - 12.5 = 88 and 50 - 7.5 = 42.5;
    // the whole box drops the half.
    EXPECT_FLOAT_EQ(place->w, 25);
    EXPECT_FLOAT_EQ(place->h, 15);
    EXPECT_FLOAT_EQ(place->x, 88);
    EXPECT_FLOAT_EQ(place->y, 42.5f);
    EXPECT_TRUE(place->plain_stretch);
    EXPECT_EQ(place->whole.x, 88);
    EXPECT_EQ(place->whole.y, 42);
    EXPECT_EQ(place->whole.w, 25);
    EXPECT_EQ(place->whole.h, 15);
}

TEST(CentredDraw, ANegativeScaleIsHalfATurnMoreInTheRenderersUnit) {
    for (double half_turn : {180.0, std::numbers::pi}) {
        std::optional<CentredDraw> place = place_centred(0, 0, 4, 4, -1, 0, half_turn, false);
        ASSERT_TRUE(place);
        // The size stays positive and the sign becomes a turn, in whichever unit the half_turn
        // argument sets.
        EXPECT_EQ(place->angle, half_turn);
        EXPECT_FALSE(place->plain_stretch);
        EXPECT_FLOAT_EQ(place->w, 4);
    }
    // Two half turns are a whole one: plain again.
    std::optional<CentredDraw> whole = place_centred(0, 0, 4, 4, -1, 180, 180, false);
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->plain_stretch);
}

TEST(CentredDraw, MirroredOrTurnedIsNotPlain) {
    EXPECT_FALSE(place_centred(0, 0, 4, 4, 1, 0, 180, true)->plain_stretch);
    EXPECT_FALSE(place_centred(0, 0, 4, 4, 1, 0.5, 180, false)->plain_stretch);
}

TEST(CentredDraw, NothingForAScaleOrAngleThatIsNoNumber) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(place_centred(0, 0, 4, 4, 0, 0, 180, false));
    EXPECT_FALSE(place_centred(0, 0, 4, 4, kNan, 0, 180, false));
    EXPECT_FALSE(place_centred(0, 0, 4, 4, kInfinity, 0, 180, false));
    EXPECT_FALSE(place_centred(0, 0, 4, 4, 1, kNan, 180, false));
}

}  // namespace
