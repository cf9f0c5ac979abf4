#include "platform/web/web_page.h"

#include <cstdlib>

#include "platform/web/web_bridge.h"

void name_web_progress_file(const char* path) {
    web_name_progress_file(path);
}

void say_web_game_ended() {
    web_game_ended();
}

void count_web_frame(int state, int ball_outcome) {
    web_frame_ran(state, ball_outcome);
}

std::optional<std::string> take_web_watch_request() {
    int count = 0;
    char* bytes = web_take_watch_request(&count);
    if (bytes == nullptr) {
        return std::nullopt;
    }
    std::string replay(bytes, static_cast<std::size_t>(count));
    std::free(bytes);
    return replay;
}

bool take_web_play_request() {
    return web_take_play_request() != 0;
}

void say_web_watch_started() {
    web_watch_started();
}

void say_web_watch_paused(bool paused) {
    web_watch_paused(paused ? 1 : 0);
}

void say_web_watch_refused(const std::string& reason) {
    web_watch_refused(reason.c_str());
}

void say_web_watch_ended(bool stopped, int home_runs, int score) {
    web_watch_ended(stopped ? 1 : 0, home_runs, score);
}
