#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/file_store.h"
#include "platform/platform.h"

// One recorded draw call: enough to assert what a screen drew and where, without pixels.
enum class DrawKind { image, image_centred, box, line, text, default_text, blend };

struct DrawCall {
    DrawKind kind = DrawKind::image;
    double x = 0;
    double y = 0;
    int x2 = 0;
    int y2 = 0;
    double scale = 0;
    double angle = 0;
    int handle = kFailedHandle;
    int colour = 0;
    int font = kFailedHandle;
    bool use_key = false;
    bool mirror = false;
    BlendMode blend = BlendMode::none;
    int blend_param = 0;
    std::string text;
};

// What the player does on one frame: the state holds until a later frame changes it.
struct FrameInput {
    int mouse_x = 0;
    int mouse_y = 0;
    int buttons = 0;
    std::vector<int> keys_down;
    int pad1 = 0;
    int pad2 = 0;
};

struct PictureNeeds {
    std::vector<int> handles;
    PictureNeed need = PictureNeed::soon;
};

struct LoadedResource {
    std::string path;
    int cells = 1;
};

// A platform for tests, the replay runner and the playtest batter: scripted input per frame,
// a clock that sleeping advances, random values from a list or a seed, every draw recorded,
// files below a folder of the caller's choice.
class TestPlatform : public Platform {
  public:
    explicit TestPlatform(std::filesystem::path root = ".");

    // Scripting.
    void set_input(const FrameInput& input) { input_ = input; }
    FrameInput& input() { return input_; }
    void set_mouse(int x, int y, int buttons) {
        input_.mouse_x = x;
        input_.mouse_y = y;
        input_.buttons = buttons;
    }
    // Random values are taken from this list first; each must lie in 0..n of its call, else
    // the platform records a random_error. When the list runs out, the game's generator serves,
    // seeded from the engine seeded here.
    void queue_random(std::vector<int> values);
    void seed(std::uint32_t seed) { engine_.seed(seed); }
    std::size_t random_values_left() const { return random_queue_.size() - random_next_; }
    void fail_path(const std::string& path) { failing_paths_.insert(path); }
    void set_closing(bool closing) { closing_ = closing; }
    void set_recording(bool on) { recording_ = on; }
    void set_language(Language language) { language_ = language; }

    // What happened.
    std::vector<DrawCall> draws;
    std::vector<std::string> console;
    std::vector<int> sounds_played;
    // Every volume the platform was given, in order.
    std::vector<SoundVolume> volumes;
    std::vector<int> sleeps;
    std::vector<std::string> random_errors;
    std::vector<int> random_calls;   // the n of every call, in order
    std::vector<int> random_values;  // what every call answered, in order
    std::vector<LoadedResource> images;
    std::vector<std::string> loaded_sounds;
    std::vector<std::string> fonts;
    std::vector<PictureNeeds> picture_needs;
    struct KeptReplay {
        std::string name;
        bool best_score = false;
        std::string bytes;
    };
    std::vector<KeptReplay> kept_replays;
    // Set, keeping a replay fails with this reason.
    std::optional<std::string> replay_refusal;
    // The board derbies sent, each replay's bytes, and what the board is said to have made of
    // the last: a test plays the board's part.
    std::vector<std::string> board_derbies_sent;
    std::optional<BoardStanding> standing;
    int presents = 0;
    int clock_ms = 0;
    // What the game last said of the pointer; with a finger's offset set, the mouse position is
    // a finger's and the game reads the pointer that far above it while it aims the bat, as the
    // web page does.
    bool aims_bat = false;
    int finger_offset_y = 0;

    const DrawCall* find_text(std::string_view text) const;
    const FileStore& files() const { return files_; }

    bool pump_messages() override { return closing_; }
    bool clear_screen() override;
    void present() override { ++presents; }
    void draw_image(int x, int y, int handle, bool use_key) override;
    void draw_image_centred(float x, float y, double scale, double angle, int handle, bool use_key,
                            bool mirror) override;
    void fill_box(int x1, int y1, int x2, int y2, int colour) override;
    void draw_line(int x1, int y1, int x2, int y2, int colour) override;
    void draw_text(int x, int y, int colour, int font, std::string_view text) override;
    void draw_default_text(int x, int y, int colour, std::string_view text) override;
    void set_blend_mode(BlendMode mode, int param) override;
    int make_colour(int r, int g, int b) override { return (r << 16) | (g << 8) | b; }
    void set_colour_key(int, int, int) override {}
    int load_image(const std::string& path) override;
    int load_image_cells(const std::string& path, int count, int across, int down, int cell_w,
                         int cell_h, int* handles) override;
    int load_sound(const std::string& path) override;
    int create_font(const std::string& face, int size, int thickness) override;
    void need_pictures(std::span<const int> handles, PictureNeed need) override {
        picture_needs.push_back({std::vector<int>(handles.begin(), handles.end()), need});
    }
    void play_sound(int handle) override { sounds_played.push_back(handle); }
    void set_sound_volume(SoundVolume volume) override { volumes.push_back(volume); }
    int mouse_buttons() override { return input_.buttons; }
    void mouse_position(int& x, int& y) override {
        x = input_.mouse_x;
        y = input_.mouse_y;
        if (aims_bat && finger_offset_y > 0) {
            y = std::max(y - finger_offset_y, 0);
        }
    }
    void pointer_aims_bat(bool aims) override { aims_bat = aims; }
    void key_states(KeyStates& keys) override;
    int pad_buttons(int pad) override { return pad == 1 ? input_.pad1 : input_.pad2; }
    std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes) override;
    bool write_file(const std::string& path, std::string_view bytes) override;
    bool file_exists(const std::string& path) override { return files_.exists(path); }
    void print_console(std::string_view text) override { console.emplace_back(text); }
    std::uint32_t random_seed() override { return static_cast<std::uint32_t>(engine_()); }
    int take_random(int n, int drawn) override;
    std::optional<std::string> keep_replay(const std::string& name, bool best_score,
                                           std::string_view bytes) override;
    void send_board_derby(std::string_view replay) override {
        board_derbies_sent.emplace_back(replay);
    }
    std::optional<BoardStanding> board_standing() const override { return standing; }
    int tick_ms() override { return clock_ms; }
    void sleep_ms(int ms) override {
        sleeps.push_back(ms);
        clock_ms += ms;
    }
    Language language() const override { return language_; }

  private:
    bool failing(const std::string& path) const { return failing_paths_.count(path) != 0; }

    FileStore files_;
    FrameInput input_;
    std::vector<int> random_queue_;
    std::size_t random_next_ = 0;
    std::mt19937 engine_{1};
    std::set<std::string> failing_paths_;
    bool closing_ = false;
    bool recording_ = true;
    int next_handle_ = 1;
    Language language_ = Language::japanese;
};
