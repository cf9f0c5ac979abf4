#include "play/contact.h"

#include <array>
#include <cmath>

#include "play/pitcher_tricks.h"

namespace {

constexpr double kCircleRadius = 15;
constexpr double kPlateRow = 400;

// The bat's five circles, in the order they are tried: how far each leans into the field as
// the bat turns. Their lateral offsets are 0, +reach / 2, -reach / 2, +reach and -reach, and only
// the centre circle follows aim_y.
constexpr std::array<double, 5> kCircleLean = {17.5, 21.25, 13.75, 25, 7.5};

constexpr double kCleanBand = 4.0;
constexpr double kCleanBandPerPowerLevel = 0.1;
constexpr double kCleanQuality = 100;
constexpr double kQualityLossLeft = 10;
constexpr double kQualityPerPixelRight = 15;
constexpr double kQualityRightOffset = 40;
constexpr double kQualityPerContactLevel = 2;
constexpr double kSpoiledQuality = -200;

constexpr int kPowerBase = 256;
constexpr int kPowerBonus = 40;
constexpr int kNeutralPitchPower = 50;
constexpr double kPowerScale = 256;
constexpr double kSpeedScale = 10;
constexpr double kSpeedBoost = 1.1;
constexpr double kLiftScale = 5;
constexpr double kLiftBase = 5;
constexpr double kPlateToField = 10;

constexpr int kCameraStartX = 0;
constexpr int kCameraStartY = -150;

// The factor a batted ball keeps of one component when hit to the side: 1 straight, 0.5 square.
double side_loss(double vx, double vy) {
    return 1 - std::sqrt(vx * vx / (vy * vy + vx * vx)) / 2;
}

}  // namespace

void test_contact(Game& g) {
    const SwingState& s = g.swing;
    if (s.hit_z - s.reach > g.ball.z || g.ball.z > s.hit_z + s.reach) {
        return;
    }
    int half = s.reach / 2;
    const std::array<int, 5> offsets = {0, half, -half, s.reach, -s.reach};
    double lean = std::sin(s.bat_angle);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        double dx = s.aim_x - g.ball.x + offsets[i];
        double depth = kPlateRow - kCircleLean[i] * lean;
        if (i == 0) {
            depth += s.aim_y;
        }
        double dy = depth - g.ball.y;
        if (hit_circle(g, dx, dy, kCircleRadius)) {
            // The launch moves the ball to the plate, far from every other circle.
            launch_ball(g);
            return;
        }
    }
}

bool hit_circle(Game& g, double dx, double dy, double r) {
    if (r * r > dx * dx + dy * dy) {
        g.ball.hit = 1;
        return true;
    }
    return false;
}

double hit_quality(const Game& g, double dx) {
    double band = kCleanBandPerPowerLevel * g.progress.level[kPower] + kCleanBand;
    double q = kCleanQuality;
    if (dx > band) {
        q = kCleanQuality - (dx - band) * kQualityLossLeft;
    } else if (dx < -band) {
        q = dx * kQualityPerPixelRight + kQualityRightOffset;
    }
    q = q + kQualityPerContactLevel * g.progress.level[kContact];
    const PitchState& p = g.pitch;
    if (side_trick_pitch(p)) {
        double s = std::sin(2 * g.swing.bat_angle);
        if ((p.fake_side == 0 && s > 0) || (p.fake_side == 1 && s < 0)) {
            q = kSpoiledQuality;
        }
    }
    return q;
}

void launch_ball(Game& g) {
    const SwingState& s = g.swing;
    Ball& b = g.ball;
    double q = hit_quality(g, s.aim_x - b.x);
    // Summed in double from the start: the same values as integer sums, and no overflow on a
    // hand-edited table.
    double power =
        (static_cast<double>(s.bat_speed) + kPowerBase + q + kPowerBonus - g.pitch.ball_weight -
         (kNeutralPitchPower - static_cast<double>(b.pitch_power))) /
        kPowerScale;
    double speed = kSpeedScale * power;
    speed = speed * kSpeedBoost;
    b.vz = s.lift * kLiftScale + kLiftBase;
    g.platform->play_sound(g.assets.hit_sound_5);
    double direction = 2 * s.bat_angle;
    b.vy = std::cos(direction) * speed;
    b.vx = -std::fabs(speed) * std::sin(direction);
    if (s.side != 0 && s.side != 2) {
        b.vx = -b.vx;
    }
    if (b.vx != 0) {
        b.vy = b.vy * side_loss(b.vx, b.vy);
        b.vx = b.vx * side_loss(b.vx, b.vy);
    }
    b.bounced = 0;
    b.x = b.x / kPlateToField;
    b.y = 0;
    b.roll_counter = 0;
    g.field.camera_x = kCameraStartX;
    g.field.camera_y = kCameraStartY;
    g.func_state = kStateBallInPlay;
    g.batted.settle_frames = -1;
    g.batted.settled = 0;
}
