/*
 * Checks what the pitching screen draws by running the game's drawing functions against a test
 * platform that records each draw call. A test sets fields straight into the game state, runs one
 * step or draw, then looks at the recorded calls by kind, image handle, place, scale and order.
 * Ball tests go through a move followed by a draw, with the move's return value handed to the
 * drawing, while the pitcher, batter, aim and score tests call their draw function directly. Each
 * case builds a fresh fixture, so neither state nor recorded calls leak from one case to the next.
 */
#include <gtest/gtest.h>

#include "screens/screens.h"
#include "test_support.h"

namespace {

// These handles differ from one another and lie below the pitcher cells, which start at 1000, so a
// recorded handle tells which picture was drawn.
constexpr int kBall = 101;
constexpr int kShadow = 102;
constexpr int kTrick0 = 103;
constexpr int kTrick1 = 104;

// A pitch view with distinct handles for the ball cells, a pitcher sheet per row whose cell c of
// row p is 1000 + 20 p + c, and a ball standing still in flight.
struct View {
    TestGame t;
    Game& g = t.g();

    View() {
        g.assets.ball_cells = {kBall, kShadow, kTrick0, kTrick1};
        for (int p = 0; p < kPitcherSets; ++p) {
            for (int c = 0; c < kPitcherCellsMax; ++c) {
                // The handle encodes row and cell, so a test can compute the one it expects: row
                // 7, cell 3 gives 1000 + 140 + 3 = 1143.
                g.assets.pitcher_cells[static_cast<std::size_t>(p)][static_cast<std::size_t>(c)] =
                    1000 + 20 * p + c;
            }
        }
        g.pitch.height_ref = 100;
        // Five home runs wanted with ten balls left keeps the score display free of either
        // right-click hint, and ten balls is too few for the trick arrow. Tests of those features
        // set their own numbers.
        g.derby.norma = 5;
        g.derby.balls_left = 10;
    }

    void fly(double x, double y, double z) {
        // Assigning a whole new Ball resets the fields not named here, speed among them. A test
        // that needs speed must therefore set it after calling this.
        g.ball = Ball{.x = x, .y = y, .z = z, .active = 1};
        g.pitch.active = 1;
    }

    // Keeps the order of drawing, which the tests with several balls or shadows rely on, and
    // returns copies, so the result stays valid when the recorded calls are cleared. Only centred
    // images count; text, lines and blend changes are passed over.
    std::vector<DrawCall> drawn(int handle) const {
        std::vector<DrawCall> found;
        for (const DrawCall& call : t.platform.draws) {
            if (call.kind == DrawKind::image_centred && call.handle == handle) {
                found.push_back(call);
            }
        }
        return found;
    }

