/*
 * Draws the pitch view from a const Game: background, ball, an optional darkening picture,
 * pitcher, batter, aim mark with the zone box, then the counters. PitchedBallMove says whether the
 * ball is struck or flying. A flying ball goes through project, which turns its depth into a size
 * and a height blend; screen_x and screen_y then place the ball and its decoys with them. A struck
 * ball has a projection of its own. Later draws cover earlier ones, so the order of calls in
 * draw_pitch_view is part of the picture.
 */
#include <span>

#include "format_text.h"
#include "play/pitch_flight.h"
#include "play/pitcher_tricks.h"
#include "screens/draw_helpers.h"
#include "screens/screens.h"
#include "texts.h"

namespace {

constexpr int kKey = 1;
constexpr int kNoMirror = 0;
constexpr double kUpright = 0;

// The pitch view's projection: depth is the screen row of the ground point, the batter stands
// at row 400, and the plate's middle is screen column 315.
constexpr double kPlateColumn = 315;
constexpr float kBatterRow = 400.0f;
constexpr float kShrinkDepth = 600.0f;
constexpr float kStruckShrinkDepth = 1200.0f;
constexpr float kStruckLift = 0.4f;

constexpr int kBallCell = 0;
constexpr int kShadowCell = 1;
constexpr int kTrickBallCell = 2;

constexpr double kDecoyShadowDepth[2] = {200, 250};

constexpr int kHideBefore = 10;
constexpr int kRevealAfter = 20;
constexpr int kArrowBallsLeft = 25;

constexpr double kOverlayX = 320;
constexpr double kOverlayY = 320;
constexpr double kOverlayGrowth = 30.0;
constexpr int kOverlayBlend = 128;

constexpr double kPitcherX = 315;
constexpr double kPitcherY = 55;
constexpr double kPitcherScale = 2;

constexpr double kBatterScale = 5;
constexpr double kAimX = 315;
constexpr double kAimY = 330;

// A cell outside the sheet, and so every cell of an empty sheet, gives the failed handle instead
// of a read past the end. Callers can therefore pass an empty span for a row that has no images.
int cell_image(std::span<const std::int32_t> cells, int cell) {
    if (cell < 0 || static_cast<std::size_t>(cell) >= cells.size()) {
        return kFailedHandle;
    }
    return cells[static_cast<std::size_t>(cell)];
}

// The sheet of pitcher `row`, or nothing when no sheet was made for that row.
std::span<const std::int32_t> pitcher_sheet(const Game& g, int row) {
    if (row < 0 || row >= kPitcherSets) {
        return {};
    }
    return g.assets.pitcher_cells[static_cast<std::size_t>(row)];
}

void draw_ball_cell(const Game& g, double x, double y, double scale, int cell) {
    draw_centred(g, x, y, scale, kUpright, cell_image(g.assets.ball_cells, cell), kKey, kNoMirror);
}

// Size and height blend of the pitched ball, both from the main ball's depth.
struct Projection {
    float size;
    float height_blend;
};

// Size is 1 at row 400 and falls by 1 over 600 rows: at y = 100 it is 1 - 300/600 = 0.5, and the
// height blend is 100/400 = 0.25. Past the batter the size goes on growing (y = 460 gives 1.1),
// while the blend is held at 1 so that screen_y's far term cannot turn negative in weight.
Projection project(const Game& g) {
    float yf = static_cast<float>(g.ball.y);
    Projection pr{1.0f - (kBatterRow - yf) / kShrinkDepth, yf / kBatterRow};
    if (g.ball.y > kBatterRow) {
        pr.height_blend = 1.0f;
    }
    return pr;
}

double screen_x(const Projection& pr, double x) {
    return kPlateColumn + pr.size * x;
}

double screen_y(const Game& g, const Projection& pr, double y, double z) {
    float r = pr.height_blend;
    return y - r * z - (g.pitch.height_ref - z) * (1 - r) / 2;
}

// Here x is not scaled by depth, and the size shrinks half as fast as a pitched ball's: at y =
// -200 it is still 0.5. The lift does depend on depth: at row 400 b is 2, so z = 50 raises the
// ball 0.4 * 2 * 50 = 40 rows above its shadow.
void draw_struck_ball(const Game& g) {
    float yf = static_cast<float>(g.ball.y);
    float a = 1.0f - (kBatterRow - yf) / kStruckShrinkDepth;
    float b = 2.0f - (kBatterRow - yf) / kShrinkDepth;
    double x = g.ball.x + kPlateColumn;
    draw_ball_cell(g, x, g.ball.y, a, kShadowCell);
    draw_ball_cell(g, x, g.ball.y - kStruckLift * b * g.ball.z, a, kBallCell);
}

void draw_decoys(const Game& g, const Projection& pr) {
    // Both shadows go down before either decoy ball, so no shadow covers a ball. Each decoy loses
    // its shadow at its own depth: with the main ball at y = 220, decoy 1 still has one (220 <
    // 250) and decoy 0 does not (220 >= 200).
    for (int k = 1; k >= 0; --k) {
        const DecoyBall& decoy = g.pitch.decoys[static_cast<std::size_t>(k)];
        if (g.ball.y < kDecoyShadowDepth[k]) {
            draw_ball_cell(g, screen_x(pr, decoy.x), g.ball.y, pr.size, kShadowCell);
        }
    }
    for (const DecoyBall& decoy : g.pitch.decoys) {
        draw_ball_cell(g, screen_x(pr, decoy.x), screen_y(g, pr, decoy.y, decoy.z), pr.size,
                       kBallCell);
    }
}

// How the main ball shows on this frame of the pitch.
enum class BallLook { hidden, ghost, trick, plain };

// The order of the tests decides, and the first that fits wins. A vanisher or mimic outside its
// hiding frames falls through to the trick and plain looks. pitch_type indexes the breaking ball
// table unchecked, so it must be a valid row.
BallLook ball_look(const Game& g) {
    const PitchState& p = g.pitch;
    int f = p.frame;
    int s = g.tables.breaking_balls[static_cast<std::size_t>(p.pitch_type)].break_start;
    // Both ends are exclusive: with break_start 30 the ball counts as around its break on frames
    // 21 to 49.
    bool around_break = s - kHideBefore < f && f < s + kRevealAfter;
    bool hidden_type = p.pitch_type >= kPitchHiddenFirst && p.pitch_type <= kPitchHiddenLast;
    if (p.pitcher == kPitcherVanisher && around_break) {
        return BallLook::hidden;
    }
    if (p.pitcher == kPitcherGhost && f < s + kRevealAfter) {
        return BallLook::ghost;
    }
    if (p.pitcher == kPitcherMimic && around_break && hidden_type) {
        return BallLook::hidden;
    }
    if (side_trick_pitch(p)) {
        return BallLook::trick;
    }
    return BallLook::plain;
}

void draw_arrow(const Game& g) {
    bool left = g.pitch.fake_side == 0;
    g.platform->draw_text(left ? 120 : 460, 160, g.assets.colour[kWhite], g.assets.font_64,
                          text(*g.platform, left ? Text::arrow_left : Text::arrow_right));
}

// The shadow stands where the ball was before its wobble moved it this frame.
void draw_flying_ball(const Game& g, double shadow_x) {
    Projection pr = project(g);
    if (g.pitch.pitch_type == kPitchTriple) {
        // Decoys are drawn first so that the main ball and its shadow lie over them.
        draw_decoys(g, pr);
    }
    BallLook look = ball_look(g);
    // A hidden ball loses its shadow too, as the shadow would give its place away.
    if (look != BallLook::hidden) {
        draw_ball_cell(g, screen_x(pr, shadow_x), g.ball.y, pr.size, kShadowCell);
    }
    double x = screen_x(pr, g.ball.x);
    double y = screen_y(g, pr, g.ball.y, g.ball.z);
    switch (look) {
        case BallLook::hidden:
            break;
        case BallLook::ghost:
            // The offset is added after projection, so it is in screen columns at every depth. The
            // shadow drawn above does not get it, and so ball and shadow stand apart.
            draw_ball_cell(g, x + g.pitch.ghost_offset, y, pr.size, kBallCell);
            break;
        case BallLook::trick:
            // fake_side picks the picture: side 0 takes cell 2, side 1 takes cell 3. draw_arrow
            // reads the same field, so arrow and ball agree.
            draw_ball_cell(g, x, y, pr.size, kTrickBallCell + g.pitch.fake_side);
            if (g.pitch.pitcher == kPitcherTrickster && g.derby.balls_left > kArrowBallsLeft) {
                draw_arrow(g);
            }
            break;
        case BallLook::plain:
            draw_ball_cell(g, x, y, pr.size, kBallCell);
            break;
    }
}

bool darkens(const Game& g) {
    return g.ball.active != 0 &&
           (g.derby.pitcher == kPitcherDarkener ||
            (g.derby.pitcher == kPitcherMimic && g.pitch.pitch_type == kPitchStraight));
}

// The picture grows with the pitch: the scale is frame * 2 / 30, so 0 on frame 0 and 1 on frame
// 15. The divisor is a double, which keeps the fractions. The blend mode belongs to the platform
// and outlasts this call, so it is set back at the end; otherwise the pitcher and all that follows
// would be multiplied as well.
void draw_overlay(const Game& g) {
    g.platform->set_blend_mode(BlendMode::multiply, kOverlayBlend);
    draw_centred(g, kOverlayX, kOverlayY, g.pitch.frame * 2 / kOverlayGrowth, kUpright,
                 g.assets.torime_image(), kKey, kNoMirror);
    g.platform->set_blend_mode(BlendMode::none, 0);
}

void draw_pitcher_row(const Game& g, int row) {
    draw_centred(g, kPitcherX, kPitcherY, kPitcherScale, kUpright,
                 cell_image(pitcher_sheet(g, row), g.pitch.motion_cell), kKey, kNoMirror);
}

void draw_hint(const Game& g, const char* hint) {
    g.platform->draw_text(100, 450, g.assets.colour[kWhite], g.assets.font_32, hint);
}

}  // namespace

