/*
 * Checks how the field view is drawn by running the drawing code on a test platform and reading
 * back the draw calls it recorded. Each case builds a new TestGame, gives its pictures known
 * handles, sets the ball, camera or state by hand, draws, and then looks the calls up by handle.
 * The first tests cover how the camera is placed from the ball; the later ones mostly set the
 * camera directly, so that tiles, ball, markers and banner can be checked without it. Positions
 * and scales are compared exactly, so the expected numbers follow the arithmetic of the drawing
 * code.
 */
#include <gtest/gtest.h>

#include <vector>

#include "play/field_camera.h"
#include "screens/screens.h"
#include "shell/game_flow.h"
#include "test_support.h"

namespace {

// The background is four columns by two rows of 640 by 480 cells: 100..103 are the upper row and
// 104..107 the lower, so handle 106 is the third column of the lower row.
constexpr int kTileBase = 100;  // tile handles 100..107, cell by cell
constexpr int kBall = 201;
constexpr int kShadow = 202;
constexpr int kBaseIcon = 301;
constexpr int kPlateIcon = 302;
constexpr int kBanner = 401;
constexpr int kFont64 = 64;

// Gives each picture a different handle, since the handle is how the tests tell one draw call from
// another. Call it before drawing.
void set_up_assets(Game& g) {
    for (int i = 0; i < 8; ++i) {
        g.assets.bg3_cells[static_cast<std::size_t>(i)] = kTileBase + i;
    }
    g.assets.ball_cells = {kBall, kShadow, 0, 0};
    g.assets.icon_cells[0] = kBaseIcon;
    g.assets.icon_cells[1] = kPlateIcon;
    g.assets.single_images[3] = kBanner;
    g.assets.font_64 = kFont64;
    g.assets.colour[kWhite] = test_colour(255, 255, 255);
}

// Copies the calls of one kind in the order they were made, so the tests can check drawing order
// and the copies outlast a cleared list.
std::vector<DrawCall> draws_of(const TestPlatform& p, DrawKind kind) {
    std::vector<DrawCall> out;
    for (const DrawCall& d : p.draws) {
        if (d.kind == kind) {
            out.push_back(d);
        }
    }
    return out;
}

// Finds the first centred draw of this picture, or null if there was none, which is how tests
// check that something is not drawn. The pointer leads into p.draws, so use it before that list is
// cleared or more is drawn.
const DrawCall* centred(const TestPlatform& p, int handle) {
    for (const DrawCall& d : p.draws) {
        if (d.kind == DrawKind::image_centred && d.handle == handle) {
            return &d;
        }
    }
    return nullptr;
}

TEST(FieldView, CameraFollowsTheBallInsideReach) {
    struct Case {
        double x;
        double y;
        int camera_x;
        int camera_y;
    };
    // Within reach, camera x is the ball's x and camera y is y / 2 - 150, both cut toward zero: y
    // 295 gives 147.5 - 150 = -2.5, so -2, and y 1261.9 gives 480.95, so 480. At x = 900 or -900
    // the ball is out of reach and neither value changes.
    const Case cases[] = {
        {0, 300, 0, 0},      {899.9, 300, 899, 0}, {-899.9, 300, -899, 0},
        {900, 1000, 7, 7},   {-900, 1000, 7, 7},   {10, 297, 10, -1},
        {10, 296.5, 10, -1}, {10, 295, 10, -2},    {-10.7, 1261.9, -10, 480},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        // A starting camera that no in-reach case expects, so a camera left alone shows up as 7,
        // 7.
        g.field = {7, 7};
        g.ball.x = c.x;
        g.ball.y = c.y;
        follow_ball(g.field, g.ball);
        EXPECT_EQ(g.field.camera_x, c.camera_x) << c.x << "," << c.y;
        EXPECT_EQ(g.field.camera_y, c.camera_y) << c.x << "," << c.y;
    }
}

// The frames that show the field place its camera in their step, then draw from it: drawing
// alone moves nothing.
TEST(FieldView, EachFieldFrameDrawsFromTheCameraItPlacedFirst) {
    for (int state : {kStateBallInPlay, kStateHomeRunShow, kStateResultField}) {
        TestGame t;
        Game& g = t.g();
        set_up_assets(g);
        g.func_state = state;
        g.batted.settle_frames = 100;
        g.ball = Ball{.x = 400, .y = 500, .z = 0};
        draw_field_background(g);
        // Drawing the background with the ball already at x 400 must leave the camera where it
        // was.
        EXPECT_EQ(g.field.camera_x, 0) << state;
        // Drops the tiles of the draw above, so that tiles[0] below comes from run_state.
        t.platform.draws.clear();
        run_state(g);
        EXPECT_EQ(g.field.camera_x, 400) << state;
        EXPECT_EQ(g.field.camera_y, 100) << state;
        std::vector<DrawCall> tiles = draws_of(t.platform, DrawKind::image);
        ASSERT_FALSE(tiles.empty()) << state;
        // Camera x 400 shows columns 2 and 3; the first of them starts at -960 + 1280 - 400.
        EXPECT_EQ(tiles[0].handle, kTileBase + 4 + 2) << state;
        EXPECT_EQ(tiles[0].x, -80) << state;
        EXPECT_EQ(tiles[0].y, 100) << state;
    }
}

struct Tile {
    int handle;
    int x;
    int y;
};

TEST(FieldView, OnlyTilesThatCanShowAreDrawn) {
    struct Case {
        int camera_x;
        int camera_y;
        std::vector<Tile> tiles;
    };
    // A column starts at -960 + 640 * column - camera_x. The pair of columns changes just past 320
    // on either side: at 321 the third column starts at -960 + 1280 - 321 = -1. Camera y from 0 to
    // 479 draws the lower row at camera_y and the upper one 480 above it; outside that range a
    // single row is drawn, at y 0.
    const Case cases[] = {
        {320, 0, {{105, -640, 0}, {106, 0, 0}, {101, -640, -480}, {102, 0, -480}}},
        {321, 0, {{106, -1, 0}, {107, 639, 0}, {102, -1, -480}, {103, 639, -480}}},
        {-320, 100, {{105, 0, 100}, {106, 640, 100}, {101, 0, -380}, {102, 640, -380}}},
        {-321, 100, {{104, -639, 100}, {105, 1, 100}, {100, -639, -380}, {101, 1, -380}}},
        {0, -1, {{105, -320, 0}, {106, 320, 0}}},
        {0, 479, {{105, -320, 479}, {106, 320, 479}, {101, -320, -1}, {102, 320, -1}}},
        {0, 480, {{101, -320, 0}, {102, 320, 0}}},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        set_up_assets(g);
        g.field = {c.camera_x, c.camera_y};
        draw_field_background(g);
        std::vector<DrawCall> drawn = draws_of(t.platform, DrawKind::image);
        ASSERT_EQ(drawn.size(), c.tiles.size()) << c.camera_x << "," << c.camera_y;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].handle, c.tiles[i].handle) << c.camera_x << "," << c.camera_y;
            EXPECT_EQ(drawn[i].x, c.tiles[i].x) << c.camera_x << "," << c.camera_y;
            EXPECT_EQ(drawn[i].y, c.tiles[i].y) << c.camera_x << "," << c.camera_y;
            EXPECT_FALSE(drawn[i].use_key);
        }
    }
}

