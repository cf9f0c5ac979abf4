/*
 * Fixed tables of the image and sound paths loaded at boot, with cell counts and pixel sizes for
 * the sheets that are cut. load_assets walks them and writes the resulting handles into AssetSet,
 * whose arrays partly take their sizes from here and partly repeat the cell counts as literals.
 * Positions matter: single images and sounds are picked by fixed index, so an entry inserted in
 * the middle shifts what the later indices mean. The transparent colour and the palette are kept
 * here too.
 */
#pragma once

#include <array>

// Every picture and sound the game loads at boot, with the way each sheet is cut. The art
// generator draws to these sizes and the loader cuts by them, so both read this one table.
struct SheetLayout {
    const char* path;
    // Number of handles the loader asks for. In every entry below it equals across times down, and
    // the receiving array in AssetSet must have at least this many slots, because the loader
    // passes it as a bare pointer.
    int cells;
    // Cells in one row; down is the number of rows. The whole picture is across * cell_w by down *
    // cell_h pixels, so kRunnerSheet, 3 by 37 cells of 30 by 30, measures 90 by 1110.
    int across;
    int down;
    int cell_w;
    int cell_h;
};

// Sizes both kPitcherSheets and AssetSet::pitcher_cells. Raising it without adding a row still
// compiles and leaves a layout with a null path at the end, which load_assets would pass on.
inline constexpr int kPitcherSets = 26;
// Slots kept for each pitcher set, whatever its sheet holds. The largest sheet here has 15 cells;
// one with more than 20 needs this raised first.
inline constexpr int kPitcherCellsMax = 20;
inline constexpr int kBatterSets = 37;
// The same bound for batter sheets, of which the largest has 25 cells.
inline constexpr int kBatterCellsMax = 50;

// AssetSet's accessors use positions in this list: 2 is target_b.bmp, 9 is BG.bmp and 19 is
// HATENA.bmp. A new picture belongs at the end, with the size in the type raised to match.
inline constexpr std::array<const char*, 20> kSingleImages = {
    "image/GAZOU/WAKU.bmp",      "image/GAZOU/target.bmp",    "image/GAZOU/target_b.bmp",
    "image/GAZOU/homurun.bmp",   "image/GAZOU/TITLE.bmp",     "image/GAZOU/base.bmp",
    "image/GAZOU/SHUBIHANI.bmp", "image/GAZOU/TORIME.png",    "image/GAZOU/SCORE.png",
    "image/GAZOU/BG.bmp",        "image/GAZOU/BGmono.bmp",    "image/GAZOU/NAME_BK.bmp",
    "image/GAZOU/NAME_SEL1.bmp", "image/GAZOU/NAME_SEL2.bmp", "image/GAZOU/WAKU1.bmp",
    "image/GAZOU/WINDOW1.bmp",   "image/GAZOU/WINDOW2.bmp",   "image/GAZOU/WAKU2.bmp",
    "image/GAZOU/WAKU3.bmp",     "image/GAZOU/HATENA.bmp",
};

inline constexpr SheetLayout kCountSheet = {"image/GAZOU/count.bmp", 6, 6, 1, 16, 16};

// Row i fills pitcher_cells[i], so the order of the rows is the numbering of the sets. The
// direction of cutting differs by row: the first sheet is one column of 6 cells, the second one
// row of 10.
inline constexpr std::array<SheetLayout, kPitcherSets> kPitcherSheets = {{
    {"image/P_GAZOU/TORVA_P.bmp", 6, 1, 6, 50, 50},
    {"image/P_GAZOU/BASKO_P.bmp", 10, 10, 1, 50, 70},
    {"image/P_GAZOU/FELDA_P.bmp", 6, 6, 1, 50, 60},
    {"image/P_GAZOU/GRANE_P.bmp", 8, 8, 1, 50, 70},
    {"image/P_GAZOU/OMBRI_P.bmp", 8, 8, 1, 50, 70},
    {"image/P_GAZOU/DERKO_P.bmp", 8, 8, 1, 50, 70},
    {"image/P_GAZOU/SOLPA_P.bmp", 8, 8, 1, 50, 70},
    {"image/P_GAZOU/WENDO_P.bmp", 8, 8, 1, 50, 70},
    {"image/P_GAZOU/MARVO_P.bmp", 9, 9, 1, 40, 70},
    {"image/P_GAZOU/POLTE_P.bmp", 8, 8, 1, 50, 70},
    {"image/P_GAZOU/QUASTE_P.bmp", 8, 8, 1, 50, 70},
    {"image/P_GAZOU/BRUNDA_P.bmp", 10, 10, 1, 50, 70},
    {"image/P_GAZOU/TESSLO_P.bmp", 10, 10, 1, 50, 70},
    {"image/P_GAZOU/GIMBLE_P.bmp", 9, 9, 1, 40, 60},
    {"image/P_GAZOU/HALVEN_P.bmp", 8, 8, 1, 50, 70},
    {"image/P_GAZOU/DRUMEL_P.bmp", 10, 10, 1, 50, 70},
    {"image/P_GAZOU/ZOBRAN_P.bmp", 14, 14, 1, 40, 75},
    {"image/P_GAZOU/FIRRO_P.bmp", 14, 14, 1, 50, 70},
    {"image/P_GAZOU/OSKET_P.bmp", 15, 15, 1, 50, 70},
    {"image/P_GAZOU/BLINDA_P.bmp", 10, 10, 1, 50, 70},
    {"image/P_GAZOU/PERGO_P.bmp", 12, 12, 1, 50, 70},
    {"image/P_GAZOU/DASKO_P.bmp", 10, 10, 1, 50, 70},
    {"image/P_GAZOU/WIMBLE_P.bmp", 10, 10, 1, 50, 70},
    {"image/P_GAZOU/KORVEN_P.bmp", 10, 10, 1, 50, 70},
    {"image/P_GAZOU/FALTRO_P.bmp", 14, 14, 1, 40, 75},
    {"image/P_GAZOU/GOSKA_P.bmp", 14, 14, 1, 50, 70},
}};

