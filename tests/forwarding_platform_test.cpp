/*
 * Checks that a forwarding platform hands each operation to the platform it wraps, with the
 * arguments intact, and gives back that platform's answer. The inner platform turns each logged
 * call into one line of text in a shared list and answers a fixed value. The test calls each
 * operation once through the wrapper, checking answers and out-parameters as it goes, and compares
 * the whole list at the end. The list is ordered, so a new call in the test needs its expected
 * line at the same place.
 */
#include "platform/forwarding_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format_text.h"

namespace {

// Writes down every operation it is asked for, with its arguments, and answers values of its
// own, so that a forwarding platform is seen to pass each one on whole and hand its answer back.
class CallLog : public Platform {
  public:
    // One line per logged call in order of arrival: the operation's name, then its arguments
    // parted by spaces. It is public so that the test can compare it as a whole.
    std::vector<std::string> calls;

    bool pump_messages() override { return said("pump_messages", true); }
    bool clear_screen() override { return said("clear_screen", true); }
    void present() override { said("present"); }
    void draw_image(int x, int y, int handle, bool use_key) override {
        // A bool goes through the variable arguments as an int, so true is logged as 1: the test's
        // call becomes "draw_image 1 2 3 1".
        said(format_text("draw_image %d %d %d %d", x, y, handle, use_key));
    }
    void draw_image_centred(float x, float y, double scale, double angle, int handle, bool use_key,
                            bool mirror) override {
        // One decimal is enough for the values the test passes (1.5, 2.5, 0.5, 3.5), which print
        // exactly. A finer value such as 0.25 would be rounded in the log, so keep test values to
        // one decimal.
        said(format_text("draw_image_centred %.1f %.1f %.1f %.1f %d %d %d", x, y, scale, angle,
                         handle, use_key, mirror));
    }
    void fill_box(int x1, int y1, int x2, int y2, int colour) override {
        said(format_text("fill_box %d %d %d %d %d", x1, y1, x2, y2, colour));
    }
    void draw_line(int x1, int y1, int x2, int y2, int colour) override {
        said(format_text("draw_line %d %d %d %d %d", x1, y1, x2, y2, colour));
    }
    void draw_text(int x, int y, int colour, int font, std::string_view text) override {
        // A string_view need not end in a null character, so the text is appended as a std::string
        // instead of being printed with %s.
        said(format_text("draw_text %d %d %d %d ", x, y, colour, font) + std::string(text));
    }
    void draw_default_text(int x, int y, int colour, std::string_view text) override {
        said(format_text("draw_default_text %d %d %d ", x, y, colour) + std::string(text));
    }
    void set_blend_mode(BlendMode mode, int param) override {
        // The mode is logged as its number, so the expected "set_blend_mode 1 7" depends on
        // multiply having the value 1 and changes if the enum is renumbered.
        said(format_text("set_blend_mode %d %d", static_cast<int>(mode), param));
    }
    int make_colour(int r, int g, int b) override {
        // The integer answers in this class differ from one another, so a wrapper that called the
        // wrong operation or made up a result would be caught by the value as well as by the log.
        return said(format_text("make_colour %d %d %d", r, g, b), 0x123456);
    }
    void set_colour_key(int r, int g, int b) override {
        said(format_text("set_colour_key %d %d %d", r, g, b));
    }
    int load_image(const std::string& path) override { return said("load_image " + path, 11); }
    int load_image_cells(const std::string& path, int count, int across, int down, int cell_w,
                         int cell_h, int* handles) override {
        // Only the first slot is written, so the caller must pass room for at least one handle.
        // The array itself is left out of the log; finding 13 in it afterwards shows that the
        // caller's own pointer came through.
        handles[0] = 13;
        return said(format_text("load_image_cells %s %d %d %d %d %d", path.c_str(), count, across,
                                down, cell_w, cell_h),
                    12);
    }
    int load_sound(const std::string& path) override { return said("load_sound " + path, 14); }
    int create_font(const std::string& face, int size, int thickness) override {
        return said(format_text("create_font %s %d %d", face.c_str(), size, thickness), 15);
    }
    void need_pictures(std::span<const int> handles, PictureNeed need) override {
        // The span is logged by its length, so three handles with PictureNeed::soon give
        // "need_pictures 3 1".
        said(format_text("need_pictures %zu %d", handles.size(), static_cast<int>(need)));
    }
    void play_sound(int handle) override { said(format_text("play_sound %d", handle)); }
    void set_sound_volume(SoundVolume volume) override {
        said(format_text("set_sound_volume %d %d", volume.percent, volume.muted));
    }
    int mouse_buttons() override { return said("mouse_buttons", kMouseRight); }
    void mouse_position(int& x, int& y) override {
        // The two values differ so that a wrapper swapping x and y would fail the test.
        x = 21;
        y = 22;
        said("mouse_position");
    }
    void pointer_aims_bat(bool aims) override { said(format_text("pointer_aims_bat %d", aims)); }
    void key_states(KeyStates& keys) override {
        // The test starts from zeroed key states, so a 1 in this slot can only have been written
        // here, through the caller's own reference.
        keys[57] = 1;
        said("key_states");
    }
    int pad_buttons(int pad) override { return said(format_text("pad_buttons %d", pad), 23); }
    std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes) override {
        // Naming the optional type makes Answer the same as the return type, instead of a pointer
        // to the literal that is converted on the way out.
        return said(format_text("read_file %s %zu", path.c_str(), max_bytes),
                    std::optional<std::string>("bytes"));
    }
    bool write_file(const std::string& path, std::string_view bytes) override {
        return said("write_file " + path + " " + std::string(bytes), true);
    }
    bool file_exists(const std::string& path) override { return said("file_exists " + path, true); }
    void print_console(std::string_view text) override {
        said("print_console " + std::string(text));
    }
    std::uint32_t random_seed() override { return said("random_seed", 24u); }
    int take_random(int n, int drawn) override {
        return said(format_text("take_random %d %d", n, drawn), 25);
    }
    std::optional<std::string> keep_replay(const std::string& name, bool best_score,
                                           std::string_view bytes) override {
        return said(
            format_text("keep_replay %s %d ", name.c_str(), best_score) + std::string(bytes),
            std::optional<std::string>("full"));
    }
    int tick_ms() override { return said("tick_ms", 26); }
    void sleep_ms(int ms) override { said(format_text("sleep_ms %d", ms)); }
    // This is a const method and said() is not, so the call cannot be logged. The expected list
    // therefore has no line for it, and the test checks the answer alone.
    Language language() const override { return Language::english; }