TEST(FieldView, BallGrowsAboveHeight80) {
    struct Case {
        double z;
        double scale;
    };
    // Up to height 80 the scale stays at 0.4; above it is z / 1600 + 0.35, so 880 gives 0.55 +
    // 0.35 = 0.9. Both rules give 0.4 at 80, so the ball does not jump in size. The float literals
    // matter: 0.4f widened to double is not equal to 0.4.
    const Case cases[] = {
        {0, 0.4f},
        {80, 0.4f},
        {880, 0.9f},
        {1680, static_cast<float>(1680 / 1600.0 + 0.35f)},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        set_up_assets(g);
        g.ball.z = c.z;
        draw_field_ball(g);
        ASSERT_NE(centred(t.platform, kBall), nullptr);
        EXPECT_EQ(centred(t.platform, kBall)->scale, c.scale) << c.z;
        EXPECT_EQ(centred(t.platform, kShadow)->scale, static_cast<double>(0.4f)) << c.z;
    }
    TestGame t;
    set_up_assets(t.g());
    // Just past the limit the scale is about 0.4000006, which shows that growth starts right above
    // 80.
    t.g().ball.z = 80.001;
    draw_field_ball(t.g());
    EXPECT_GT(centred(t.platform, kBall)->scale, static_cast<double>(0.4f));
}

TEST(FieldView, BallAndShadowRowsByCamera) {
    struct Case {
        int camera_y;
        double shadow_row;
        double ball_row;
    };
    // Ball at (30, 100, 40) with camera_x 10.
    const Case cases[] = {
        {-150, 300, 290}, {-1, 300, 290},  {0, 200, 190},
        {479, 200, 190},  {480, 200, 190}, {500, 180, 170},
    };
    // The camera's range picks the row rule. Below 0 the shadow's row is 300 whatever the camera;
    // from 0 to 479 it stays at 200; from 480 on it is 680 - camera_y, so 500 gives 180. The ball
    // is a quarter of its height above the shadow, 40 / 4 = 10 rows. The column is 320 + 30 - 10 =
    // 340.
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        set_up_assets(g);
        g.ball.x = 30;
        g.ball.y = 100;
        g.ball.z = 40;
        g.field = {10, c.camera_y};
        draw_field_ball(g);
        std::vector<DrawCall> drawn = draws_of(t.platform, DrawKind::image_centred);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].handle, kShadow) << "the shadow goes first";
        EXPECT_EQ(drawn[1].handle, kBall);
        EXPECT_EQ(drawn[0].x, 340);
        EXPECT_EQ(drawn[1].x, 340);
        EXPECT_EQ(drawn[0].y, c.shadow_row) << c.camera_y;
        EXPECT_EQ(drawn[1].y, c.ball_row) << c.camera_y;
        EXPECT_TRUE(drawn[1].use_key);
    }
}

