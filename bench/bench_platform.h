#pragma once

#include "platform/forwarding_platform.h"

// Scripted play in the game's real window: the game logic reads the script's input, random
// values, files and clock (a test platform underneath), while the window, pictures, fonts,
// sounds and console are the SDL platform's, and so, once put on screen, is every draw and
// frame. Off screen nothing is drawn, so a benchmark reaches its screen at the headless game's
// speed.
class BenchPlatform : public ForwardingPlatform {
  public:
    BenchPlatform(Platform& script, Platform& screen)
        : ForwardingPlatform(script), screen_(screen) {}

    void put_on_screen() { on_screen_ = true; }
    // Frames are paced on the real clock with real sleeps, as the game paces them.
    void use_real_clock() { real_clock_ = true; }

    bool pump_messages() override { return screen_.pump_messages(); }
    bool clear_screen() override {
        inner().clear_screen();
        return !on_screen_ || screen_.clear_screen();
    }
    void present() override {
        inner().present();
        if (on_screen_) {
            screen_.present();
        }
    }

    void draw_image(int x, int y, int handle, bool use_key) override {
        if (on_screen_) {
            screen_.draw_image(x, y, handle, use_key);
        }
    }
    void draw_image_centred(float x, float y, double scale, double angle, int handle, bool use_key,
                            bool mirror) override {
        if (on_screen_) {
            screen_.draw_image_centred(x, y, scale, angle, handle, use_key, mirror);
        }
    }
    void fill_box(int x1, int y1, int x2, int y2, int colour) override {
        if (on_screen_) {
            screen_.fill_box(x1, y1, x2, y2, colour);
        }
    }
    void draw_line(int x1, int y1, int x2, int y2, int colour) override {
        if (on_screen_) {
            screen_.draw_line(x1, y1, x2, y2, colour);
        }
    }
    void draw_text(int x, int y, int colour, int font, std::string_view text) override {
        if (on_screen_) {
            screen_.draw_text(x, y, colour, font, text);
        }
    }
    void draw_default_text(int x, int y, int colour, std::string_view text) override {
        if (on_screen_) {
            screen_.draw_default_text(x, y, colour, text);
        }
    }
    void set_blend_mode(BlendMode mode, int param) override { screen_.set_blend_mode(mode, param); }
    int make_colour(int r, int g, int b) override { return screen_.make_colour(r, g, b); }

    void set_colour_key(int r, int g, int b) override { screen_.set_colour_key(r, g, b); }
    int load_image(const std::string& path) override { return screen_.load_image(path); }
    int load_image_cells(const std::string& path, int count, int across, int down, int cell_w,
                         int cell_h, int* handles) override {
        return screen_.load_image_cells(path, count, across, down, cell_w, cell_h, handles);
    }
    int load_sound(const std::string& path) override { return screen_.load_sound(path); }
    int create_font(const std::string& face, int size, int thickness) override {
        return screen_.create_font(face, size, thickness);
    }
    void play_sound(int handle) override { screen_.play_sound(handle); }
    void set_sound_volume(SoundVolume volume) override { screen_.set_sound_volume(volume); }
    void print_console(std::string_view text) override { screen_.print_console(text); }

    int tick_ms() override { return real_clock_ ? screen_.tick_ms() : inner().tick_ms(); }
    void sleep_ms(int ms) override {
        if (real_clock_) {
            screen_.sleep_ms(ms);
        } else {
            inner().sleep_ms(ms);
        }
    }

  private:
    Platform& screen_;
    bool on_screen_ = false;
    bool real_clock_ = false;
};