  private:
    // Serves the operations that return nothing. The overload below is picked when a second
    // argument, the answer, is given.
    void said(std::string call) { calls.push_back(std::move(call)); }
    // Logs the call and returns the answer unchanged, which lets an override do both in a single
    // return statement. Answer is deduced from the second argument, hence 24u for the unsigned
    // seed.
    template <typename Answer>
    Answer said(std::string call, Answer answer) {
        calls.push_back(std::move(call));
        return answer;
    }
};

TEST(ForwardingPlatform, PassesEveryOperationOnWholeAndAnswersWhatTheInnerOneAnswers) {
    // Declared before the wrapper so that it is destroyed after it; the wrapper's calls land in
    // this very object, whose list is read at the end.
    CallLog inner;
    ForwardingPlatform platform(inner);

    EXPECT_TRUE(platform.pump_messages());
    EXPECT_TRUE(platform.clear_screen());
    platform.present();
    platform.draw_image(1, 2, 3, true);
    platform.draw_image_centred(1.5f, 2.5f, 0.5, 3.5, 4, true, false);
    platform.fill_box(1, 2, 3, 4, 5);
    platform.draw_line(5, 4, 3, 2, 1);
    platform.draw_text(1, 2, 3, 4, "text");
    platform.draw_default_text(1, 2, 3, "default");
    platform.set_blend_mode(BlendMode::multiply, 7);
    EXPECT_EQ(platform.make_colour(1, 2, 3), 0x123456);
    platform.set_colour_key(4, 5, 6);
    EXPECT_EQ(platform.load_image("image/a.bmp"), 11);
    // Zeroed, so that the 13 expected below can only come from the inner platform.
    int handles[2] = {};
    EXPECT_EQ(platform.load_image_cells("image/b.bmp", 2, 2, 1, 8, 9, handles), 12);
    EXPECT_EQ(handles[0], 13);
    EXPECT_EQ(platform.load_sound("sound/c.wav"), 14);
    EXPECT_EQ(platform.create_font("face", 16, 3), 15);
    std::vector<int> needed = {1, 2, 3};
    platform.need_pictures(needed, PictureNeed::soon);
    platform.play_sound(8);
    platform.set_sound_volume(SoundVolume{30, true});
    EXPECT_EQ(platform.mouse_buttons(), kMouseRight);
    int x = 0;
    int y = 0;
    platform.mouse_position(x, y);
    EXPECT_EQ(x, 21);
    EXPECT_EQ(y, 22);
    platform.pointer_aims_bat(true);
    KeyStates keys{};
    platform.key_states(keys);
    EXPECT_EQ(keys[57], 1);
    EXPECT_EQ(platform.pad_buttons(2), 23);
    // An empty optional never equals a string, so this fails both when the content is wrong and
    // when no content comes back.
    EXPECT_EQ(platform.read_file("save/a.dat", 100), "bytes");
    EXPECT_TRUE(platform.write_file("save/b.dat", "xyz"));
    EXPECT_TRUE(platform.file_exists("save/c.dat"));
    platform.print_console("line\n");
    EXPECT_EQ(platform.random_seed(), 24u);
    EXPECT_EQ(platform.take_random(9, 4), 25);
    EXPECT_EQ(platform.keep_replay("name", true, "rp"), "full");
    EXPECT_EQ(platform.tick_ms(), 26);
    platform.sleep_ms(16);
    EXPECT_EQ(platform.language(), Language::english);

    // Comparing the whole vector also catches a call that is dropped, made twice or made in
    // another order, which separate checks on single lines would miss.
    EXPECT_EQ(inner.calls, (std::vector<std::string>{
                               "pump_messages",
                               "clear_screen",
                               "present",
                               "draw_image 1 2 3 1",
                               "draw_image_centred 1.5 2.5 0.5 3.5 4 1 0",
                               "fill_box 1 2 3 4 5",
                               "draw_line 5 4 3 2 1",
                               "draw_text 1 2 3 4 text",
                               "draw_default_text 1 2 3 default",
                               "set_blend_mode 1 7",
                               "make_colour 1 2 3",
                               "set_colour_key 4 5 6",
                               "load_image image/a.bmp",
                               "load_image_cells image/b.bmp 2 2 1 8 9",
                               "load_sound sound/c.wav",
                               "create_font face 16 3",
                               "need_pictures 3 1",
                               "play_sound 8",
                               "set_sound_volume 30 1",
                               "mouse_buttons",
                               "mouse_position",
                               "pointer_aims_bat 1",
                               "key_states",
                               "pad_buttons 2",
                               "read_file save/a.dat 100",
                               "write_file save/b.dat xyz",
                               "file_exists save/c.dat",
                               "print_console line\n",
                               "random_seed",
                               "take_random 9 4",
                               "keep_replay name 1 rp",
                               "tick_ms",
                               "sleep_ms 16",
                           }));
}

}  // namespace