TEST(FieldView, MarkersStayOnThePicture) {
    struct Case {
        int camera_x;
        int camera_y;
        double cy;
    };
    // The markers use camera y held to 0..480, so they move with the background and stop where it
    // stops: -150 counts as 0 and 700 as 480, which puts the plate at row 480 + 360 = 840, below
    // the screen.
    const Case cases[] = {{0, -150, 0}, {40, 200, 200}, {-40, 700, 480}};
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        set_up_assets(g);
        g.field = {c.camera_x, c.camera_y};
        draw_field_icons(g);
        const DrawCall* base = centred(t.platform, kBaseIcon);
        const DrawCall* plate = centred(t.platform, kPlateIcon);
        ASSERT_NE(base, nullptr);
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(base->x, 355 - c.camera_x);
        EXPECT_EQ(base->y, c.cy + 310);
        EXPECT_EQ(plate->x, 320 - c.camera_x);
        EXPECT_EQ(plate->y, c.cy + 360);
        EXPECT_EQ(base->scale, 2);
        EXPECT_EQ(plate->scale, 2);
    }
}

TEST(FieldView, HomeRunBannerGrowsSpinsAndStops) {
    struct Case {
        int n;
        int func_state;
        int home_run;
        bool shown;
        double scale;
        double angle;
    };
    // The banner needs both the home-run state and the home_run flag, and a frame count of at
    // least 1. Through frame 89 it grows by 1/12 and turns by 3.14159 / 8 a frame; from 90 on it
    // stands upright at scale 8. The angle is written with 3.14159 because a more exact pi would
    // fail the equality check.
    const Case cases[] = {
        {0, kStateHomeRunShow, 1, false, 0, 0},
        {1, kStateHomeRunShow, 1, true, 1 / 12.0, 3.14159 / 8},
        {89, kStateHomeRunShow, 1, true, 89 / 12.0, 89 * 3.14159 / 8},
        {90, kStateHomeRunShow, 1, true, 8, 0},
        {150, kStateHomeRunShow, 1, true, 8, 0},
        {50, kStateBallInPlay, 1, false, 0, 0},
        {50, kStateHomeRunShow, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        TestGame t;
        Game& g = t.g();
        set_up_assets(g);
        g.func_state = c.func_state;
        g.batted.home_run = c.home_run;
        // Hundredths of a metre: 12345 must appear in the text as 123.45.
        g.batted.distance_x100 = 12345;
        g.derby.hr_show_frames = c.n;
        draw_field_background(g);
        const DrawCall* banner = centred(t.platform, kBanner);
        const DrawCall* text = t.platform.find_text("飛距離　123.45　ｍ");
        // Asserted rather than expected, because the block below reads through both pointers.
        ASSERT_EQ(banner != nullptr, c.shown) << c.n;
        ASSERT_EQ(text != nullptr, c.shown) << c.n;
        if (c.shown) {
            EXPECT_EQ(banner->x, 320);
            EXPECT_EQ(banner->y, 240);
            EXPECT_EQ(banner->scale, c.scale) << c.n;
            EXPECT_EQ(banner->angle, c.angle) << c.n;
            EXPECT_EQ(text->x, 20);
            EXPECT_EQ(text->y, 360);
            EXPECT_EQ(text->font, kFont64);
            EXPECT_EQ(text->colour, test_colour(255, 255, 255));
        }
    }
    EXPECT_NEAR(89 / 12.0, 7.4167, 1e-4);
    EXPECT_NEAR(89 * 3.14159 / 8, 34.95, 1e-2);
}

TEST(FieldView, EntryPointsDrawInOrder) {
    TestGame t;
    Game& g = t.g();
    set_up_assets(g);  // the camera at 0, 0: both tile rows
    draw_field_view(g);
    std::vector<int> handles;
    for (const DrawCall& d : t.platform.draws) {
        if (d.kind == DrawKind::image || d.kind == DrawKind::image_centred) {
            handles.push_back(d.handle);
        }
    }
    // More pictures may follow, but the first eight must be the background, then shadow and ball,
    // then the markers, so that each layer covers the one before.
    ASSERT_GE(handles.size(), 8u);
    EXPECT_EQ(std::vector<int>(handles.begin(), handles.begin() + 8),
              (std::vector<int>{105, 106, 101, 102, kShadow, kBall, kBaseIcon, kPlateIcon}));

    // A second game with its own list of draws, so the ball drawn above cannot be mistaken for one
    // drawn here.
    TestGame shown;
    set_up_assets(shown.g());
    draw_home_run_view(shown.g());
    EXPECT_EQ(centred(shown.platform, kBall), nullptr) << "no ball in the home-run display";
    EXPECT_NE(centred(shown.platform, kPlateIcon), nullptr);
}

}  // namespace
