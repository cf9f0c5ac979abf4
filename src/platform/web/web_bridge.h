#pragma once

#include <cstdint>

// The browser's side of the web platform, in web_library.js.
extern "C" {
void web_open();
// Decodes every sound and the pictures `first` lists, then calls ready(run) and decodes the
// rest, those `next` lists first. Each list is one entry a line: a picture's path, or a folder's
// path ending in '/' for all its pictures.
void web_prepare(void (*ready)(void*), void* run, const char* first, const char* next);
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
int web_sheet_open(const char* path, int key, int* w, int* h);
int web_image_add(int sheet, int x, int y, int w, int h);
void web_draw_image(int handle, double x, double y, double w, double h, int use_key);
void web_draw_turned(int handle, double cx, double cy, double w, double h, double radians,
                     int mirror, int use_key);
int web_font_create(int size, int bold);
void web_text(int x, int y, int colour, int font, const char* text, int edged);
int web_text_width(int font, const char* text);

int web_sound_load(const char* path);
void web_sound_play(int handle);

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
}