    // The ball's part of a frame: moved in the step, then drawn.
    void draw_ball() {
        // Clearing first leaves just this frame's calls, so a second call in the same test can
        // show that nothing was drawn.
        t.platform.draws.clear();
        // The move runs before the draw, and its result carries what the draw can no longer read
        // from the ball itself, such as the fact that the flight ended in this very step.
        draw_pitched_ball(g, move_pitched_ball(g));
    }
};

struct ProjectionCase {
    double y;
    double scale;
    double ball_x;
    double ball_y;
};

TEST(PitchView, BallGrowsAndLandsOnItsRowAsItComesDown) {
    // A ball 30 to the right and 20 high, with a height reference of 100.
    const ProjectionCase cases[] = {
        {0, 1.0 / 3, 325, -40},
        {200, 2.0 / 3, 335, 170},
        {400, 1, 345, 380},
        {480, 1 + 80.0 / 600, 349, 460},
    };
    for (const ProjectionCase& c : cases) {
        View v;
        v.fly(30, c.y, 20);
        v.draw_ball();
        std::vector<DrawCall> ball = v.drawn(kBall);
        std::vector<DrawCall> shadow = v.drawn(kShadow);
        // An ASSERT leaves the test here if the count is wrong, so the indexing below never reads
        // an empty vector.
        ASSERT_EQ(ball.size(), 1u) << c.y;
        ASSERT_EQ(shadow.size(), 1u) << c.y;
        EXPECT_FLOAT_EQ(ball[0].scale, c.scale) << c.y;
        EXPECT_FLOAT_EQ(ball[0].x, c.ball_x) << c.y;
        EXPECT_FLOAT_EQ(ball[0].y, c.ball_y) << c.y;
        EXPECT_FLOAT_EQ(shadow[0].scale, c.scale) << c.y;
        EXPECT_FLOAT_EQ(shadow[0].x, c.ball_x) << c.y;
        EXPECT_FLOAT_EQ(shadow[0].y, c.y) << c.y;
        EXPECT_TRUE(ball[0].use_key);
        EXPECT_FALSE(ball[0].mirror);
    }
}

TEST(PitchView, BallIsDrawnOnTheFrameItsFlightEndsAndNotAfter) {
    View v;
    // One step of 5 takes the ball from 478 to 483, which ends the flight. It is still drawn at
    // 483 though its active flag is already 0, and the next frame draws nothing.
    v.fly(0, 478, 0);
    v.g.ball.vy = 5;
    v.draw_ball();
    EXPECT_EQ(v.g.ball.active, 0);
    ASSERT_EQ(v.drawn(kBall).size(), 1u);
    EXPECT_FLOAT_EQ(v.drawn(kBall)[0].y, 483);
    v.draw_ball();
    EXPECT_TRUE(v.t.platform.draws.empty());
}

TEST(PitchView, StoppedBallIsDrawnWhereItStands) {
    View v;
    v.fly(0, 300, 0);
    v.g.ball.vy = 5;
    // While stop frames remain, the speed of 5 is not applied, so the row stays 300 instead of
    // becoming 305.
    v.g.pitch.stop_frames = 4;
    v.draw_ball();
    ASSERT_EQ(v.drawn(kShadow).size(), 1u);
    EXPECT_FLOAT_EQ(v.drawn(kShadow)[0].y, 300);
}

TEST(PitchView, WobblingBallsShadowLagsOneWobbleBehind) {
    View v;
    // At y = 400 the scale is 1, so offsets from 315 appear on screen unchanged and can be
    // compared directly with the ball's x.
    v.fly(7, 400, 0);
    v.g.pitch.pitcher = 11;
    v.g.pitch.plate_x = 0;
    v.draw_ball();
    // The shadow uses the x from before this step's wobble, and the ball uses the x after it. The
    // check between them makes sure the wobble really moved the ball, since otherwise both would
    // agree trivially.
    EXPECT_FLOAT_EQ(v.drawn(kShadow)[0].x, 315 + 7);
    EXPECT_NE(v.g.ball.x, 7.0);
    EXPECT_FLOAT_EQ(v.drawn(kBall)[0].x, static_cast<float>(315 + v.g.ball.x));
}

struct HideCase {
    int pitcher;
    int pitch_type;
    int frame;
    bool shadow;
    bool ball;
};

TEST(PitchView, HiddenPitchesVanishAroundTheirBreakStart) {
    // Break start 90: hidden while 80 < frame < 110.
    const HideCase cases[] = {
        {12, 1, 80, true, true},   {12, 1, 81, false, false},  {12, 1, 109, false, false},
        {12, 1, 110, true, true},  {14, 85, 81, false, false}, {14, 88, 109, false, false},
        {14, 85, 110, true, true}, {14, 1, 95, true, true},    {3, 85, 95, true, true},
    };
    for (const HideCase& c : cases) {
        View v;
        // The break start is read from the table row of the pitch type, so it has to be set on the
        // same row the case throws.
        v.g.tables.breaking_balls[static_cast<std::size_t>(c.pitch_type)].break_start = 90;
        v.fly(0, 200, 10);
        v.g.pitch.pitcher = c.pitcher;
        v.g.pitch.pitch_type = c.pitch_type;
        v.g.pitch.frame = c.frame;
        v.draw_ball();
        EXPECT_EQ(v.drawn(kShadow).size(), c.shadow ? 1u : 0u)
            << c.pitcher << " " << c.pitch_type << " " << c.frame;
        EXPECT_EQ(v.drawn(kBall).size(), c.ball ? 1u : 0u)
            << c.pitcher << " " << c.pitch_type << " " << c.frame;
    }
}

TEST(PitchView, GhostBallIsDrawnBesideItsTruePlaceUntilAfterTheBreak) {
    // With a break start of 90 the offset still applies at frame 109 and is gone at 110, which is
    // 90 + 20. Only the ball is shifted, to 275; its shadow stays at 315 and so gives away the
    // true place.
    const int frames[][2] = {{109, -40}, {110, 0}};
    for (const auto& [frame, offset] : frames) {
        View v;
        v.g.tables.breaking_balls[1].break_start = 90;
        v.fly(0, 400, 0);
        v.g.pitch.pitcher = 20;
        v.g.pitch.pitch_type = 1;
        v.g.pitch.frame = frame;
        v.g.pitch.ghost_offset = -40;
        v.draw_ball();
        EXPECT_FLOAT_EQ(v.drawn(kBall)[0].x, 315 + offset) << frame;
        EXPECT_FLOAT_EQ(v.drawn(kShadow)[0].x, 315) << frame;
    }
}

struct TrickCase {
    int pitcher;
    int pitch_type;
    int fake_side;
    int balls_left;
    int ball_handle;
    const char* arrow;
    int arrow_x;
};

TEST(PitchView, TrickBallShowsItsSideAndTheArrowWhileManyBallsAreLeft) {
    // The arrow needs more than 25 balls left, so 26 shows it and 25 does not, though the trick
    // cell is drawn in both. Pitcher 14 gets the trick cell for type 90 but no arrow, and the
    // plain ball for type 1. Side 0 goes with the left arrow, side 1 with the right.
    const TrickCase cases[] = {
        {8, 1, 0, 26, kTrick0, "←", 120},   {8, 1, 1, 26, kTrick1, "→", 460},
        {8, 1, 0, 25, kTrick0, nullptr, 0}, {14, 90, 1, 26, kTrick1, nullptr, 0},
        {14, 1, 1, 26, kBall, nullptr, 0},
    };
    for (const TrickCase& c : cases) {
        View v;
        // A break start of 200 puts frame 100 well before the break.
        v.g.tables.breaking_balls[static_cast<std::size_t>(c.pitch_type)].break_start = 200;
        v.fly(0, 300, 0);
        v.g.pitch.pitcher = c.pitcher;
        v.g.pitch.pitch_type = c.pitch_type;
        v.g.pitch.frame = 100;
        v.g.pitch.fake_side = c.fake_side;
        v.g.derby.balls_left = c.balls_left;
        v.g.assets.colour[kWhite] = 77;
        v.g.assets.font_64 = 64;
        v.draw_ball();
        EXPECT_EQ(v.drawn(c.ball_handle).size(), 1u) << c.pitcher << " " << c.fake_side;
        EXPECT_EQ(v.drawn(kShadow).size(), 1u);
        const DrawCall* left = v.t.platform.find_text("←");
        const DrawCall* right = v.t.platform.find_text("→");
        if (c.arrow == nullptr) {
            EXPECT_EQ(left, nullptr);
            EXPECT_EQ(right, nullptr);
        } else {
            const DrawCall* arrow = v.t.platform.find_text(c.arrow);
            ASSERT_NE(arrow, nullptr);
            EXPECT_EQ(arrow->x, c.arrow_x);
            EXPECT_EQ(arrow->y, 160);
            EXPECT_EQ(arrow->font, 64);
            EXPECT_EQ(arrow->colour, 77);
            // Compares addresses, not contents: the found call must be the very last one recorded,
            // so the arrow lies on top of the ball and shadow.
            EXPECT_EQ(&v.t.platform.draws.back(), arrow);
        }
    }
}

TEST(PitchView, TriplePitchDrawsItsDecoysShadowsOnlyNearThePitcher) {
    // Each row holds a depth and two flags, for the shadow of decoy 1 and of decoy 0. Decoy 0
    // loses its shadow between 150 and 210, decoy 1 between 210 and 260. The flags are doubles
    // only because they share an array with the depth.
    const double depths[][3] = {{150, 1, 1}, {210, 1, 0}, {260, 0, 0}};
    for (const auto& [y, decoy1_shadow, decoy0_shadow] : depths) {
        View v;
        v.fly(0, y, 0);
        v.g.pitch.pitch_type = 69;
        v.g.pitch.decoys[0] = {-30, y, 10, 0, 0, 0};
        v.g.pitch.decoys[1] = {30, y, 10, 0, 0, 0};
        v.draw_ball();
        std::vector<DrawCall> shadows = v.drawn(kShadow);
        std::vector<DrawCall> balls = v.drawn(kBall);
        ASSERT_EQ(shadows.size(), 1u + static_cast<std::size_t>(decoy1_shadow + decoy0_shadow));
        ASSERT_EQ(balls.size(), 3u);
        // At y = 150 this is 1 - 250 / 600, about 0.583, so the decoys 30 to either side appear at
        // 297.5 and 332.5.
        float p = 1.0f - (400.0f - static_cast<float>(y)) / 600.0f;
        if (decoy1_shadow == 1) {
            EXPECT_FLOAT_EQ(shadows[0].x, 315 + p * 30);
            EXPECT_FLOAT_EQ(shadows[0].y, y);
        }
        // Index 1 is decoy 0 only because decoy 1's shadow comes first. No case has decoy 0's
        // shadow without decoy 1's.
        if (decoy0_shadow == 1) {
            EXPECT_FLOAT_EQ(shadows[1].x, 315 - p * 30);
        }
        // The balls come in the order decoy 0, decoy 1, real ball, so the real one is painted over
        // the others.
        EXPECT_FLOAT_EQ(balls[0].x, 315 - p * 30);
        EXPECT_FLOAT_EQ(balls[1].x, 315 + p * 30);
        EXPECT_FLOAT_EQ(balls[2].x, 315);
    }
}

TEST(PitchView, StruckBallIsDrawnByItsOwnFactors) {
    View v;
    v.g.ball = Ball{.x = 10, .y = 280, .z = 50, .active = 0, .hit = 1};
    v.draw_ball();
    // Here a is 0.9 and b is 1.8, both from the distance 400 - 280 = 120. The ball is lifted by
    // 0.4 * 1.8 * 50 = 36 to y = 244. Unlike a pitched ball, its x offset is not scaled: 315 + 10
    // = 325.
    float a = 1.0f - 120.0f / 1200.0f;
    float b = 2.0f - 120.0f / 600.0f;
    ASSERT_EQ(v.drawn(kShadow).size(), 1u);
    ASSERT_EQ(v.drawn(kBall).size(), 1u);
    EXPECT_FLOAT_EQ(v.drawn(kShadow)[0].x, 325);
    EXPECT_FLOAT_EQ(v.drawn(kShadow)[0].y, 280);
    EXPECT_FLOAT_EQ(v.drawn(kBall)[0].y, static_cast<float>(280 - 0.4f * b * 50.0));
    EXPECT_FLOAT_EQ(v.drawn(kBall)[0].scale, a);
}

TEST(PitchView, NothingOfTheBallIsDrawnBetweenPitches) {
    View v;
    v.draw_ball();
    EXPECT_TRUE(v.t.platform.draws.empty());
}

struct PitcherCase {
    int pitcher;
    int pitch_type;
    int active;
    std::vector<int> rows;
};

TEST(PitchView, TriplePitchShowsThePitcherTrio) {
    // The rows are listed in drawing order, so in the trio the pitcher himself comes last and on
    // top. The trio needs pitcher 5, type 69 and an active pitch together; pitcher 0 draws nothing
    // at all.
    const PitcherCase cases[] = {
        {5, 69, 1, {7, 6, 5}}, {14, 69, 1, {14}}, {0, 69, 1, {}},   {5, 69, 0, {5}},
        {5, 1, 1, {5}},        {12, 1, 1, {12}},  {27, 1, 1, {27}},  // a row the opponent table may
                                                                     // name, without a sheet
    };
    for (const PitcherCase& c : cases) {
        View v;
        v.g.pitch.pitcher = c.pitcher;
        v.g.pitch.pitch_type = c.pitch_type;
        v.g.pitch.active = c.active;
        v.g.pitch.motion_cell = 3;
        draw_pitcher(v.g);
        std::vector<int> handles;
        for (const DrawCall& call : v.t.platform.draws) {
            EXPECT_FLOAT_EQ(call.x, 315);
            EXPECT_FLOAT_EQ(call.y, 55);
            EXPECT_EQ(call.scale, 2.0);
            handles.push_back(call.handle);
        }
        std::vector<int> expected;
        for (int row : c.rows) {
            // A row beyond the sheets must still lead to one draw call, with the failed handle,
            // rather than a read past the end of the cells.
            expected.push_back(row < kPitcherSets ? 1000 + 20 * row + 3 : kFailedHandle);
        }
        EXPECT_EQ(handles, expected) << c.pitcher << " " << c.pitch_type << " " << c.active;
    }
}

TEST(PitchView, OverlayDarkensTheFieldWhileTheBallFlies) {
    struct Case {
        int pitcher;
        int pitch_type;
        int ball_active;
        bool overlay;
    };
    // The overlay needs a flying ball and a pitcher other than 0, and is left out for pitcher 14's
    // type 85, one of the pitches that vanish.
    const Case cases[] = {
        {3, 85, 1, true}, {14, 1, 1, true}, {14, 85, 1, false}, {3, 85, 0, false}, {0, 1, 1, false},
    };
    for (const Case& c : cases) {
        View v;
        v.g.assets.single_images[7] = 55;
        v.g.tables.breaking_balls[static_cast<std::size_t>(c.pitch_type)].break_start = 300;
        v.fly(0, 200, 0);
        // Overrides the flag that fly set to 1; the pitch itself stays active even in the case
        // without a ball.
        v.g.ball.active = static_cast<std::uint8_t>(c.ball_active);
        v.g.derby.pitcher = c.pitcher;
        v.g.pitch.pitcher = c.pitcher;
        v.g.pitch.pitch_type = c.pitch_type;
        v.g.pitch.frame = 95;
        draw_pitch_view(v.g, move_pitched_ball(v.g));
        const std::vector<DrawCall>& d = v.t.platform.draws;
        auto blend = std::find_if(
            d.begin(), d.end(), [](const DrawCall& call) { return call.kind == DrawKind::blend; });
        if (!c.overlay) {
            EXPECT_EQ(blend, d.end()) << c.pitcher << " " << c.pitch_type;
            continue;
        }
        ASSERT_NE(blend, d.end());
        ASSERT_LT(blend + 2, d.end());
        // The overlay is three calls in a row: multiply at 128, the image, then blending back to
        // none. Without the last one, everything drawn afterwards would be multiplied too.
        EXPECT_EQ(blend->blend, BlendMode::multiply);
        EXPECT_EQ(blend->blend_param, 128);
        EXPECT_EQ(blend[1].handle, 55);
        EXPECT_FLOAT_EQ(blend[1].x, 320);
        EXPECT_FLOAT_EQ(blend[1].y, 320);
        // The image grows with the pitch's frame count: at frame 95 the scale is 190 / 30, about
        // 6.33.
        EXPECT_DOUBLE_EQ(blend[1].scale, 95 * 2 / 30.0);
        EXPECT_EQ(blend[2].kind, DrawKind::blend);
        EXPECT_EQ(blend[2].blend, BlendMode::none);
        EXPECT_EQ(blend[2].blend_param, 0);
    }
}

TEST(PitchView, ViewDrawsBackgroundFirstAndTheHudLast) {
    View v;
    v.g.assets.single_images[9] = 90;
    draw_pitch_view(v.g, move_pitched_ball(v.g));
    const std::vector<DrawCall>& d = v.t.platform.draws;
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d.front().kind, DrawKind::image);
    EXPECT_EQ(d.front().handle, 90);
    EXPECT_EQ(d.front().x, 0);
    EXPECT_EQ(d.front().y, 0);
    EXPECT_FALSE(d.front().use_key);
    EXPECT_EQ(d.back().kind, DrawKind::text);
}

