#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"

// The game in a browser page: the page's canvas, its Web Audio, its input and its storage for
// the save files.

// Takes the page's canvas and input, decodes every sound and waits for the page's font, then
// calls ready(run); the platform opens only after that. Pictures are decoded while the game
// runs, in the order the game names them (Platform::need_pictures).
void prepare_web_platform(void (*ready)(void*), void* run);
// The seed gives the game's random values; the same seed, the same game.
std::unique_ptr<Platform> open_web_platform(std::uint32_t seed);

// Tells the page which stored file is the player's progress, for its download and load buttons.
void name_web_progress_file(const char* path);
// False while a picture the game needs for its next frame is still being decoded: that frame
// waits, as the game stands still while the page is hidden.
bool web_pictures_ready();

// Tells the page that the game has ended.
void say_web_game_ended();
// Whether what the next frame draws reaches the screen: a call that runs several frames shows
// only the last.
void show_web_frame(bool shown);
// Counts a game frame run and keeps the state it ended in and the last batted ball's verdict,
// for the page's tests: the frame rate, and where a derby played by a test's fingers has got to.
void count_web_frame(int state, int ball_outcome);

// The page's replay controls: a replay it hands over to be watched (its bytes, taken once), and
// its asking for the game back once a replay is over.
std::optional<std::string> take_web_watch_request();
bool take_web_play_request();
// Tells the page that a replay is being watched, why one cannot be, and how one ended: stopped
// by the viewer or played to its end, with the derby's home runs and score as it stood then.
void say_web_watch_started();
void say_web_watch_refused(const std::string& reason);
void say_web_watch_ended(bool stopped, int home_runs, int score);
