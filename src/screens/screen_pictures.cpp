/*
 * Hands the platform three lists of picture handles, title first, then opponent screen, then play,
 * marking the title's pair as needed on the next frame and the rest as needed soon.
 */
#include "screens/screen_pictures.h"

#include <vector>

#include "play/derby_run.h"
#include "screens/pitcher_portrait.h"

namespace {

template <typename Cells>
void add(std::vector<int>& handles, const Cells& cells) {
    handles.insert(handles.end(), cells.begin(), cells.end());
}

}  // namespace

void name_screen_pictures(Game& g) {
    Platform& p = *g.platform;
    const AssetSet& a = g.assets;

    const int title[] = {a.title_image(), pitcher_portrait(g, g.title_pitcher)};
    p.need_pictures(title, PictureNeed::next_frame);

    // Every pitcher's face: the opponent screen shows each opponent open so far.
    std::vector<int> opponents = {a.bg_mono_image(), a.waku2_image(), a.waku3_image(),
                                  a.hatena_image()};
    for (int row = 0; row < kPitcherSets; ++row) {
        // A row without an image set would add the failed handle; the loop stays below
        // kPitcherSets, so that cannot happen here.
        opponents.push_back(pitcher_portrait(g, row));
    }
    p.need_pictures(opponents, PictureNeed::soon);

    std::vector<int> at_bat = {a.bg_image(), a.torime_image(), a.target_b_image(),
                               a.homerun_image()};
    add(at_bat, a.ball_cells);
    add(at_bat, a.count_cells);
    // Only the player's batter sheet is named, not those of the other batters.
    add(at_bat, a.batter_cells[static_cast<std::size_t>(kPlayerBatter)]);
    add(at_bat, a.bg3_cells);
    add(at_bat, a.icon_cells);
    p.need_pictures(at_bat, PictureNeed::soon);
}
