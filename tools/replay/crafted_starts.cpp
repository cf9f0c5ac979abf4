/*
 * Holds a table of altered replay starts and records the real derbies they are applied to. A
 * caller takes a case from the table, has record_derby_against play a scripted derby against that
 * case's opponent on a scratch platform, then hands both to crafted, which alters a copy. Starts
 * marked as refused stand beside starts marked as playable, and some pairs sit on either side of
 * one limit.
 */
#include "replay/crafted_starts.h"

#include <cmath>
#include <limits>
#include <memory>

#include "game.h"
#include "platform/test/test_platform.h"
#include "play/pitcher_tricks.h"
#include "playtest/scratch_folder.h"
#include "shell/main_loop.h"

namespace {

constexpr int kTrickster = 6;  // the opponent whose pitcher shows a side on every ball
constexpr int kWobbler = 7;    // the opponent whose every pitch wobbles
constexpr int kTileCentre = 45;
// Enough for three pitches, the first swung at.
constexpr int kFramesPlayed = 900;
constexpr int kSwingEvery = 70;
constexpr std::uint32_t kSeed = 7;
// Fits in 32 bits, but four times it does not: 4 * 536870912 is 2147483648, one more than kIntMax.
constexpr std::int32_t kHuge = 1 << 29;
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A ball the start leaves in flight is moved and drawn on the derby's first pitching frame,
// before a pitch of the derby's own sets the trick it shows.
void ball_in_flight(DerbyStart& s) {
    s.ball.active = 1;
    s.ball.hit = 0;
    s.ball.y = 100;
    s.ball.vy = 5;
}

// The changes are std::function objects, so the table is built at run time during static
// initialisation; code that runs before that in another file's initialisers must not read it.
const CraftedStart kCases[] = {
    {"side_far_past_the_sheet", kTrickster, true,
     [](DerbyStart& s) {
         ball_in_flight(s);
         s.pitch.fake_side = kHuge;
     }},
    {"side_one_past_the_trick_cells", kTrickster, true,
     [](DerbyStart& s) {
         ball_in_flight(s);
         // The first value past the limit; ball_in_flight_the_last_side uses kLastFakeSide itself
         // and is marked as playable, so the two must move together.
         s.pitch.fake_side = kLastFakeSide + 1;
     }},
    {"side_below_the_first", kTrickster, true, [](DerbyStart& s) { s.pitch.fake_side = -1; }},
    {"wobble_rate_at_the_top", kWobbler, true,
     [](DerbyStart& s) {
         ball_in_flight(s);
         s.pitch.wobble_rate = kIntMax;
     }},
    {"wobble_rate_dividing_by_nothing", kWobbler, true,
     [](DerbyStart& s) {
         ball_in_flight(s);
         s.pitch.wobble_rate = -2;
     }},
    {"ghost_far_off", kTrickster, true, [](DerbyStart& s) { s.pitch.ghost_offset = kIntMin; }},
    {"pitch_list_past_the_table", kTrickster, true,
     [](DerbyStart& s) { s.pitch.pitch_list[8] = 1000; }},
    {"key_held_a_negative_count", kTrickster, true,
     [](DerbyStart& s) { s.input.key_frames[30] = -1; }},
    {"pad_button_held_a_negative_count", kTrickster, true,
     [](DerbyStart& s) { s.input.pad2_frames[0] = kIntMin; }},
    {"ball_at_no_place", kTrickster, true,
     [](DerbyStart& s) {
         ball_in_flight(s);
         s.ball.x = kNaN;
     }},
    {"ball_flying_off_forever", kTrickster, true,
     [](DerbyStart& s) {
         ball_in_flight(s);
         s.ball.vy = kInfinity;
     }},
    {"decoy_beyond_any_field", kTrickster, true,
     [](DerbyStart& s) { s.pitch.decoys[1].z = -1e300; }},
    {"aim_beyond_any_screen", kTrickster, true, [](DerbyStart& s) { s.swing.aim_y = 1e12; }},
    {"everything_at_once", kWobbler, true,
     [](DerbyStart& s) {
         ball_in_flight(s);
         s.pitch.fake_side = kHuge;
         s.pitch.wobble_rate = kIntMax;
         s.pitch.wobble_phase = kNaN;
         // Full counts alone do not get a start refused, as
         // keys_and_pads_at_the_top_of_their_counts shows; the refusal here rests on the other
         // fields.
         s.input.key_frames.fill(kIntMax);
         s.input.pad1_frames.fill(kIntMax);
     }},
    {"as_recorded", kTrickster, false, [](DerbyStart&) {}},
    {"ball_in_flight_the_last_side", kTrickster, false,
     [](DerbyStart& s) {
         ball_in_flight(s);
         s.pitch.fake_side = kLastFakeSide;
     }},
    {"ball_in_flight_the_slowest_wobble", kWobbler, false,
     [](DerbyStart& s) {
         ball_in_flight(s);
         s.pitch.wobble_rate = kLastWobbleRate;
     }},
    {"keys_and_pads_at_the_top_of_their_counts", kWobbler, false,
     [](DerbyStart& s) {
         s.input.key_frames.fill(kIntMax);
         s.input.pad1_frames.fill(kIntMax);
         s.input.pad2_frames.fill(kIntMax);
     }},
};

bool frame(Game& g, TestPlatform& platform, int x, int y, int buttons) {
    platform.set_mouse(x, y, buttons);
    return run_frame(g);
}

}  // namespace

