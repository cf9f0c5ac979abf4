/*
 * Passes calls to another Platform with arguments and results unchanged, and holds no state beyond
 * the reference to it. Wrappers can be stacked: a call enters at the outermost and goes inward
 * until an override answers it without passing it on. Calls the inner platform makes on itself go
 * to its own methods, not to a wrapper's overrides.
 */
#pragma once

#include "platform/platform.h"

// A platform laid over another: every operation passes to the one underneath. A wrapper derives
// from it and overrides only what it changes (the replay's input and seed, a watcher's clock, a
// benchmark's scripted play), so an operation added to Platform reaches every wrapper's inner
// platform without a line written in any of them.
class ForwardingPlatform : public Platform {
  public:
    // Keeps a reference and takes no ownership, so the platform underneath must outlive the
    // wrapper. Being explicit, it stops a Platform from turning into a wrapper unasked.
    explicit ForwardingPlatform(Platform& inner) : inner_(inner) {}

    bool pump_messages() override { return inner_.pump_messages(); }
    bool clear_screen() override { return inner_.clear_screen(); }
    void present() override { inner_.present(); }

    void draw_image(int x, int y, int handle, bool use_key) override {
        inner_.draw_image(x, y, handle, use_key);
    }
    void draw_image_centred(float x, float y, double scale, double angle, int handle, bool use_key,
                            bool mirror) override {
        inner_.draw_image_centred(x, y, scale, angle, handle, use_key, mirror);
    }
    void fill_box(int x1, int y1, int x2, int y2, int colour) override {
        inner_.fill_box(x1, y1, x2, y2, colour);
    }
    void draw_line(int x1, int y1, int x2, int y2, int colour) override {
        inner_.draw_line(x1, y1, x2, y2, colour);
    }
    void draw_text(int x, int y, int colour, int font, std::string_view text) override {
        inner_.draw_text(x, y, colour, font, text);
    }
    void draw_default_text(int x, int y, int colour, std::string_view text) override {
        inner_.draw_default_text(x, y, colour, text);
    }
    void set_blend_mode(BlendMode mode, int param) override { inner_.set_blend_mode(mode, param); }
    int make_colour(int r, int g, int b) override { return inner_.make_colour(r, g, b); }

    void set_colour_key(int r, int g, int b) override { inner_.set_colour_key(r, g, b); }
    // Handles come back as the inner platform numbered them, so the draw calls can pass them down
    // as they are. A wrapper that hands out numbers of its own must translate them there, and in
    // need_pictures and play_sound as well.
    int load_image(const std::string& path) override { return inner_.load_image(path); }
    int load_image_cells(const std::string& path, int count, int across, int down, int cell_w,
                         int cell_h, int* handles) override {
        return inner_.load_image_cells(path, count, across, down, cell_w, cell_h, handles);
    }
    int load_sound(const std::string& path) override { return inner_.load_sound(path); }
    int create_font(const std::string& face, int size, int thickness) override {
        return inner_.create_font(face, size, thickness);
    }
    void need_pictures(std::span<const int> handles, PictureNeed need) override {
        inner_.need_pictures(handles, need);
    }

    void play_sound(int handle) override { inner_.play_sound(handle); }
    void set_sound_volume(SoundVolume volume) override { inner_.set_sound_volume(volume); }

    int mouse_buttons() override { return inner_.mouse_buttons(); }
    // The caller's own variables go down by reference, so an override that shifts the pointer
    // calls the inner platform first and then changes x and y.
    void mouse_position(int& x, int& y) override { inner_.mouse_position(x, y); }
    void pointer_aims_bat(bool aims) override { inner_.pointer_aims_bat(aims); }
    void key_states(KeyStates& keys) override { inner_.key_states(keys); }
    int pad_buttons(int pad) override { return inner_.pad_buttons(pad); }

    std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes) override {
        return inner_.read_file(path, max_bytes);
    }
    bool write_file(const std::string& path, std::string_view bytes) override {
        return inner_.write_file(path, bytes);
    }
    bool file_exists(const std::string& path) override { return inner_.file_exists(path); }

    void print_console(std::string_view text) override { inner_.print_console(text); }

    // random_seed and take_random are forwarded separately: overriding one leaves the other with
    // the inner platform.
    std::uint32_t random_seed() override { return inner_.random_seed(); }
    int take_random(int n, int drawn) override { return inner_.take_random(n, drawn); }
    std::optional<std::string> keep_replay(const std::string& name, bool best_score,
                                           std::string_view bytes) override {
        return inner_.keep_replay(name, best_score, bytes);
    }
    void send_board_derby(std::string_view replay) override { inner_.send_board_derby(replay); }
    std::optional<BoardStanding> board_standing() const override { return inner_.board_standing(); }
    // Ticks and sleeps belong together: a wrapper that overrides only one of them leaves the other
    // running on the inner platform's time.
    int tick_ms() override { return inner_.tick_ms(); }
    void sleep_ms(int ms) override { inner_.sleep_ms(ms); }

    Language language() const override { return inner_.language(); }

  protected:
    // The platform underneath, for a wrapper that still needs what it has overridden (a watcher
    // reads the viewer's keys while the game reads the replay's).
    Platform& inner() const { return inner_; }

  private:
    // Bound once, so a wrapper stays over the same platform for life. Constness does not pass
    // through a reference, which is why the const inner() can hand out a Platform that may be
    // changed.
    Platform& inner_;
};
