#include "play/at_bat_setup.h"

#include "game_random.h"

namespace {

constexpr int kAimSpread = 80;
constexpr int kAimHalfSpread = 40;

}  // namespace

void set_up_pitcher(Game& g, int pitcher) {
    const PitcherRecord& record = g.tables.pitchers[static_cast<std::size_t>(pitcher)];
    PitchState& p = g.pitch;
    p.release_x = record.release_x;
    p.release_y = record.release_y;
    p.height_ref = record.height_ref;
    p.speed = record.speed;
    p.ball_weight = record.weight;
    p.motion_cell = 0;
    p.frame = 0;
    p.active = 0;
    // The first two list entries are the two pitches every pitcher has, whatever its record.
    p.pitch_list[0] = 0;
    p.pitch_list[1] = 1;
    for (std::size_t i = 0; i < record.repertoire.size(); ++i) {
        p.pitch_list[i + 2] = record.repertoire[i];
    }
    p.pitcher = pitcher;
}

void set_up_batter(Game& g) {
    const BatterRecord& record = g.tables.batters[static_cast<std::size_t>(g.derby.batter)];
    SwingState& s = g.swing;
    s.bat_speed = record.bat_speed;
    s.reach = record.reach;
    s.zone_base = record.zone_base;
    s.side = record.side;
    s.lift = record.lift;
    s.cell = 0;
    s.swinging = 0;
    s.idle_frame = 0;
    s.batter = g.derby.batter;
}

void reset_pitch(Game& g) {
    g.pitch.motion_cell = 0;
    g.pitch.active = 0;
    g.ball.active = 0;
    g.ball.hit = 0;
    g.ball.bounced = 0;
    g.ball.outcome = kOutcomeNone;
    g.pitch.pitch_type = 0;
    g.pitch.aim_x = 0.0;
    g.pitch.release_z = kReleaseHeight;
    // A pitch hit while it stood still in the air would otherwise leave its count to freeze the
    // next ball.
    g.pitch.stop_frames = 0;
}

void pick_pitch_aim(Game& g) {
    g.pitch.aim_x = random_int(g.random, *g.platform, kAimSpread) - kAimHalfSpread;
    g.pitch.release_z = kReleaseHeight;
}