void draw_pitch_view(const Game& g, const PitchedBallMove& ball) {
    g.platform->draw_image(0, 0, g.assets.bg_image(), false);
    draw_pitched_ball(g, ball);
    // The overlay darkens only what is already on the screen, the background and the ball. The
    // pitcher, batter, aim and counters come after it and keep their full brightness.
    if (darkens(g)) {
        draw_overlay(g);
    }
    draw_pitcher(g);
    draw_batter(g);
    draw_aim_and_zone(g);
    draw_hud(g);
}

void draw_pitched_ball(const Game& g, const PitchedBallMove& ball) {
    // Struck is tested first and wins if both flags are set; with neither set no ball is drawn.
    if (ball.struck) {
        draw_struck_ball(g);
    } else if (ball.flying) {
        draw_flying_ball(g, ball.shadow_x);
    }
}

void draw_pitcher(const Game& g) {
    if (g.pitch.pitch_type == kPitchTriple && g.pitch.active == 1) {
        // The triple pitch shows the trio of pitchers 7, 6 and 5 one over another.
        if (g.pitch.pitcher == kPitcherTripler) {
            for (int row : {7, 6, 5}) {
                draw_pitcher_row(g, row);
            }
        } else if (g.pitch.pitcher == kPitcherMimic) {
            draw_pitcher_row(g, kPitcherMimic);
        }
        // While the triple pitch is active, a pitcher who is neither the tripler nor the mimic is
        // not drawn at all.
        return;
    }
    draw_pitcher_row(g, g.pitch.pitcher);
}

