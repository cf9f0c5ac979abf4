#pragma once

#include <array>
#include <cstdint>

struct DecoyBall {
    double x = 0;
    double y = 0;
    double z = 0;
    double vx = 0;
    double vy = 0;
    double vz = 0;
};

// The opponent pitcher and the pitch under way.
struct PitchState {
    std::int32_t active = 0;
    std::array<std::int32_t, 9> pitch_list{};
    std::int32_t ball_weight = 0;
    std::int32_t speed = 0;
    std::int32_t motion_cell = 0;
    std::int32_t frame = 0;
    std::int32_t pitcher = 0;
    double release_x = 0;
    double release_y = 0;
    double height_ref = 0;
    double aim_x = 0;
    double plate_x = 0;
    double release_z = 0;
    std::int32_t pitch_type = 0;
    std::int32_t stop_frames = 0;
    std::array<std::int32_t, 3> triple_types{};
    std::array<DecoyBall, 2> decoys{};
    std::int32_t fake_side = 0;
    std::int32_t wobble_rate = 0;
    double wobble_phase = 0;
    std::int32_t ghost_offset = 0;
};

// The one ball of the game: pitched in the pitch-view frame, then batted in the field frame.
struct Ball {
    double x = 0;
    double y = 0;
    double z = 0;
    std::int32_t pitch_power = 0;
    std::uint8_t active = 0;
    double vx = 0;
    double vy = 0;
    double vz = 0;
    std::uint8_t hit = 0;
    double drift = 0;
    std::int32_t roll_counter = 0;
    std::int32_t bounced = 0;
    std::int32_t outcome = 0;
};

// Every pitch leaves the hand at this height: the pitch start and every reset set it.
inline constexpr double kReleaseHeight = 50.0;

// Verdicts on a batted ball.
inline constexpr int kOutcomeNone = 0;
inline constexpr int kOutcomeFence = 1;
inline constexpr int kOutcomeFoul = 2;

// The batter.
struct SwingState {
    std::int32_t swinging = 0;
    std::int32_t frame = 0;
    std::int32_t cell = 0;
    std::int32_t contact_phase = 0;
    double bat_angle = 0;
    double aim_x = 0;
    double aim_y = 0;
    double hit_z = 0;
    std::int32_t idle_frame = 0;
    std::int32_t batter = 0;
    std::int32_t bat_speed = 0;
    std::int32_t reach = 0;
    std::int32_t zone_base = 0;
    std::int32_t side = 0;
    double lift = 0;
};

// Every angle constant of the game is built on this value of pi.
inline constexpr double kPi = 3.14159;
