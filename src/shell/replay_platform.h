#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "input/replay_input.h"
#include "platform/platform.h"
#include "replay/replay_file.h"

struct Game;

// Plays a replay on another platform: the input and the seed are the replay's, frame by frame,
// and the player's progress and key files are neither read nor written (the derby runs on the
// replay's progress, in memory). Drawing, sound, files of the game's data and time go to the
// platform underneath.
class ReplayPlatform : public Platform {
  public:
    ReplayPlatform(Platform& inner, const ReplayFile& replay);

    int frame() const { return frame_; }
    // The first frame goes on from the records taken mid-frame, without reading input again.
    bool started = false;
    // Every frame has been played: the loop ended for that, not on a frame of its own.
    bool out_of_frames() const { return out_of_frames_; }
    int frames() const { return static_cast<int>(frames_); }

    bool pump_messages() override;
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
    int mouse_buttons() override { return input_.buttons; }
    void mouse_position(int& x, int& y) override {
        x = input_.mouse_x;
        y = input_.mouse_y;
    }
    void key_states(KeyStates& keys) override;
    int pad_buttons(int pad) override { return pad == 1 ? input_.pad1 : input_.pad2; }
    std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes) override;
    bool write_file(const std::string& path, std::string_view bytes) override;
    bool file_exists(const std::string& path) override;
    void print_console(std::string_view text) override { inner_.print_console(text); }
    std::uint32_t random_seed() override { return seed_; }
    int take_random(int n, int drawn) override { return inner_.take_random(n, drawn); }
    std::optional<std::string> keep_replay(const std::string&, bool, std::string_view) override {
        return std::nullopt;
    }
    int tick_ms() override { return inner_.tick_ms(); }
    void sleep_ms(int ms) override { inner_.sleep_ms(ms); }
    Language language() const override { return inner_.language(); }

  protected:
    Platform& inner_;

  private:
    InputDecoder decoder_;
    ReplayInput input_;
    std::uint32_t seed_;
    std::uint32_t frames_;
    int frame_ = 0;
    bool out_of_frames_ = false;
};

// Boots the game on its replay platform (the tables, pictures and sounds of the game underneath)
// and puts it where the replay's derby started. Answers why not, in one line, when the replay
// was recorded with other tables.
std::optional<std::string> begin_replay(Game& g, const ReplayFile& replay);
// Plays the replay's next frame; false once it is over.
bool play_replay_frame(Game& g, ReplayPlatform& platform);
