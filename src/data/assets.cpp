/*
 * Runs through the asset catalogue at boot and stores the handle of each picture, cell, sound and
 * colour in g.assets. The calls go through g.platform, which must be set beforehand. Sheets and
 * lists of single images each have a helper; the fonts in AssetSet are not loaded here.
 */
#include "data/assets.h"

namespace {

// handles must have room for sheet.cells values, as the bare pointer carries no size to check
// against.
void load_sheet(Game& g, const SheetLayout& sheet, std::int32_t* handles) {
    g.platform->load_image_cells(sheet.path, sheet.cells, sheet.across, sheet.down, sheet.cell_w,
                                 sheet.cell_h, handles);
}

// Both arrays share N, so a path list and a handle array of different lengths do not compile.
template <std::size_t N>
void load_singles(Game& g, const std::array<const char*, N>& paths,
                  std::array<std::int32_t, N>& handles) {
    for (std::size_t i = 0; i < N; ++i) {
        handles[i] = g.platform->load_image(paths[i]);
    }
}

}  // namespace

// A file that fails to load leaves a failed handle, which draws nothing; loading goes on.
void load_assets(Game& g) {
    Platform& p = *g.platform;
    AssetSet& a = g.assets;
    p.set_colour_key(kTransparentR, kTransparentG, kTransparentB);
    load_singles(g, kSingleImages, a.single_images);
    load_sheet(g, kCountSheet, a.count_cells.data());
    for (std::size_t i = 0; i < kPitcherSheets.size(); ++i) {
        // A sheet may have fewer cells than its array. The first has 6 of 20, so slots 6 to 19
        // would otherwise stay 0 instead of holding a failed handle.
        a.pitcher_cells[i].fill(kFailedHandle);
        load_sheet(g, kPitcherSheets[i], a.pitcher_cells[i].data());
    }
    load_sheet(g, kBallSheet, a.ball_cells.data());
    for (std::size_t i = 0; i < kBatterSheets.size(); ++i) {
        a.batter_cells[i].fill(kFailedHandle);
        load_sheet(g, kBatterSheets[i], a.batter_cells[i].data());
    }
    for (std::size_t i = 0; i < kShubiSheets.size(); ++i) {
        load_sheet(g, kShubiSheets[i], a.shubi_cells[i].data());
    }
    load_sheet(g, kRunnerSheet, a.runner_cells.data());
    load_sheet(g, kGageGimbleSheet, a.gage_gimble_cells.data());
    load_sheet(g, kGageZobranSheet, a.gage_zobran_cells.data());
    load_sheet(g, kIconSheet, a.icon_cells.data());
    a.gage_st_image = p.load_image(kGageStImage);
    load_sheet(g, kVelmonSpSheet, a.velmon_sp_cells.data());
    load_singles(g, kSpecialImages, a.special_images);
    load_sheet(g, kPentaSpSheet, a.penta_sp_cells.data());
    load_singles(g, kPentaCutIns, a.penta_cut_ins);
    a.cutin_sound = p.load_sound(kSounds[0]);
    a.hit_sound_4 = p.load_sound(kSounds[1]);
    a.hit_sound_5 = p.load_sound(kSounds[2]);
    a.type2_sound = p.load_sound(kSounds[3]);
    load_sheet(g, kFieldSheet, a.bg3_cells.data());
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        a.colour[i] = p.make_colour(kColours[i].r, kColours[i].g, kColours[i].b);
    }
}
