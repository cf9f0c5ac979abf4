/*
 * Draws the field while the camera follows a batted ball, reading the game state and changing
 * nothing. The layers go back to front: background tiles, with the home run banner when it is due,
 * then the ball, the icons and the HUD. The camera's height splits the view into three cases,
 * below 0, up to 480, and above, and the background and the ball must split at the same heights to
 * stay in step.
 */
#include <algorithm>

#include "format_text.h"
#include "screens/draw_helpers.h"
#include "screens/screens.h"
#include "texts.h"

namespace {

constexpr int kScreenCentreX = 320;
constexpr int kScreenCentreY = 240;

// The field picture: 4 tiles across, 2 down, 640 x 480 each; the picture's left edge lies at
// x = -960 when the camera is at 0.
constexpr int kTileWidth = 640;
constexpr int kTileHeight = 480;
constexpr int kTilesAcross = 4;
constexpr int kFieldLeft = -960;
constexpr int kCameraTileTurn = 320;

constexpr float kShadowScale = 0.4f;
constexpr float kBallScale = 0.4f;
constexpr double kBallGrowsAbove = 80;
constexpr double kBallGrowth = 1600;
constexpr float kBallGrowthBase = 0.35f;
constexpr int kShadowCell = 1;
constexpr int kBallCell = 0;

// Ball rows while the camera is still rising (below 0), following (0 to 479), or at the top.
constexpr double kNearRow = 350;
constexpr double kFollowRow = 200;
constexpr double kFarRow = 680;

constexpr int kBannerGrowFrames = 90;
constexpr double kBannerGrowth = 12;
constexpr double kBannerSpin = 8;
constexpr double kBannerFullScale = 8;
constexpr int kDistanceX = 20;
constexpr int kDistanceY = 360;

constexpr double kIconScale = 2;
constexpr int kBaseIconX = 355;
constexpr int kBaseIconY = 310;
constexpr int kPlateIconX = 320;
constexpr int kPlateIconY = 360;

// Holds the icons to the ground tiles, which stop at row 0 while the camera is below 0 and are off
// the screen from 480 on.
int clamped_camera_y(const Game& g) {
    return std::clamp(g.field.camera_y, 0, kTileHeight);
}

// Two tiles of 640 cover the screen's width. `first_column` may be 0 to 2, as the column after it
// is drawn too.
void draw_tile_row(const Game& g, int row, int first_column, int y) {
    for (int c = first_column; c < first_column + 2; ++c) {
        int x = kFieldLeft + kTileWidth * c - g.field.camera_x;
        int cell = row * kTilesAcross + c;
        g.platform->draw_image(x, y, g.assets.bg3_cells[static_cast<std::size_t>(cell)], false);
    }
}

// The banner turns by pi / 8 a frame, a full turn every 16 frames, and reaches a scale of about
// 7.4 at frame 89. From frame 90 it stands upright at 8.
void draw_banner(const Game& g) {
    int n = g.derby.hr_show_frames;
    if (n < kBannerGrowFrames) {
        draw_centred(g, kScreenCentreX, kScreenCentreY, n / kBannerGrowth, n * kPi / kBannerSpin,
                     g.assets.homerun_image(), 1, 0);
    } else {
        draw_centred(g, kScreenCentreX, kScreenCentreY, kBannerFullScale, 0,
                     g.assets.homerun_image(), 1, 0);
    }
    // The distance is held in hundredths; dividing by 100.0 rather than 100 keeps the fraction, so
    // 12345 becomes 123.45.
    g.platform->draw_text(
        kDistanceX, kDistanceY, g.assets.colour[kWhite], g.assets.font_64,
        format_text(text(*g.platform, Text::distance), g.batted.distance_x100 / 100.0));
}

}  // namespace

void draw_field_view(const Game& g) {
    draw_field_background(g);
    draw_field_ball(g);
    draw_field_icons(g);
    draw_hud(g);
}

// The same layers as draw_field_view, without the ball and its shadow.
void draw_home_run_view(const Game& g) {
    draw_field_background(g);
    draw_field_icons(g);
    draw_hud(g);
}

void draw_field_background(const Game& g) {
    // Picks the column so that the pair spans x from 0 to 640. With the camera at 0, columns 1 and
    // 2 start at -320 and 320; at 320 they start at -640 and 0, and one step further column 2 has
    // to lead, starting at -1.
    int first_column = 1;
    if (g.field.camera_x > kCameraTileTurn) {
        first_column = 2;
    } else if (g.field.camera_x < -kCameraTileTurn) {
        first_column = 0;
    }
    int camera_y = g.field.camera_y;
    if (camera_y < 0) {
        draw_tile_row(g, 1, first_column, 0);
    } else if (camera_y < kTileHeight) {
        // Row 1 is the lower half of the picture and slides down as the camera rises, with row 0
        // following directly above. At a height of 100 they are drawn at 100 and -380.
        draw_tile_row(g, 1, first_column, camera_y);
        draw_tile_row(g, 0, first_column, camera_y - kTileHeight);
    } else {
        draw_tile_row(g, 0, first_column, 0);
    }
    if (g.derby.hr_show_frames > 0 && g.func_state == kStateHomeRunShow && g.batted.home_run == 1) {
        draw_banner(g);
    }
}

void draw_field_ball(const Game& g) {
    const Ball& b = g.ball;
    float scale = kBallScale;
    // The growth starts without a jump: at a height of 80, 80 / 1600 + 0.35 is 0.4, the same as
    // kBallScale.
    if (b.z > kBallGrowsAbove) {
        scale = static_cast<float>(b.z / kBallGrowth + kBallGrowthBase);
    }
    double x = b.x + kScreenCentreX - g.field.camera_x;
    int camera_y = g.field.camera_y;
    double shadow_row = 0;
    double ball_row = 0;
    // In each case the ball and its shadow share a row when b.z is 0, and height lifts only the
    // ball. The last two cases join at a camera height of 480, where 680 - 480 gives the shadow
    // the same row, 200.
    if (camera_y < 0) {
        shadow_row = kNearRow - b.y / 2;
        ball_row = kNearRow - (b.z / 2 + b.y) / 2;
    } else if (camera_y < kTileHeight) {
        shadow_row = kFollowRow;
        ball_row = kFollowRow - b.z / 4;
    } else {
        shadow_row = kFarRow - camera_y;
        ball_row = kFarRow - (camera_y + b.z / 4);
    }
    // The shadow goes first so that the ball covers it where they overlap.
    draw_centred(g, x, shadow_row, kShadowScale, 0, g.assets.ball_cells[kShadowCell], 1, 0);
    draw_centred(g, x, ball_row, scale, 0, g.assets.ball_cells[kBallCell], 1, 0);
}

void draw_field_icons(const Game& g) {
    int cy = clamped_camera_y(g);
    draw_centred(g, kBaseIconX - g.field.camera_x, cy + kBaseIconY, kIconScale, 0,
                 g.assets.icon_cells[0], 1, 0);
    draw_centred(g, kPlateIconX - g.field.camera_x, cy + kPlateIconY, kIconScale, 0,
                 g.assets.icon_cells[1], 1, 0);
}
