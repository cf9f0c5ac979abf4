#include "play/pitch_release.h"

#include <array>
#include <cmath>

#include "game_random.h"
#include "play/pitch_flight.h"
#include "play/pitcher_tricks.h"

namespace {

constexpr double kSpeedScale = 0.05;
constexpr int kVanisherReleaseSpread = 400;
constexpr int kVanisherReleaseHalf = 200;
constexpr int kVanisherFastBonus = 100;
constexpr int kAcceleratorCycle = 3;
constexpr int kAcceleratorStep = 4;

// The triple pitch: where the two decoys start beside the real ball, by the first draw. The real
// ball ends up in the middle one time in four, on the left one in four, on the right one in two.
constexpr int kTripleLayouts = 3;
constexpr std::array<std::array<int, 2>, kTripleLayouts + 1> kDecoyOffsets = {{
    {-30, -60},
    {-30, 30},
    {30, 60},
    {-30, -60},
}};
constexpr int kTripleBreaks = 5;
// Each ball of the triple breaks like one of these rows: the straight pitch, or 83 and 85 to 88.
constexpr int kTripleStraightDraw = 1;
constexpr int kTripleRowBase = 83;

const BreakingBallRecord& row(const Game& g, int pitch_type) {
    return g.tables.breaking_balls[static_cast<std::size_t>(pitch_type)];
}

// Sends the ball from its release point toward the aim, `speed` being the pitch's own speed
// before the scale.
void launch_toward_aim(Game& g, int speed, double theta, const BreakingBallRecord& b) {
    g.ball.vx = std::sin(theta) * speed * kSpeedScale;
    g.ball.vy = std::cos(theta) * speed * kSpeedScale;
    g.ball.vz = 0;
    g.ball.drift = 0;
    g.ball.pitch_power = b.pitch_power;
    g.ball.active = 1;
}

int triple_row(int draw) {
    return draw == kTripleStraightDraw ? kPitchStraight : draw + kTripleRowBase;
}

void release_triple(Game& g) {
    PitchState& p = g.pitch;
    int layout = random_int(g.random, *g.platform, kTripleLayouts);
    for (std::int32_t& type : p.triple_types) {
        type = triple_row(random_int(g.random, *g.platform, kTripleBreaks));
    }
    g.ball.x = p.release_x;
    g.ball.y = p.release_y;
    p.plate_x = p.aim_x;
    g.ball.z = p.release_z;
    const BreakingBallRecord& straight = row(g, kPitchStraight);
    launch_toward_aim(g, p.speed - straight.speed_drop, aim_angle(g, p.release_x), straight);

    const std::array<int, 2>& offsets = kDecoyOffsets[static_cast<std::size_t>(layout)];
    for (std::size_t k = 0; k < p.decoys.size(); ++k) {
        DecoyBall& decoy = p.decoys[k];
        decoy.x = p.release_x + offsets[k];
        decoy.y = p.release_y;
        decoy.z = p.release_z;
        decoy.vx = g.ball.vx;
        decoy.vy = g.ball.vy;
        decoy.vz = 0;
    }
}

}  // namespace

void release(Game& g) {
    PitchState& p = g.pitch;
    if (p.pitch_type == kPitchTriple) {
        release_triple(g);
        return;
    }
    int speed = p.speed;
    g.ball.x = p.release_x;
    p.plate_x = p.aim_x;
    g.ball.y = p.release_y;
    g.ball.z = p.release_z;
    if (p.pitcher == kPitcherVanisher) {
        g.ball.x = random_int(g.random, *g.platform, kVanisherReleaseSpread) - kVanisherReleaseHalf;
        if (p.pitch_type == kPitchFast) {
            speed += kVanisherFastBonus;
        }
    }
    if (p.pitcher == kPitcherAccelerator) {
        int h = g.derby.home_runs;
        speed += (h % kAcceleratorCycle == 0 ? -kAcceleratorStep : kAcceleratorStep) * h;
    }
    if (p.pitcher == kPitcherGhost) {
        p.ghost_offset =
            (random_int(g.random, *g.platform, kLastGhostChoice) - kGhostCentre) * kGhostStep;
    }
    if (p.pitcher == kPitcherTrickster || p.pitcher == kPitcherMimic) {
        p.fake_side = random_int(g.random, *g.platform, kLastFakeSide);
    }
    if (p.pitcher == kPitcherWobbler || p.pitcher == kPitcherMimic) {
        p.wobble_rate = random_int(g.random, *g.platform, kLastWobbleRate);
    }
    const BreakingBallRecord& b = row(g, p.pitch_type);
    launch_toward_aim(g, speed - b.speed_drop, aim_angle(g, std::trunc(g.ball.x)), b);
}