void draw_batter(const Game& g) {
    const SwingState& s = g.swing;
    bool right_handed = s.side == 0 || s.side == 2;
    double x = s.aim_x + (right_handed ? 200 : 430);
    double y = s.aim_y + (right_handed ? 315 : 330);
    // The sheet stays empty for a batter number out of range, and cell_image then yields the
    // failed handle.
    std::span<const std::int32_t> sheet;
    if (s.batter >= 0 && s.batter < kBatterSets) {
        sheet = g.assets.batter_cells[static_cast<std::size_t>(s.batter)];
    }
    draw_centred(g, x, y, kBatterScale, kUpright, cell_image(sheet, s.cell), kKey, kNoMirror);
}

void draw_aim_and_zone(const Game& g) {
    draw_centred(g, kAimX + g.swing.aim_x, kAimY + g.swing.aim_y, 1, kUpright,
                 g.assets.target_b_image(), kKey, kNoMirror);
    // zone_base moves the whole box up. The box is 70 by 70 around column 315, the same column as
    // kAimX, and at zone_base 0 its middle row is 330, the same as kAimY.
    int h = g.swing.zone_base;
    int red = g.assets.colour[kRed];
    g.platform->draw_line(280, 365 - h, 350, 365 - h, red);
    g.platform->draw_line(280, 295 - h, 350, 295 - h, red);
    g.platform->draw_line(280, 295 - h, 280, 365 - h, red);
    g.platform->draw_line(350, 295 - h, 350, 365 - h, red);
}

void draw_hud(const Game& g) {
    const DerbyRun& d = g.derby;
    int white = g.assets.colour[kWhite];
    int font = g.assets.font_32;
    g.platform->draw_text(20, 20, white, font,
                          format_text(text(*g.platform, Text::hud_norma), d.norma));
    g.platform->draw_text(20, 50, white, font,
                          format_text(text(*g.platform, Text::hud_home_runs), d.home_runs));
    g.platform->draw_text(20, 80, white, font,
                          format_text(text(*g.platform, Text::hud_balls_left), d.balls_left));
    // Both hints use the same spot. They exclude each other as long as balls_left is not negative:
    // the second needs the quota to be out of reach, as with norma 10, 6 home runs and 3 balls
    // left (9 < 10).
    if (d.home_runs >= d.norma) {
        draw_hint(g, text(*g.platform, Text::hint_skip));
    }
    if (d.home_runs + d.balls_left < d.norma) {
        draw_hint(g, text(*g.platform, Text::hint_give_up));
    }
}