inline constexpr SheetLayout kBallSheet = {"image/GAZOU/ball.bmp", 4, 1, 4, 20, 20};

// Row i fills batter_cells[i]. The sheets are single columns except the second, which is one row
// of 7.
inline constexpr std::array<SheetLayout, kBatterSets> kBatterSheets = {{
    {"image/B_GAZOU/NUBERT_B.bmp", 5, 1, 5, 70, 50},
    {"image/B_GAZOU/TAVOLE_B.bmp", 7, 7, 1, 60, 50},
    {"image/B_GAZOU/KERBIN1_B.bmp", 7, 1, 7, 60, 50},
    {"image/B_GAZOU/KERBIN2_B.bmp", 7, 1, 7, 60, 50},
    {"image/B_GAZOU/PRASTE_B.bmp", 7, 1, 7, 70, 50},
    {"image/B_GAZOU/OBRIK_B.bmp", 7, 1, 7, 60, 50},
    {"image/B_GAZOU/DUSTAL_B.bmp", 11, 1, 11, 60, 50},
    {"image/B_GAZOU/VELMON1_B.bmp", 8, 1, 8, 60, 50},
    {"image/B_GAZOU/VELMON2_B.bmp", 8, 1, 8, 60, 50},
    {"image/B_GAZOU/VESPO_B.bmp", 8, 1, 8, 70, 50},
    {"image/B_GAZOU/TRISKA_B.bmp", 8, 1, 8, 60, 50},
    {"image/B_GAZOU/BOLDRY_B.bmp", 8, 1, 8, 60, 50},
    {"image/B_GAZOU/GASPEL_B.bmp", 9, 1, 9, 60, 50},
    {"image/B_GAZOU/NOFTA_B.bmp", 9, 1, 9, 60, 50},
    {"image/B_GAZOU/HORNBLE_B.bmp", 8, 1, 8, 60, 50},
    {"image/B_GAZOU/PENTRI_B.bmp", 9, 1, 9, 70, 50},
    {"image/B_GAZOU/GROBA_B.bmp", 10, 1, 10, 70, 50},
    {"image/B_GAZOU/MARVO_B.bmp", 10, 1, 10, 60, 50},
    {"image/B_GAZOU/SILVAN_B.bmp", 10, 1, 10, 70, 50},
    {"image/B_GAZOU/TROMBE_B.bmp", 8, 1, 8, 60, 50},
    {"image/B_GAZOU/VASKEL_B.bmp", 9, 1, 9, 60, 50},
    {"image/B_GAZOU/BREDDO_B.bmp", 10, 1, 10, 80, 50},
    {"image/B_GAZOU/ZERNA_B.bmp", 9, 1, 9, 70, 50},
    {"image/B_GAZOU/PILKO_B.bmp", 10, 1, 10, 70, 50},
    {"image/B_GAZOU/ROSKA_B.bmp", 11, 1, 11, 70, 50},
    {"image/B_GAZOU/TULMEN_B.bmp", 9, 1, 9, 70, 60},
    {"image/B_GAZOU/FOBRIN_B.bmp", 9, 1, 9, 60, 50},
    {"image/B_GAZOU/GLESTA_B.bmp", 9, 1, 9, 70, 50},
    {"image/B_GAZOU/DONBAR_B.bmp", 10, 1, 10, 70, 50},
    {"image/B_GAZOU/PESKA_B.bmp", 11, 1, 11, 70, 50},
    {"image/B_GAZOU/KAMFEL_B.bmp", 12, 1, 12, 70, 50},
    {"image/B_GAZOU/DORVIK_B.bmp", 10, 1, 10, 70, 50},
    {"image/B_GAZOU/SPEDRO_B.bmp", 11, 1, 11, 70, 50},
    {"image/B_GAZOU/ZOBRAN_B.bmp", 12, 1, 12, 70, 50},
    {"image/B_GAZOU/MALGRU_B.bmp", 18, 1, 18, 80, 50},
    {"image/B_GAZOU/FISTRA_B.bmp", 10, 1, 10, 60, 50},
    {"image/B_GAZOU/NORBEL_B.bmp", 25, 1, 25, 60, 50},
}};

