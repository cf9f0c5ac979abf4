/*
 * Holds the handles made at boot as one plain value inside Game, so copying a Game copies the
 * numbers and loads nothing again. load_assets fills the images, sounds and colours by walking the
 * catalogue, and until then the handles read 0. The accessors give names to the single images that
 * screens draw.
 */
#pragma once

#include <array>
#include <cstdint>

#include "data/asset_catalogue.h"

using Cells20 = std::array<std::int32_t, kPitcherCellsMax>;
using Cells50 = std::array<std::int32_t, kBatterCellsMax>;

// Every handle made at boot. Images that no screen draws are still loaded and kept, as the
// catalogue lists them.
struct AssetSet {
    std::array<std::int32_t, kSingleImages.size()> single_images{};
    // The literal sizes here and below repeat the cells value of their sheets and must change with
    // them.
    std::array<std::int32_t, 6> count_cells{};
    // Each set has 20 slots whatever its sheet holds; load_assets marks the unused ones with the
    // failed handle.
    std::array<Cells20, kPitcherSets> pitcher_cells{};
    std::array<std::int32_t, 4> ball_cells{};
    std::array<Cells50, kBatterSets> batter_cells{};
    std::array<std::array<std::int32_t, 40>, 4> shubi_cells{};
    std::array<std::int32_t, 111> runner_cells{};
    std::array<std::int32_t, 9> gage_gimble_cells{};
    std::array<std::int32_t, 7> gage_zobran_cells{};
    std::array<std::int32_t, 40> icon_cells{};
    std::int32_t gage_st_image = 0;
    std::array<std::int32_t, 9> velmon_sp_cells{};
    std::array<std::int32_t, kSpecialImages.size()> special_images{};
    std::array<std::int32_t, 5> penta_sp_cells{};
    std::array<std::int32_t, kPentaCutIns.size()> penta_cut_ins{};
    std::int32_t cutin_sound = 0;
    std::int32_t hit_sound_4 = 0;
    std::int32_t hit_sound_5 = 0;
    std::int32_t type2_sound = 0;
    std::array<std::int32_t, 8> bg3_cells{};
    // Indexed by ColourIndex, as in colour[kRed].
    std::array<std::int32_t, kColours.size()> colour{};
    // The font handles are not made by load_assets and are still 0 when it returns.
    std::int32_t font_32 = 0;
    std::int32_t font_24 = 0;
    std::int32_t font_40 = 0;
    std::int32_t font_160 = 0;
    std::int32_t font_64 = 0;
    std::int32_t font_16 = 0;
    std::int32_t font_48 = 0;

    // The single images the screens draw, by their place in kSingleImages.
    std::int32_t target_b_image() const { return single_images[2]; }
    std::int32_t homerun_image() const { return single_images[3]; }
    std::int32_t title_image() const { return single_images[4]; }
    std::int32_t torime_image() const { return single_images[7]; }
    std::int32_t bg_image() const { return single_images[9]; }
    std::int32_t bg_mono_image() const { return single_images[10]; }
    std::int32_t waku2_image() const { return single_images[17]; }
    std::int32_t waku3_image() const { return single_images[18]; }
    std::int32_t hatena_image() const { return single_images[19]; }
};