struct BatterCase {
    int side;
    double x;
    double y;
};

TEST(PitchView, BatterStandsBesideTheAimOnItsSide) {
    // Only whether the side is odd matters. The aim (10, -5) puts the cursor at (325, 325); even
    // sides stand 115 to its left and 15 higher, odd sides 115 to its right on the same row.
    const BatterCase cases[] = {{0, 210, 310}, {2, 210, 310}, {1, 440, 325}, {3, 440, 325}};
    for (const BatterCase& c : cases) {
        View v;
        v.g.swing.batter = kPlayerBatter;
        v.g.swing.cell = 4;
        v.g.swing.side = c.side;
        v.g.swing.aim_x = 10;
        v.g.swing.aim_y = -5;
        v.g.assets.batter_cells[kPlayerBatter][4] = 333;
        draw_batter(v.g);
        ASSERT_EQ(v.t.platform.draws.size(), 1u);
        const DrawCall& call = v.t.platform.draws[0];
        EXPECT_EQ(call.handle, 333);
        EXPECT_FLOAT_EQ(call.x, c.x) << c.side;
        EXPECT_FLOAT_EQ(call.y, c.y) << c.side;
        EXPECT_EQ(call.scale, 5.0);
    }
}

TEST(PitchView, AimCursorAndStrikeZoneFollowTheBatter) {
    View v;
    v.g.swing.aim_x = -75;
    v.g.swing.aim_y = 40;
    v.g.swing.zone_base = 15;
    v.g.assets.single_images[2] = 22;
    v.g.assets.colour[kRed] = 0xff0000;
    draw_aim_and_zone(v.g);
    const std::vector<DrawCall>& d = v.t.platform.draws;
    // One cursor image and four lines, with the cursor first and so beneath the zone.
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0].handle, 22);
    EXPECT_FLOAT_EQ(d[0].x, 240);
    EXPECT_FLOAT_EQ(d[0].y, 370);
    EXPECT_EQ(d[0].scale, 1.0);
    // Bottom, top, left and right edges of a square from 280 to 350. It is centred on x = 315
    // although the aim is 75 to the left, so the zone does not move sideways with the cursor.
    const int lines[4][4] = {
        {280, 350, 350, 350}, {280, 280, 350, 280}, {280, 280, 280, 350}, {350, 280, 350, 350}};
    for (int i = 0; i < 4; ++i) {
        const DrawCall& line = d[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(line.kind, DrawKind::line);
        EXPECT_EQ(line.colour, 0xff0000);
        EXPECT_EQ(line.x, lines[i][0]) << i;
        EXPECT_EQ(line.y, lines[i][1]) << i;
        EXPECT_EQ(line.x2, lines[i][2]) << i;
        EXPECT_EQ(line.y2, lines[i][3]) << i;
    }
}