// Loaded into four arrays of their own: SHUBI.bmp three times, SHUBI_2.bmp second.
inline constexpr std::array<SheetLayout, 4> kShubiSheets = {{
    {"image/GAZOU/SHUBI.bmp", 40, 10, 4, 30, 30},
    {"image/GAZOU/SHUBI_2.bmp", 40, 10, 4, 30, 30},
    {"image/GAZOU/SHUBI.bmp", 40, 10, 4, 30, 30},
    {"image/GAZOU/SHUBI.bmp", 40, 10, 4, 30, 30},
}};
inline constexpr SheetLayout kRunnerSheet = {"image/GAZOU/RUNNER.bmp", 111, 3, 37, 30, 30};
inline constexpr SheetLayout kGageGimbleSheet = {"image/GAZOU/GAGE_GIMBLE.bmp", 9, 1, 9, 30, 30};
inline constexpr SheetLayout kGageZobranSheet = {"image/GAZOU/GAGE_ZOBRAN.bmp", 7, 1, 7, 30, 30};
inline constexpr SheetLayout kIconSheet = {"image/GAZOU/ICON.bmp", 40, 10, 4, 30, 30};
inline constexpr const char* kGageStImage = "image/GAZOU/GAGE_ST.bmp";
inline constexpr SheetLayout kVelmonSpSheet = {"image/SP_GAZOU/VELMON_SP.bmp", 9, 1, 9, 60, 40};
// VELDUS_SP3.bmp appears twice on purpose: each load gets its own handle.
inline constexpr std::array<const char*, 11> kSpecialImages = {
    "image/SP_GAZOU/VELMON_SP2.bmp",  "image/SP_GAZOU/VELDUS_SP1.bmp",
    "image/SP_GAZOU/VELDUS_SP2.bmp",  "image/SP_GAZOU/VELDUS_SP3.bmp",
    "image/SP_GAZOU/OBRIK_SP.bmp",    "image/SP_GAZOU/VELDUS_SP3.bmp",
    "image/SP_GAZOU/BOLTRIS_SP0.bmp", "image/SP_GAZOU/BOLTRIS_SP1.bmp",
    "image/SP_GAZOU/BOLTRIS_SP2.bmp", "image/SP_GAZOU/BOLTRIS_SP3.bmp",
    "image/SP_GAZOU/BOLTRIS_SP4.bmp",
};
inline constexpr SheetLayout kPentaSpSheet = {"image/SP_GAZOU/PENTA_SP.bmp", 5, 1, 5, 60, 40};
inline constexpr std::array<const char*, 2> kPentaCutIns = {
    "image/SP_GAZOU/PENTA_CATIN.bmp",
    "image/SP_GAZOU/PENTA_CATIN2.bmp",
};
// Loaded by position into named handles, from cutin_sound at 0 to type2_sound at 3, so reordering
// the list swaps sounds without a compile error.
inline constexpr std::array<const char*, 4> kSounds = {
    "sound/cutin.wav",
    "sound/hit4.wav",
    "sound/hit5.wav",
    "sound/type2.wav",
};
inline constexpr SheetLayout kFieldSheet = {"image/GAZOU/BG3.bmp", 8, 4, 2, 640, 480};

// load_assets hands this colour to the platform as the colour key before it loads the first
// picture, so that the key is in force for all of them.
inline constexpr int kTransparentR = 128;
inline constexpr int kTransparentG = 128;
inline constexpr int kTransparentB = 255;

struct Rgb {
    int r;
    int g;
    int b;
};

// The values are positions in kColours and so in AssetSet::colour, which is filled in the same
// order. A new colour needs a name here and a row there at the same index.
enum ColourIndex {
    kWhite = 0,
    kBlack = 1,
    kRed = 2,
    kGreen = 3,
    kBlue = 4,
    kYellow = 5,
    kCyan = 6,
    kMagenta = 7,
    kGrey = 8,
};

inline constexpr std::array<Rgb, 9> kColours = {{
    {255, 255, 255},
    {0, 0, 0},
    {255, 0, 0},
    {0, 255, 0},
    {0, 0, 255},
    {255, 255, 0},
    {0, 255, 255},
    {255, 0, 255},
    {128, 128, 128},
}};
