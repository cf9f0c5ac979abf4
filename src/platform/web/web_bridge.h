#pragma once

#include <cstdint>

// The browser's side of the web platform, one JavaScript library per role beside this file:
// web_canvas.js, web_pictures.js, web_text.js, web_input.js, web_touch.js, web_audio.js,
// web_storage.js and web_page.js, on the state they share in web_core.js.
extern "C" {
// The canvas is made width x height; each sound gets `voices` voices.
void web_open(int width, int height, int voices);
// Decodes every sound and waits for the font, then calls ready(run).
void web_prepare(void (*ready)(void*), void* run);
void web_name_progress_file(const char* path);
// With 0, the next frame's drawing is left out: another frame is shown in its place.
void web_show_frame(int shown);
void web_frame_ran(int state, int ball_outcome);
void web_game_ended();
// A line for the page beside the canvas.
void web_notice(const char* text);
// 1 while the page is in English, as its language switch sets it.
int web_english();

void web_clear();
void web_fill(int x, int y, int w, int h, int colour);
void web_line(int x1, int y1, int x2, int y2, int colour);
void web_set_multiply(int on);
// A sheet of the picture at `path`, keyed with `key` (0xRRGGBB, or -1 for none) once decoded.
int web_sheet_open(const char* path, int key);
int web_image_add(int sheet, int x, int y, int w, int h);
// The files of these images are decoded next, after those named before; with `wait`, until
// they are, web_needed_pictures_ready answers 0.
void web_pictures_needed(const int* handles, int count, int wait);
int web_needed_pictures_ready();
// Copies the path of the next picture that failed to decode and the browser's reason, answering
// 1; 0 when none is left.
int web_next_late_failure(char* path, int path_size, char* reason, int reason_size);
void web_draw_image(int handle, double x, double y, double w, double h, int use_key);
void web_draw_turned(int handle, double cx, double cy, double w, double h, double radians,
                     int mirror, int use_key);
int web_font_create(int size, int bold);
void web_text(int x, int y, int colour, int font, const char* text, int edged);
int web_text_width(int font, const char* text);

// A sound's handle; -2 when the page has no sound at all, -1 with the browser's reason in `reason`.
int web_sound_load(const char* path, char* reason, int size);
void web_sound_play(int handle);
// Every sound at this volume from now on, those playing included (web_audio.js).
void web_sound_volume(int percent, int muted);
// The next of the page's problems with its audio, its detail copied: 0 when none is left.
int web_next_audio_problem(char* detail, int size);

// Touch play, in web_touch.js: a finger is the pointer and lifting it is a click; while the
// pointer aims the bat it stands `offset` picture pixels above the finger.
void web_touch_open();
void web_pointer_offset(int offset);

void web_forget_presses();
int web_mouse_buttons();
void web_mouse_position(int* x, int* y);
void web_key_usages(std::uint8_t* out);
int web_pad_buttons(int pad);

int web_storage_read(const char* path, char* out, int max);
int web_storage_exists(const char* path);
char* web_storage_write(const char* path, const char* bytes, int count);
// The replay the page asks the game to watch, in memory the caller frees, its size in `count`;
// null when the page asks for none.
char* web_take_watch_request(int* count);
// 1 once the page asks for the game back after a replay.
int web_take_play_request();
void web_watch_started();
void web_watch_paused(int paused);
void web_watch_refused(const char* reason);
void web_watch_ended(int stopped, int home_runs, int score);
// The board's name ("daily/2027-01-03", "opponent/5") whose derby the page asks the game to
// play, in memory the caller frees; null when the page asks for none.
char* web_take_board_request();
// Tells the page the board whose derby the game now offers (its opponent counted from 0, and the
// board's levels), or why the one it asked for cannot be played.
void web_board_opened(const char* board, int opponent, int power, int contact, int speed);
void web_board_refused(const char* reason);
// Offers the page a function answering a board's terms: terms(run, board, out) fills out with
// the opponent (from 0) and the three levels, and answers 1; 0 for a name no board has.
void web_offer_board_terms(int (*terms)(void*, const char*, int*), void* run);
// Keeps a replay among the page's newest; the browser's reason, to be freed, when it refuses.
char* web_keep_replay(const char* name, int best, const char* bytes, int count);
// A board derby reached its result; its replay, the one just kept, is the board's to send.
void web_board_derby_reached(const char* bytes, int count);
}
