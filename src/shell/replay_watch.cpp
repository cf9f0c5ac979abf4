#include "shell/replay_watch.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "format_text.h"
#include "game.h"
#include "platform/platform_texts.h"

namespace {

// The classic DirectInput numbers the platforms give keys.
constexpr int kKeyEscapeCode = 1;
constexpr int kKeySpaceCode = 57;
constexpr int kKeyLeftCode = 203;
constexpr int kKeyRightCode = 205;
// Paused, the window's loop looks at the viewer's keys this often.
constexpr int kPausedPollMs = 15;
constexpr int kFramesPerSecond = 60;
constexpr int kBarHeight = 16;
constexpr int kTextX = 4;
constexpr int kTextY = 1;

std::string clock_text(int frame) {
    int seconds = frame / kFramesPerSecond;
    return format_text("%d:%02d", seconds / 60, seconds % 60);
}

}  // namespace

WatchPlatform::WatchPlatform(Platform& inner, const ReplayFile& replay)
    : ReplayPlatform(inner, replay) {
    real_ms_at_change_ = inner.tick_ms();
    game_ms_at_change_ = real_ms_at_change_;
}

double WatchPlatform::game_ms_now() {
    if (paused_) {
        return game_ms_at_change_;
    }
    return game_ms_at_change_ + (inner().tick_ms() - real_ms_at_change_) * speed();
}

void WatchPlatform::change_speed(int step) {
    game_ms_at_change_ = game_ms_now();
    real_ms_at_change_ = inner().tick_ms();
    speed_index_ = std::clamp(speed_index_ + step, 0, static_cast<int>(kWatchSpeeds.size()) - 1);
}

bool WatchPlatform::follow_viewer() {
    if (stopped_ || inner().pump_messages()) {
        stopped_ = true;
        return false;
    }
    KeyStates now{};
    inner().key_states(now);
    auto went_down = [&](int code) {
        auto k = static_cast<std::size_t>(code);
        return now[k] == 1 && held_[k] != 1;
    };
    if (went_down(kKeyEscapeCode)) {
        stopped_ = true;
    }
    if (went_down(kKeySpaceCode)) {
        change_speed(0);
        paused_ = !paused_;
    }
    if (went_down(kKeyRightCode)) {
        change_speed(1);
    }
    if (went_down(kKeyLeftCode)) {
        change_speed(-1);
    }
    held_ = now;
    return !stopped_;
}

void WatchPlatform::present() {
    int black = inner().make_colour(0, 0, 0);
    int white = inner().make_colour(255, 255, 255);
    inner().fill_box(0, 0, kScreenWidth, kBarHeight, black);
    std::string speed_text =
        speed() < 1 ? format_text("1/%.0fx", 1 / speed()) : format_text("%.0fx", speed());
    Language language = inner().language();
    std::string paused = paused_ ? platform_text(language, PlatformText::replay_paused) : "";
    inner().draw_default_text(
        kTextX, kTextY, white,
        platform_text(language, PlatformText::replay_bar,
                      {clock_text(frame()), clock_text(frames()), speed_text, paused}));
    inner().present();
}

int WatchPlatform::tick_ms() {
    return static_cast<int>(std::floor(game_ms_now()));
}

void WatchPlatform::sleep_ms(int ms) {
    inner().sleep_ms(static_cast<int>(std::ceil(ms / speed())));
}

bool watch_step(Game& g, WatchPlatform& watching) {
    if (!watching.follow_viewer()) {
        return false;
    }
    if (watching.paused()) {
        // The picture underneath is the last frame's: the line is drawn over it again, which
        // also lets the page forget the keys it has passed on.
        watching.present();
        return true;
    }
    return play_replay_frame(g, watching);
}

std::optional<std::string> watch_replay(Platform& window, const ReplayFile& replay) {
    WatchPlatform watching(window, replay);
    auto game = std::make_unique<Game>();
    game->platform = &watching;
    if (std::optional<std::string> refusal = begin_replay(*game, replay)) {
        return refusal;
    }
    while (watch_step(*game, watching)) {
        if (watching.paused()) {
            window.sleep_ms(kPausedPollMs);
        }
    }
    return std::nullopt;
}
