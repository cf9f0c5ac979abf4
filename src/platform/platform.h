#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/board_standing.h"
#include "platform/language.h"
#include "platform/sound_volume.h"

// Everything the game needs from the machine, by role. The game keeps handles as plain ints,
// as its records store them; a failed load returns kFailedHandle, and drawing a failed handle
// draws nothing.
inline constexpr int kFailedHandle = -1;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

enum class BlendMode { none, multiply };

// How soon a screen needs the pictures the game names (Platform::need_pictures).
enum class PictureNeed {
    next_frame,  // the next frame draws them: it is not shown until they are ready
    soon,        // a screen that follows draws them: ready them before pictures not named yet
};

// Mouse button mask bits as the game tests them.
inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;
inline constexpr int kMouseMiddle = 4;

using KeyStates = std::array<std::uint8_t, 256>;

class Platform {
  public:
    virtual ~Platform() = default;

    // Window and frame. pump_messages answers true once the window is closing; while the window
    // is inactive it waits, so the whole game stands still.
    virtual bool pump_messages() = 0;
    virtual bool clear_screen() = 0;
    virtual void present() = 0;

    // Drawing, in 640 x 480 screen pixels.
    virtual void draw_image(int x, int y, int handle, bool use_key) = 0;
    virtual void draw_image_centred(float x, float y, double scale, double angle, int handle,
                                    bool use_key, bool mirror) = 0;
    virtual void fill_box(int x1, int y1, int x2, int y2, int colour) = 0;
    virtual void draw_line(int x1, int y1, int x2, int y2, int colour) = 0;
    virtual void draw_text(int x, int y, int colour, int font, std::string_view text) = 0;
    virtual void draw_default_text(int x, int y, int colour, std::string_view text) = 0;
    virtual void set_blend_mode(BlendMode mode, int param) = 0;
    virtual int make_colour(int r, int g, int b) = 0;

    // Resources. Images loaded after set_colour_key have that colour transparent.
    virtual void set_colour_key(int r, int g, int b) = 0;
    virtual int load_image(const std::string& path) = 0;
    // Fills handles[0..count) with the cells, left to right then top to bottom; answers
    // kFailedHandle (and fills the handles with it) when the file cannot be loaded.
    virtual int load_image_cells(const std::string& path, int count, int across, int down,
                                 int cell_w, int cell_h, int* handles) = 0;
    virtual int load_sound(const std::string& path) = 0;
    virtual int create_font(const std::string& face, int size, int thickness) = 0;
    // The pictures a screen draws, by their handles, named by the game before the screen shows:
    // at start-up the title's first frame, then the screens that follow in the order a player
    // meets them. A platform that decodes pictures ahead of their first draw readies them in the
    // order named, before every picture not named; what it does with the rest is its own.
    virtual void need_pictures(std::span<const int> handles, PictureNeed need) = 0;

    // Sound: plays from the start without waiting.
    virtual void play_sound(int handle) = 0;
    // How loud every sound plays from now on, those already playing included: the player's
    // choice, which a platform that keeps settings keeps for the next start. No record of the
    // game holds it, so a replay plays the same whatever the volume.
    virtual void set_sound_volume(SoundVolume volume) = 0;

    // Input.
    virtual int mouse_buttons() = 0;
    virtual void mouse_position(int& x, int& y) = 0;
    // Whether the pointer aims the bat (the pitching state) rather than choosing what lies under
    // it; told before each frame's state runs. A platform driven by a finger sets the pointer
    // above the finger while it aims; others need not care.
    virtual void pointer_aims_bat(bool) {}
    virtual void key_states(KeyStates& keys) = 0;
    virtual int pad_buttons(int pad) = 0;

    // Files, relative to the game's runtime folder. read_file gives at most max_bytes; nothing
    // when the file cannot be read. write_file replaces the file whole or not at all.
    virtual std::optional<std::string> read_file(const std::string& path,
                                                 std::size_t max_bytes) = 0;
    virtual bool write_file(const std::string& path, std::string_view bytes) = 0;
    // Something stands at the path, readable or not: a file that cannot be read is still the
    // player's, and is not to be written over.
    virtual bool file_exists(const std::string& path) = 0;

    // The on-screen message console: text stays on every presented frame for the rest of the run.
    virtual void print_console(std::string_view text) = 0;

    // The seed of the game's random generator, asked for at boot and at each derby's start: the
    // machine's own randomness on the desktop and in the browser, a fixed sequence in tests.
    virtual std::uint32_t random_seed() = 0;
    // Every value the game's generator draws for 0..n passes here: a test platform may answer a
    // scripted one in its place; the others answer what was drawn.
    virtual int take_random(int /*n*/, int drawn) { return drawn; }
    // Keeps a finished derby's replay, named for the opponent, home runs and score; the platform
    // adds the date and keeps the newest and those that set a best score. Answers why, once it
    // cannot.
    virtual std::optional<std::string> keep_replay(const std::string& name, bool best_score,
                                                   std::string_view bytes) = 0;
    // A board derby reached its result and its replay was just given to keep_replay: a platform
    // that knows a board sends it there, off the frame loop, and answers at once. From then on
    // board_standing tells what the board made of it, as it learns at each frame; a platform
    // with no board sends nothing and tells nothing.
    virtual void send_board_derby(std::string_view /*replay*/) {}
    virtual std::optional<BoardStanding> board_standing() const { return std::nullopt; }
    virtual int tick_ms() = 0;
    virtual void sleep_ms(int ms) = 0;

    // The language the player reads. It changes texts only, never play, and may change between
    // frames where the player can switch it.
    virtual Language language() const = 0;
};