struct HudCase {
    int norma;
    int home_runs;
    int balls_left;
    const char* hint;
};

TEST(PitchView, HudCountsAndHintsTheRightClickExits) {
    const char* skip = "右クリックでスキップできます";
    const char* give_up = "右クリックでギブアップできます";
    // Skipping is offered once the target is met, even with no balls left. Giving up is offered
    // when more home runs are missing than balls remain: with 4 missing, 3 balls bring the hint
    // and 4 do not.
    const HudCase cases[] = {
        {5, 5, 3, skip},    {5, 6, 0, skip},    {5, 1, 3, give_up},
        {5, 1, 4, nullptr}, {5, 4, 2, nullptr},
    };
    for (const HudCase& c : cases) {
        View v;
        v.g.derby.norma = c.norma;
        v.g.derby.home_runs = c.home_runs;
        v.g.derby.balls_left = c.balls_left;
        v.g.assets.font_32 = 32;
        draw_hud(v.g);
        const TestPlatform& p = v.t.platform;
        const DrawCall* norma = p.find_text("ノルマ　" + std::to_string(c.norma) + "　本");
        const DrawCall* hr = p.find_text("ＨＲ　　" + std::to_string(c.home_runs) + "　本");
        const DrawCall* left = p.find_text("残り　　" + std::to_string(c.balls_left) + "　球");
        ASSERT_NE(norma, nullptr);
        ASSERT_NE(hr, nullptr);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(norma->y, 20);
        EXPECT_EQ(hr->y, 50);
        EXPECT_EQ(left->y, 80);
        EXPECT_EQ(norma->font, 32);
        bool skip_shown = p.find_text(skip) != nullptr;
        bool give_up_shown = p.find_text(give_up) != nullptr;
        // This compares pointers, which works because the table stores the same skip and give_up
        // pointers. Writing the text out again in a case could break the match. Checking both
        // flags also proves that the other hint is absent.
        EXPECT_EQ(skip_shown, c.hint == skip) << c.home_runs << " " << c.balls_left;
        EXPECT_EQ(give_up_shown, c.hint == give_up) << c.home_runs << " " << c.balls_left;
        if (c.hint != nullptr) {
            EXPECT_EQ(p.find_text(c.hint)->x, 100);
            EXPECT_EQ(p.find_text(c.hint)->y, 450);
        }
    }
}

}  // namespace