// The span points into the static table, so it stays valid until the program ends.
std::span<const CraftedStart> crafted_starts() {
    return kCases;
}

// `opponent` indexes the norma table unchecked, so it must lie from 0 to kOpponents - 1. The
// platform is declared before the game and so outlives it, as the game keeps a pointer to it.
std::optional<ReplayFile> record_derby_against(int opponent,
                                               const std::filesystem::path& game_dir) {
    ScratchFolder folder(game_dir, {0, 0, 0});
    TestPlatform platform(folder.path());
    auto game = std::make_unique<Game>();
    Game& g = *game;
    g.platform = &platform;
    platform.seed(kSeed);
    frame(g, platform, 0, 0, 0);
    g.progress.unlocked.fill(1);
    // One past the last index, to agree with the unlocked list just filled.
    g.first_locked_opponent = kOpponents;
    frame(g, platform, 300, 280, kMouseLeft);
    // Releases the button, so that the click on the opponent's tile is a new press and not the old
    // one still held.
    frame(g, platform, 300, 280, 0);
    const NormaRecord& row = g.tables.norma[static_cast<std::size_t>(opponent)];
    frame(g, platform, row.select_x + kTileCentre, row.select_y + kTileCentre, kMouseLeft);
    for (int i = 0; i < kFramesPlayed; ++i) {
        // The cursor sweeps x from 280 to 339 and y from 320 down to 281. At i = 0 the button is
        // still down from the tile click, so new presses come at 70, 140 and so on up to 840; at
        // 70 the cursor is at 290, 290.
        frame(g, platform, 280 + i % 60, 320 - i % 40, i % kSwingEvery == 0 ? kMouseLeft : 0);
    }
    platform.input().keys_down = {kKeyEscape};
    run_frame(g);
    // More than one replay gives nothing too, since it would be unclear which one is the derby
    // just played.
    if (platform.kept_replays.size() != 1) {
        return std::nullopt;
    }
    std::string error;
    // A replay that cannot be read back also comes out as nothing; the reader's message is dropped
    // here.
    return read_replay_file(platform.kept_replays[0].bytes, error);
}

// Works on a copy, so one recording can serve several cases. Only the start is handed to the
// change; the recorded frames stay as they were.
ReplayFile crafted(const ReplayFile& recorded, const CraftedStart& c) {
    ReplayFile replay = recorded;
    c.change(replay.start);
    return replay;
}
