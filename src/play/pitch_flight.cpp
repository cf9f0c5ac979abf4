/*
 * Carries a pitch frame by frame from the hand past the plate. pitch_step counts the frame, bends
 * the ball's velocity and releases it; move_pitched_ball adds that velocity to the position and
 * then lays the wobble over it. The two share g.pitch and g.ball: stop_frames, counted in the
 * first, holds the ball still in the second, and drift moves the centre line the wobble swings
 * about.
 */
#include "play/pitch_flight.h"

#include <cmath>

#include "play/pitch_release.h"
#include "play/pitcher_motion.h"
#include "play/pitcher_tricks.h"

namespace {

constexpr int kStopFrames = 10;
constexpr double kLateBoostDepth = 250;
constexpr double kLateBoost = 0.5;
constexpr double kBounce = -0.8;
constexpr double kEndOfFlightDepth = 480;
constexpr double kWobbleAmplitude = 60;
constexpr double kWobbleStep = kPi / 4;
constexpr int kWobbleRateBase = 2;
constexpr double kAimDepth = 300;

bool is_stop_pitch(int pitch_type) {
    return pitch_type >= kPitchStopFirst && pitch_type <= kPitchStopLast;
}

const BreakingBallRecord& row(const Game& g, int pitch_type) {
    return g.tables.breaking_balls[static_cast<std::size_t>(pitch_type)];
}

// The three balls of the triple pitch all break away from positive x, whoever throws them.
void break_triple(Game& g) {
    int f = g.pitch.frame;
    const BreakingBallRecord& real = row(g, g.pitch.triple_types[0]);
    if (f > real.break_start) {
        g.ball.vx -= real.break_x;
        g.ball.drift -= real.break_x;
        g.ball.vz += real.break_y;
    }
    for (std::size_t k = 0; k < g.pitch.decoys.size(); ++k) {
        const BreakingBallRecord& decoy_row = row(g, g.pitch.triple_types[k + 1]);
        if (f > decoy_row.break_start) {
            g.pitch.decoys[k].vx -= decoy_row.break_x;
            g.pitch.decoys[k].vz += decoy_row.break_y;
        }
    }
}

// The break bends away from the pitcher's side as its record gives it, even for the pitcher
// whose actual release point is drawn at random.
void break_pitch(Game& g, const BreakingBallRecord& b) {
    if (g.pitch.frame > b.break_start) {
        double side = g.pitch.release_x < 0 ? 1.0 : -1.0;
        // Added again on each frame after break_start, so the path curves: three frames in, vx has
        // changed by three times break_x.
        g.ball.vx += side * b.break_x;
        g.ball.drift += side * b.break_x;
        g.ball.vz += b.break_y;
    }
}

bool boosts_late(const Game& g) {
    return g.pitch.pitcher == kPitcherAccelerator ||
           (g.pitch.pitcher == kPitcherMimic && g.pitch.pitch_type == kPitchLateBoost);
}

bool wobbles(const Game& g) {
    return g.pitch.pitcher == kPitcherWobbler ||
           (g.pitch.pitcher == kPitcherMimic && g.pitch.pitch_type == kPitchWobble);
}

}  // namespace

void pitch_step(Game& g) {
    PitchState& p = g.pitch;
    const BreakingBallRecord& b = row(g, p.pitch_type);
    p.frame += 1;
    if (is_stop_pitch(p.pitch_type)) {
        if (p.stop_frames > 0) {
            p.stop_frames -= 1;
        }
        // Set after the countdown, so the hold starts at the full ten. The break below still adds
        // to the velocity meanwhile, and the ball moves off with it.
        if (p.frame == b.break_start) {
            p.stop_frames = kStopFrames;
        }
    }
    if (g.ball.hit == 0) {
        if (p.pitch_type == kPitchTriple) {
            break_triple(g);
        } else {
            break_pitch(g, b);
        }
        if (boosts_late(g) && g.ball.y > kLateBoostDepth) {
            g.ball.vy += kLateBoost;
        }
    }
    // Release sets vx, vz and drift afresh, so it wipes any bend added before the ball left the
    // hand.
    if (p.frame == kReleaseFrame) {
        release(g);
    }
    run_motion(g);
}

void advance_pitched_ball(Game& g) {
    Ball& ball = g.ball;
    // The last move may have ended below the ground: a vz of -5 comes back as 4.
    if (ball.z < 0) {
        ball.z = 0;
        ball.vz = ball.vz * kBounce;
        ball.bounced = 1;
    }
    if (ball.hit == 1 || ball.active == 0) {
        return;
    }
    if (g.pitch.stop_frames == 0) {
        ball.x += ball.vx;
        // Starts at aim_x and takes only the break, not the travel from the hand toward the aim.
        g.pitch.plate_x += ball.drift;
        ball.y += ball.vy;
        ball.z += ball.vz;
        if (g.pitch.pitch_type == kPitchTriple) {
            for (DecoyBall& decoy : g.pitch.decoys) {
                decoy.x += decoy.vx;
                decoy.y += decoy.vy;
                decoy.z += decoy.vz;
            }
        }
    }
    if (ball.y > kEndOfFlightDepth) {
        ball.active = 0;
    }
}

void wobble_ball(Game& g) {
    if (!wobbles(g)) {
        return;
    }
    // A wobble_rate of 0 turns the phase by pi / 8 a frame, a full swing in 16 frames; a rate of 2
    // takes 32.
    g.pitch.wobble_phase += kWobbleStep / (g.pitch.wobble_rate + kWobbleRateBase);
    g.ball.x = g.pitch.plate_x + kWobbleAmplitude * std::sin(g.pitch.wobble_phase);
}

double aim_angle(const Game& g, double from_x) {
    // Zero is straight ahead; an aim 300 to the positive side of from_x gives 45 degrees, an equal
    // share of vx and vy.
    return std::atan2(g.pitch.aim_x - from_x, kAimDepth);
}

PitchedBallMove move_pitched_ball(Game& g) {
    PitchedBallMove move;
    // Read first, since advance_pitched_ball clears active once the ball passes kEndOfFlightDepth.
    move.struck = g.ball.hit != 0;
    move.flying = g.ball.active != 0;
    advance_pitched_ball(g);
    move.shadow_x = g.ball.x;
    if (!move.struck && move.flying) {
        wobble_ball(g);
    }
    return move;
}
