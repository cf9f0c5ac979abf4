/*
 * Draws the panel that sums up a finished derby, either over the field or over the pitch view.
 * draw_result_box writes the lines common to both kinds of derby, then splits on g.board.on: a
 * board derby gets the board's name and its standing, any other the best score and the new points
 * total. The standing is asked of the platform on each draw, so the rank line follows the sending
 * as it goes on. Nothing in Game is changed here; the points shown are worked out for display
 * only.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "board/board_terms.h"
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
// Taken from the 48 font that the number lines are drawn in; a change of that font needs a change
// here.
constexpr int kDigitWidth = half_width(48);
constexpr int kNormaY = 100;
constexpr int kHomeRunsY = 160;
constexpr int kScoreY = 220;
constexpr int kBestY = 280;
constexpr int kPointsY = 340;
// A board derby's lines, in place of the best score and the points: the board, the rank, and
// under them what the rank means and that the derby banks nothing.
constexpr int kBoardY = 280;
constexpr int kRankY = 340;
constexpr int kBoardValueX = 220;
constexpr int kSmallTextDrop = 8;
constexpr int kRankNoteY = 392;
constexpr int kBanksNothingY = 424;

// The panel shows the points the click will credit, before the cap the click applies. A
// hand-edited save can hold points near the integer limit, so the sum is made in 64 bits and
// held at the largest value a number line can show.
int points_after_derby(const Game& g) {
    // Widening one operand makes the whole addition 64-bit. With 2147483000 points and a score of
    // 5000 the sum is 2147488000, which the clamp brings down to 2147483647 instead of letting it
    // overflow.
    std::int64_t sum = static_cast<std::int64_t>(g.progress.points) + g.derby.score;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

// "デイリー 2027-01-03", "相手 8".
std::string board_title(const Game& g) {
    // A name that cannot be read as a board is shown as it stands, so the line is never lost.
    // Opponents are counted from 0 inside and from 1 on the screen, hence the + 1 below.
    std::optional<BoardChoice> board = board_choice_named(g.board.name);
    if (!board) {
        return g.board.name;
    }
    if (board->kind == BoardKind::daily) {
        return format_text(text(*g.platform, Text::result_board_daily),
                           date_text(board->date).c_str());
    }
    return format_text(text(*g.platform, Text::result_board_opponent), board->opponent + 1);
}

Text sending_text(BoardSending sending) {
    switch (sending) {
        case BoardSending::sending:
        // draw_board_lines shows the rank itself for a placed result and does not come here with
        // one; the case is listed so that the switch covers the enum. The return after the switch
        // serves a value outside the named ones.
        case BoardSending::placed:
            return Text::result_sending;
        case BoardSending::not_sent:
            return Text::result_not_sent;
        case BoardSending::unreachable:
            return Text::result_unreachable;
        case BoardSending::refused:
            return Text::result_refused;
        case BoardSending::broken:
            return Text::result_broken;
    }
    return Text::result_sending;
}

// The rank as the board gives it, once it has; where no board was named, no rank at all.
void draw_board_lines(const Game& g) {
    Platform& p = *g.platform;
    const AssetSet& a = g.assets;
    int white = a.colour[kWhite];
    p.draw_text(kLabelX, kBoardY, white, a.font_48, text(p, Text::result_board));
    p.draw_text(kBoardValueX, kBoardY + kSmallTextDrop, white, a.font_32, board_title(g));
    // An empty standing leaves out the rank label as well as its value. The line that says the
    // derby banks nothing stands outside this test and is drawn either way.
    if (std::optional<BoardStanding> standing = p.board_standing()) {
        p.draw_text(kLabelX, kRankY, white, a.font_48, text(p, Text::result_rank));
        if (standing->sending == BoardSending::placed) {
            p.draw_text(kBoardValueX, kRankY, white, a.font_48,
                        format_text(text(p, Text::result_rank_value), standing->rank));
            // Only a placed result can carry the note, since it explains the rank printed just
            // above it.
            if (!standing->counts) {
                p.draw_text(kBoardValueX, kRankNoteY, white, a.font_24,
                            text(p, Text::result_rank_behind));
            }
        } else {
            p.draw_text(kBoardValueX, kRankY + kSmallTextDrop, white, a.font_32,
                        text(p, sending_text(standing->sending)));
        }
    }
    p.draw_text(kLabelX, kBanksNothingY, white, a.font_24,
                text(p, Text::result_board_banks_nothing));
}

}  // namespace

void draw_result_box(const Game& g) {
    Platform& p = *g.platform;
    const AssetSet& a = g.assets;
    int white = a.colour[kWhite];
    const DerbyRun& d = g.derby;

    // The filled box must come first, as it paints over whatever the caller drew beneath it.
    p.fill_box(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, p.make_colour(128, 128, 255));
    p.draw_text(kLabelX, kNormaY, white, a.font_48,
                format_text(text(*g.platform, Text::result_norma), d.norma));
    p.draw_text(kLabelX, kHomeRunsY, white, a.font_48,
                format_text(text(*g.platform, Text::result_home_runs), d.home_runs));
    // Reaching the quota exactly is a clear: with norma 10, 10 home runs clear and 9 do not.
    p.draw_text(
        kVerdictX, kHomeRunsY, white, a.font_48,
        text(*g.platform, d.home_runs < d.norma ? Text::result_defeat : Text::result_clear));
    p.draw_text(kLabelX, kScoreY, white, a.font_48, text(*g.platform, Text::result_score));
    draw_points(g, d.score, kNumberX, kScoreY, a.font_48, kPointsPitch, kDigitWidth);
    if (g.board.on) {
        draw_board_lines(g);
        // A board derby stops here because its lines take the same rows, 280 and 340, as the best
        // score and the points.
        return;
    }
    p.draw_text(kLabelX, kBestY, white, a.font_48, text(*g.platform, Text::result_best));
    // d.opponent indexes the array unchecked, so it must be a valid opponent whenever the derby is
    // not a board derby.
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

// Repeats the steps of draw_pitch_view but without the darkening overlay and the counters. The
// panel goes last, to lie over the ball and the players.
void draw_result_over_pitch(const Game& g, const PitchedBallMove& ball) {
    g.platform->draw_image(0, 0, g.assets.bg_image(), false);
    draw_pitched_ball(g, ball);
    draw_pitcher(g);
    draw_batter(g);
    draw_aim_and_zone(g);
    draw_result_box(g);
}
