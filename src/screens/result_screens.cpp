#include <algorithm>
#include <cstdint>
#include <limits>

#include "format_text.h"
#include "screens/draw_helpers.h"
#include "screens/screens.h"
#include "texts.h"

namespace {

constexpr int kPanelLeft = 20;
constexpr int kPanelTop = 20;
constexpr int kPanelRight = 620;
constexpr int kPanelBottom = 460;

constexpr int kLabelX = 50;
constexpr int kVerdictX = 400;
constexpr int kNumberX = 300;
constexpr int kPointsPitch = 24;
constexpr int kDigitWidth = half_width(48);
constexpr int kNormaY = 100;
constexpr int kHomeRunsY = 160;
constexpr int kScoreY = 220;
constexpr int kBestY = 280;
constexpr int kPointsY = 340;

// The panel shows the points the click will credit, before the cap the click applies. A
// hand-edited save can hold points near the integer limit, so the sum is made in 64 bits and
// held at the largest value a number line can show.
int points_after_derby(const Game& g) {
    std::int64_t sum = static_cast<std::int64_t>(g.progress.points) + g.derby.score;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void draw_result_box(const Game& g) {
    Platform& p = *g.platform;
    const AssetSet& a = g.assets;
    int white = a.colour[kWhite];
    const DerbyRun& d = g.derby;

    p.fill_box(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, p.make_colour(128, 128, 255));
    p.draw_text(kLabelX, kNormaY, white, a.font_48,
                format_text(text(*g.platform, Text::result_norma), d.norma));
    p.draw_text(kLabelX, kHomeRunsY, white, a.font_48,
                format_text(text(*g.platform, Text::result_home_runs), d.home_runs));
    p.draw_text(
        kVerdictX, kHomeRunsY, white, a.font_48,
        text(*g.platform, d.home_runs < d.norma ? Text::result_defeat : Text::result_clear));
    p.draw_text(kLabelX, kScoreY, white, a.font_48, text(*g.platform, Text::result_score));
    draw_points(g, d.score, kNumberX, kScoreY, a.font_48, kPointsPitch, kDigitWidth);
    p.draw_text(kLabelX, kBestY, white, a.font_48, text(*g.platform, Text::result_best));
    draw_points(g, g.progress.best_score[static_cast<std::size_t>(d.opponent)], kNumberX, kBestY,
                a.font_48, kPointsPitch, kDigitWidth);
    p.draw_text(kLabelX, kPointsY, white, a.font_48, text(*g.platform, Text::result_points));
    draw_points(g, points_after_derby(g), kNumberX, kPointsY, a.font_48, kPointsPitch, kDigitWidth);
}

void draw_result_over_field(const Game& g) {
    draw_field_background(g);
    draw_field_icons(g);
    draw_result_box(g);
}

void draw_result_over_pitch(const Game& g, const PitchedBallMove& ball) {
    g.platform->draw_image(0, 0, g.assets.bg_image(), false);
    draw_pitched_ball(g, ball);
    draw_pitcher(g);
    draw_batter(g);
    draw_aim_and_zone(g);
    draw_result_box(g);
}
