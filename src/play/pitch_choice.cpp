/*
 * Decides which pitch type is thrown next. Each pitcher number has a row in a table that holds
 * either one fixed pick or a list of bands matched against a random draw; the pick is then a type
 * as it stands or an index into the pitcher's pitch_list. set_up_pitcher must have filled pitcher
 * and pitch_list before choose_pitch runs.
 */
#include <array>
#include <span>

#include "game_random.h"
#include "play/at_bat_setup.h"

namespace {

// What a chooser hands over: a fixed pitch type, or an entry of the pitcher's own pitch list.
struct PitchPick {
    bool from_list = false;
    int value = 0;
};

constexpr PitchPick type(int pitch_type) {
    return {false, pitch_type};
}
constexpr PitchPick list_entry(int entry) {
    return {true, entry};
}

// One band of a threshold chooser: taken when the draw is above `above`. The last band of every
// list takes what is left.
struct Band {
    int above = 0;
    PitchPick pick;
};

constexpr int kOtherwise = -1;
constexpr int kDrawRange = 100;

// Entry 4 is the third of the record's repertoire, since set_up_pitcher puts the two common
// pitches first.
constexpr std::array<Band, 2> kTwoBands = {{
    {80, type(0)},
    {kOtherwise, list_entry(4)},
}};

constexpr std::array<Band, 5> kFiveBands = {{
    {80, type(0)},
    {60, type(85)},
    {40, type(86)},
    {20, type(87)},
    {kOtherwise, type(88)},
}};

constexpr std::array<Band, 14> kFourteenBands = {{
    {98, type(0)},
    {92, type(90)},
    {82, type(92)},
    {72, type(91)},
    {62, type(1)},
    {52, type(69)},
    {42, type(11)},
    {34, type(6)},
    {26, type(35)},
    {16, type(85)},
    {12, type(86)},
    {8, type(87)},
    {4, type(88)},
    {kOtherwise, type(89)},
}};

// A chooser either always throws one pick, without a draw, or draws once and walks its bands.
struct Chooser {
    PitchPick always;
    std::span<const Band> bands;
};

constexpr Chooser throw_pick(PitchPick pick) {
    return {pick, {}};
}
constexpr Chooser draw_bands(std::span<const Band> bands) {
    return {{}, bands};
}

// Indexed by pitcher number, so the order of the rows matters. Entries 0 and 1 are types 0 and 1
// for every pitcher; entry 2 is the first that comes from the record.
constexpr std::array<Chooser, kOpponentPitcherRows> kChooserTable = {{
    /* 0 */ throw_pick(list_entry(1)),
    /* 1 */ throw_pick(list_entry(1)),
    /* 2 */ draw_bands(kTwoBands),
    /* 3 */ draw_bands(kFiveBands),
    /* 4 */ throw_pick(list_entry(1)),
    /* 5 */ throw_pick(list_entry(2)),
    /* 6 */ throw_pick(list_entry(1)),
    /* 7 */ throw_pick(list_entry(1)),
    /* 8 */ throw_pick(list_entry(1)),
    /* 9 */ throw_pick(list_entry(1)),
    /* 10 */ draw_bands(kFiveBands),
    /* 11 */ throw_pick(type(88)),
    /* 12 */ draw_bands(kFiveBands),
    /* 13 */ throw_pick(list_entry(1)),
    /* 14 */ draw_bands(kFourteenBands),
    /* 15 */ throw_pick(list_entry(1)),
    /* 16 */ throw_pick(list_entry(1)),
    /* 17 */ throw_pick(list_entry(1)),
    /* 18 */ throw_pick(list_entry(0)),
    /* 19 */ throw_pick(list_entry(1)),
    /* 20 */ throw_pick(list_entry(1)),
    /* 21 */ throw_pick(list_entry(1)),
    /* 22 */ throw_pick(list_entry(1)),
    /* 23 */ throw_pick(list_entry(1)),
    /* 24 */ throw_pick(list_entry(1)),
    /* 25 */ throw_pick(list_entry(1)),
    /* 26 */ throw_pick(list_entry(1)),
    /* 27 */ throw_pick(list_entry(1)),
    /* 28 */ throw_pick(list_entry(1)),
    /* 29 */ throw_pick(list_entry(1)),
}};

// Thresholds must fall strictly: band_for takes the first one the draw beats, so a later band with
// an equal or higher threshold would never be reached.
constexpr bool bands_well_formed(std::span<const Band> bands) {
    for (std::size_t i = 1; i < bands.size(); ++i) {
        if (bands[i].above >= bands[i - 1].above) {
            return false;
        }
    }
    return bands.back().above == kOtherwise;
}

static_assert(bands_well_formed(kTwoBands));
static_assert(bands_well_formed(kFiveBands));
static_assert(bands_well_formed(kFourteenBands));

// The last band's threshold is never compared, so every draw finds a band. In kFiveBands a draw of
// 80 does not beat 80, moves on, beats 60 and takes type 85.
const Band& band_for(std::span<const Band> bands, int r) {
    std::size_t i = 0;
    while (i + 1 < bands.size() && r <= bands[i].above) {
        ++i;
    }
    return bands[i];
}

}  // namespace

void choose_pitch(Game& g) {
    const Chooser& chooser = kChooserTable[static_cast<std::size_t>(g.pitch.pitcher)];
    PitchPick pick = chooser.always;
    // Rows without bands draw nothing, so they leave the random sequence where it was.
    if (!chooser.bands.empty()) {
        pick = band_for(chooser.bands, random_int(g.random, *g.platform, kDrawRange)).pick;
    }
    g.pitch.pitch_type =
        pick.from_list ? g.pitch.pitch_list[static_cast<std::size_t>(pick.value)] : pick.value;
}
