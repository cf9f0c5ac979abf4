#pragma once

#include <array>

#include "shell/replay_platform.h"

// Speeds a replay is watched at, slowest first.
inline constexpr std::array<double, 6> kWatchSpeeds = {0.25, 0.5, 1, 2, 4, 8};
inline constexpr int kNormalSpeed = 2;

// A replay watched in the window or the page: the viewer's keys steer it (Space pauses, Left and
// Right change the speed, Escape stops) and never reach the game, which reads the replay's; a
// thin line over the top of the picture shows the time and the speed. The game's clock runs at
// the chosen speed, so the game's own pacer plays it faster or slower. Nothing here waits: the
// desktop's loop and the browser's frame callbacks both step it (watch_step).
class WatchPlatform : public ReplayPlatform {
  public:
    WatchPlatform(Platform& inner, const ReplayFile& replay);

    void present() override;
    int tick_ms() override;
    void sleep_ms(int ms) override;

    // Reads the viewer's keys; false once the viewer stops or closes the window.
    bool follow_viewer();
    bool paused() const { return paused_; }
    // The viewer stopped it, by Escape or by closing the window.
    bool stopped() const { return stopped_; }
    double speed() const { return kWatchSpeeds[static_cast<std::size_t>(speed_index_)]; }

  private:
    void change_speed(int step);
    double game_ms_now();

    KeyStates held_{};
    int speed_index_ = kNormalSpeed;
    bool paused_ = false;
    bool stopped_ = false;
    // The game's clock at the last change of speed or pause, and the real one then.
    double game_ms_at_change_ = 0;
    int real_ms_at_change_ = 0;
};

// Follows the viewer's keys, then plays the replay's next frame; paused, it only shows the last
// picture again under the line. False once the replay is over or the viewer stopped it.
bool watch_step(Game& g, WatchPlatform& watching);

// Plays the replay in the window of `window` until it ends or the viewer stops it; the reason,
// in one line, when it cannot be played there.
std::optional<std::string> watch_replay(Platform& window, const ReplayFile& replay);
