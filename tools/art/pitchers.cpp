#include <algorithm>
#include <array>

#include "art/families.h"
#include "art/figure.h"
#include "art/palette.h"
#include "art/writer.h"

namespace {

using palette::kCream;
using palette::kSkinDeep;
using palette::kSkinLight;
using palette::kSkinTan;
using palette::kSkinWarm;
using palette::kWhite;

constexpr int kMaxThresholds = kPitcherCellsMax - 1;

// One opponent's sheet: how the pitcher looks, and the frames after which each cell of the
// wind-up is shown (the pitcher's motion thresholds; the throw comes right after frame 80).
struct PitcherArt {
    Look look;
    bool lefty;
    int shift;  // the triplets stand apart, so their sheets drawn over one another show three
    std::array<int, kMaxThresholds> thresholds;
};

Look look(double height, double width, double belly, Colour skin, Colour hair, Colour cap,
          Colour shirt, Colour trim, Colour pants, Colour socks, Headwear headwear, Hair hair_style,
          unsigned traits) {
    return Look{height, width, belly, skin,     hair,       cap,   shirt,
                trim,   pants, socks, headwear, hair_style, traits};
}

const Colour kBlack = rgb(36, 32, 40);
const Colour kBrown = rgb(110, 64, 34);
const Colour kGrey = rgb(168, 168, 176);
const Colour kBlond = rgb(238, 204, 104);
const Colour kRed = rgb(206, 44, 44);
const Colour kNavy = rgb(44, 56, 120);
const Colour kGold = rgb(232, 184, 40);
const Colour kTeal = rgb(30, 150, 150);
const Colour kOrange = rgb(236, 124, 30);
const Colour kPurple = rgb(138, 62, 182);

// The triplets share a face and a build; only their colours and their places differ.
Look triplet(Colour colour) {
    return look(1.0, 1.0, 0.0, kSkinWarm, kBlack, colour, kWhite, colour, kWhite, colour,
                Headwear::cap, Hair::spiky, kStripes);
}

const std::array<PitcherArt, kPitcherSets> kPitchers = {{
    // 0 TORVA: the rookie, a kid in a cap too big for him.
    {look(0.95, 0.95, 0.0, kSkinLight, kBrown, rgb(40, 150, 70), kCream, rgb(40, 150, 70), kCream,
          rgb(40, 150, 70), Headwear::cap, Hair::short_cut, kBigEars),
     false,
     0,
     {20, 40, 60, 80, 100}},
    // 1 BASKO: a lanky left-hander.
    {look(1.05, 0.85, 0.0, kSkinWarm, kBlack, kRed, rgb(204, 206, 214), kRed, rgb(204, 206, 214),
          kRed, Headwear::cap, Hair::long_hair, kPlain),
     true,
     0,
     {10, 30, 40, 50, 60, 75, 80, 100}},
    // 2 FELDA: the old curveballer with the walrus moustache.
    {look(0.95, 1.1, 0.4, kSkinTan, kGrey, kNavy, kWhite, kNavy, kWhite, kNavy, Headwear::cap,
          Hair::short_cut, kMoustache),
     false,
     0,
     {15, 25, 65, 80, 160}},
    // 3 GRANE: the night owl, hooded, with yellow goggles: the lights go down when he throws.
    {look(1.0, 0.95, 0.0, kSkinLight, kBlack, rgb(62, 44, 96), rgb(62, 44, 96), rgb(250, 212, 60),
          rgb(70, 70, 84), rgb(62, 44, 96), Headwear::hood, Hair::short_cut, kGoggles),
     false,
     0,
     {30, 45, 60, 70, 80, 90, 120}},
    // 4 OMBRI: stocky and bearded.
    {look(0.95, 1.3, 0.7, kSkinWarm, kBrown, rgb(170, 90, 40), kCream, rgb(170, 90, 40), kCream,
          rgb(170, 90, 40), Headwear::cap, Hair::short_cut, kBeard),
     false,
     0,
     {30, 45, 60, 70, 80, 90, 120}},
    // 5 DERKO: the eldest triplet, teal: three balls leave his hand.
    {triplet(kTeal), false, 0, {30, 45, 60, 70, 80, 90, 120}},
    // 6 SOLPA: the second triplet, orange.
    {triplet(kOrange), false, 6, {30, 45, 55, 65, 75, 80, 120}},
    // 7 WENDO: the third triplet, purple.
    {triplet(kPurple), false, -6, {30, 45, 55, 65, 75, 85, 120}},
    // 8 MARVO: the jester, half red and half blue: the ball's colour tells its side.
    {look(1.0, 0.82, 0.0, kSkinLight, kBlack, kRed, kRed, rgb(50, 90, 210), kRed, kWhite,
          Headwear::cap, Hair::short_cut, kSplit),
     false,
     0,
     {20, 30, 40, 50, 60, 75, 80, 120}},
    // 9 POLTE: heavy, bald, a great moustache and a headband.
    {look(0.95, 1.35, 1.0, kSkinTan, kBlack, kWhite, rgb(232, 212, 120), kBrown, kCream, kBrown,
          Headwear::headband, Hair::bald, kMoustache),
     false,
     0,
     {30, 45, 55, 65, 75, 80, 120}},
    // 10 QUASTE: the professor in round glasses, who mixes five pitches.
    {look(1.0, 0.95, 0.2, kSkinLight, kWhite, rgb(120, 30, 52), kWhite, rgb(120, 30, 52), kWhite,
          rgb(120, 30, 52), Headwear::cap, Hair::curly, kGlasses),
     false,
     0,
     {25, 40, 60, 65, 75, 80, 120}},
    // 11 BRUNDA: wild curls and a streaming scarf: her ball wobbles.
    {look(1.0, 0.9, 0.0, kSkinLight, kOrange, kWhite, rgb(150, 212, 120), rgb(246, 222, 60), kWhite,
          rgb(60, 150, 70), Headwear::bare, Hair::curly, kScarf),
     false,
     0,
     {30, 45, 60, 70, 80, 105, 115, 130, 140}},
    // 12 TESSLO: the ninja; the ball vanishes mid-flight.
    {look(1.0, 0.9, 0.0, kSkinWarm, kBlack, rgb(48, 48, 60), rgb(56, 56, 70), rgb(200, 40, 40),
          rgb(56, 56, 70), rgb(48, 48, 60), Headwear::headband, Hair::spiky, kMask),
     false,
     0,
     {30, 40, 45, 50, 60, 70, 80, 105, 120}},
    // 13 GIMBLE: small and wiry, all ears.
    {look(0.95, 0.8, 0.0, kSkinLight, kBlond, kWhite, rgb(100, 170, 230), kWhite, kWhite,
          rgb(100, 170, 230), Headwear::bare, Hair::spiky, kBigEars),
     false,
     0,
     {5, 35, 40, 60, 70, 75, 80, 120}},
    // 14 HALVEN: the ace, crowned and caped, who has every trick of the others.
    {look(1.05, 1.05, 0.0, kSkinWarm, kBlond, kGold, kWhite, rgb(176, 24, 48), kWhite, kGold,
          Headwear::crown, Hair::long_hair, kCape),
     false,
     0,
     {30, 40, 50, 60, 70, 80, 120}},
    // 15 DRUMEL: big shoulders, long black hair, red headband.
    {look(1.0, 1.2, 0.3, kSkinDeep, kBlack, kRed, rgb(230, 226, 200), kRed, rgb(230, 226, 200),
          kRed, Headwear::headband, Hair::long_hair, kPlain),
     false,
     0,
     {30, 45, 50, 60, 70, 80, 90, 115, 130}},
    // 16 ZOBRAN: the rocket, flames and flying goggles: his ball speeds up late.
    {look(1.0, 0.85, 0.0, kSkinLight, kBrown, kRed, rgb(44, 44, 56), rgb(120, 220, 255),
          rgb(44, 44, 56), kRed, Headwear::cap, Hair::short_cut, kFlames | kGoggles),
     false,
     0,
     {5, 20, 35, 40, 55, 60, 65, 70, 75, 80, 95, 110, 130}},
    // 17 FIRRO: fiery red spikes.
    {look(1.0, 1.0, 0.0, kSkinLight, rgb(230, 70, 30), kWhite, kWhite, kRed, kWhite, kRed,
          Headwear::bare, Hair::spiky, kPlain),
     false,
     0,
     {2, 12, 25, 35, 40, 48, 56, 63, 71, 80, 90, 110, 130}},
    // 18 OSKET: the fireballer, all muscle, who throws nothing but heat.
    {look(1.0, 1.4, 0.0, kSkinTan, kBlack, rgb(220, 40, 40), rgb(240, 240, 240), kRed,
          rgb(90, 90, 100), kRed, Headwear::headband, Hair::spiky, kBareArms),
     false,
     0,
     {2, 12, 25, 35, 40, 48, 56, 63, 69, 73, 80, 100, 110, 130}},
    // 19 BLINDA: a blonde braid under a pink cap.
    {look(0.97, 0.9, 0.0, kSkinLight, kBlond, rgb(222, 90, 150), kWhite, rgb(222, 90, 150), kWhite,
          rgb(222, 90, 150), Headwear::cap, Hair::braid, kPlain),
     false,
     0,
     {30, 45, 50, 60, 70, 78, 85, 115, 130}},
    // 20 PERGO: the ghost; what you see of his ball is not where it is.
    {look(1.0, 0.9, 0.0, rgb(206, 232, 244), rgb(240, 240, 255), kWhite, rgb(178, 160, 222),
          rgb(120, 100, 180), rgb(178, 160, 222), rgb(178, 160, 222), Headwear::bare, Hair::wisps,
          kGhost),
     false,
     0,
     {20, 35, 42, 52, 62, 72, 78, 82, 110, 120, 130}},
    // 21 DASKO: the cool one in dark glasses.
    {look(1.0, 1.0, 0.0, kSkinDeep, kBlack, kBlack, rgb(242, 204, 44), kBlack, kWhite, kBlack,
          Headwear::cap, Hair::short_cut, kShades),
     false,
     0,
     {40, 50, 60, 70, 80, 90, 110, 120, 130}},
    // 22 WIMBLE: the old man with the white beard.
    {look(0.95, 1.0, 0.3, kSkinLight, kWhite, rgb(36, 100, 60), rgb(226, 214, 180),
          rgb(36, 100, 60), rgb(226, 214, 180), rgb(36, 100, 60), Headwear::cap, Hair::short_cut,
          kBeard),
     false,
     0,
     {30, 40, 50, 60, 70, 80, 115, 125, 140}},
    // 23 KORVEN: raven hair to the shoulders, midnight blue; a left-hander.
    {look(1.0, 0.95, 0.0, kSkinLight, kBlack, rgb(30, 40, 90), rgb(40, 54, 120), kWhite,
          rgb(40, 54, 120), kWhite, Headwear::bare, Hair::long_hair, kPlain),
     true,
     0,
     {30, 40, 50, 60, 70, 80, 115, 125, 140}},
    // 24 FALTRO: the magician in a top hat.
    {look(1.0, 0.85, 0.0, kSkinWarm, kBlack, rgb(40, 34, 50), rgb(96, 50, 130), kWhite,
          rgb(40, 34, 50), kWhite, Headwear::top_hat, Hair::short_cut, kMoustache),
     false,
     0,
     {2, 12, 25, 35, 40, 48, 56, 63, 69, 74, 78, 82, 120}},
    // 25 GOSKA: big, strong, red pigtails.
    {look(1.0, 1.15, 0.2, kSkinWarm, rgb(200, 60, 30), kOrange, kWhite, kOrange, kWhite, kOrange,
          Headwear::cap, Hair::pigtails, kPlain),
     false,
     0,
     {2, 15, 30, 40, 50, 55, 60, 70, 80, 100, 110, 120, 130}},
}};

constexpr int kLastFrame = 240;

// The pitch frame a cell is drawn at: the moment it first shows, nudged a few frames in so
// the throwing cell already has the arm coming through.
double cell_frame(const PitcherArt& art, int cell, int thresholds) {
    if (cell == 0) {
        return 0;
    }
    if (cell > thresholds) {
        return kLastFrame;
    }
    int start = art.thresholds[static_cast<std::size_t>(cell - 1)];
    int end = cell < thresholds ? art.thresholds[static_cast<std::size_t>(cell)] : kLastFrame;
    return start + std::min(6.0, (end - start) / 2.0);
}

Canvas draw_cell(const PitcherArt& art, const SheetLayout& layout, double frame) {
    Canvas cell = make_canvas(layout.cell_w, layout.cell_h);
    double scale = (layout.cell_h - 12) / 58.0;
    double feet = layout.cell_h - 4;
    draw_pitcher_figure(cell, art.look, windup_pose(frame), layout.cell_w / 2.0 + art.shift, feet,
                        scale);
    return art.lefty ? mirrored(cell) : cell;
}

}  // namespace

void draw_pitchers(ArtOutput& out) {
    for (std::size_t set = 0; set < kPitcherSheets.size(); ++set) {
        const SheetLayout& layout = kPitcherSheets[set];
        const PitcherArt& art = kPitchers[set];
        int thresholds = static_cast<int>(std::count_if(
            art.thresholds.begin(), art.thresholds.end(), [](int t) { return t > 0; }));
        // A sheet may hold a spare cell past the wind-up (BASKO's does); it gets the last pose.
        if (thresholds + 1 > layout.cells) {
            out.errors.push_back(std::string(layout.path) + ": the wind-up needs " +
                                 std::to_string(thresholds + 1) + " cells, the sheet has " +
                                 std::to_string(layout.cells));
        }
        std::vector<Canvas> cells;
        for (int k = 0; k < layout.cells; ++k) {
            cells.push_back(draw_cell(art, layout, cell_frame(art, k, thresholds)));
        }
        write_sheet(out, layout, cells);
    }
}
