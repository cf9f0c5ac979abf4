#include "platform/web/web_platform.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>

#include "platform/file_store.h"
#include "platform/finger.h"
#include "platform/font_sizes.h"
#include "platform/game_folders.h"
#include "platform/game_log.h"
#include "platform/key_codes.h"
#include "platform/platform_texts.h"
#include "platform/screen_platform.h"
#include "platform/sound_voices.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_images.h"

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr std::int64_t kTickMask = 0x7FFFFFFF;
// Far above the save files (200 and 144 bytes); the page's storage holds a few megabytes.
constexpr std::size_t kMaxStoredBytes = std::size_t{1} << 20;
// Room for the path of a picture the browser could not decode, and for the browser's reason.
constexpr std::size_t kLongestPath = 1024;
constexpr std::size_t kLongestReason = 1024;
// The page's problems with its audio (web_audio.js's AUDIO.kNoWebAudio and the rest).
constexpr int kNoWebAudio = 1;
constexpr int kAudioUnopenable = 2;
constexpr int kAudioKeptOff = 3;

// The progress files are kept by the page; everything else is the game's own data, packed
// with it.
bool kept_by_page(const std::string& path) {
    return is_progress_file(path);
}

class WebPlatform : public ScreenPlatform {
  public:
    explicit WebPlatform(std::uint32_t seed)
        : ScreenPlatform(PlatformText::broken_file_browser),
          files_("."),
          random_(seed),
          origin_ms_(emscripten_get_now()) {
        default_font_ = web_font_create(kDefaultFontSize, 0);
        if (default_font_ == kFailedHandle) {
            faults().missing_font(missing_font());
        }
    }

    // The browser delivers input between frames; a hidden page is held in the frame loop. A
    // picture the browser failed to decode since the last frame is said as the desktop says a
    // picture that fails after its load, and the page's problems with its audio as notices, in
    // the page's language as it is then.
    bool pump_messages() override {
        std::array<char, kLongestPath> path{};
        std::array<char, kLongestReason> reason{};
        while (web_next_late_failure(path.data(), static_cast<int>(path.size()), reason.data(),
                                     static_cast<int>(reason.size())) != 0) {
            say_in_game_log("%s", platform_text(language(), PlatformText::image_refused,
                                                {path.data(), reason.data()})
                                      .c_str());
            faults().broken_file(path.data());
        }
        for (int problem = 0; (problem = web_next_audio_problem(
                                   reason.data(), static_cast<int>(reason.size()))) != 0;) {
            web_notice(audio_problem_text(problem, reason.data()).c_str());
        }
        return false;
    }

    bool clear_screen() override {
        web_clear();
        return true;
    }

    void draw_image(int x, int y, int handle, bool use_key) override {
        images_.draw(x, y, handle, use_key);
    }
    void draw_image_centred(float x, float y, double scale, double angle, int handle, bool use_key,
                            bool mirror) override {
        images_.draw_centred(x, y, scale, angle, handle, use_key, mirror);
    }

    void draw_line(int x1, int y1, int x2, int y2, int colour) override {
        web_line(x1, y1, x2, y2, colour);
    }
    void draw_text(int x, int y, int colour, int font, std::string_view text) override {
        if (!text.empty()) {
            web_text(x, y, colour, font, std::string(text).c_str(), 0);
        }
    }
    void draw_default_text(int x, int y, int colour, std::string_view text) override {
        draw_text(x, y, colour, default_font_, text);
    }
    void set_blend_mode(BlendMode mode, int) override { images_.set_blend_mode(mode); }

    void set_colour_key(int r, int g, int b) override { images_.set_colour_key(r, g, b); }
    int load_sound(const std::string& path) override {
        constexpr int kNoSound = -2;
        std::array<char, kLongestReason> reason{};
        int handle = web_sound_load(path.c_str(), reason.data(), static_cast<int>(reason.size()));
        if (handle == kNoSound) {
            return kFailedHandle;
        }
        if (handle == kFailedHandle) {
            say_in_game_log("%s", platform_text(language(), PlatformText::sound_unloadable,
                                                {path, reason.data()})
                                      .c_str());
            faults().broken_file(path);
        }
        return handle;
    }
    int create_font(const std::string& face, int size, int thickness) override {
        std::string problem = font_size_problem(face, size, language());
        if (!problem.empty()) {
            faults().report(problem);
            return kFailedHandle;
        }
        int handle = web_font_create(size, is_bold(thickness) ? 1 : 0);
        if (handle == kFailedHandle) {
            faults().missing_font(missing_font());
        }
        return handle;
    }
    void need_pictures(std::span<const int> handles, PictureNeed need) override {
        images_.need(handles, need);
    }
    void play_sound(int handle) override { web_sound_play(handle); }
    // The page keeps the volume in its own storage (web_audio.js).
    void set_sound_volume(SoundVolume volume) override {
        web_sound_volume(volume.percent, volume.muted ? 1 : 0);
    }

    int mouse_buttons() override { return web_mouse_buttons(); }
    void pointer_aims_bat(bool aims) override {
        if (aims != aims_bat_) {
            aims_bat_ = aims;
            web_pointer_offset(aims ? kFingerAimOffset : 0);
        }
    }
    void mouse_position(int& x, int& y) override { web_mouse_position(&x, &y); }
    void key_states(KeyStates& keys) override {
        std::array<std::uint8_t, 256> usages{};
        web_key_usages(usages.data());
        keys.fill(0);
        for (const KeyCodePair& pair : key_code_table()) {
            if (usages[static_cast<std::size_t>(pair.scancode)] != 0) {
                keys[static_cast<std::size_t>(pair.key_code)] = 1;
            }
        }
    }
    int pad_buttons(int pad) override { return web_pad_buttons(pad); }

    std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes) override {
        if (!kept_by_page(path)) {
            return files_.read(path, max_bytes);
        }
        std::string bytes(std::min(max_bytes, kMaxStoredBytes), '\0');
        int got = web_storage_read(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
        if (got < 0) {
            return std::nullopt;
        }
        bytes.resize(static_cast<std::size_t>(got));
        return bytes;
    }
    bool write_file(const std::string& path, std::string_view bytes) override {
        if (!kept_by_page(path)) {
            return files_.write(path, bytes);
        }
        char* refusal =
            web_storage_write(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
        if (refusal == nullptr) {
            return true;
        }
        // The game says what it loses; the browser's reason is said once.
        if (!refusal_said_) {
            refusal_said_ = true;
            std::string line =
                platform_text(language(), PlatformText::browser_refused_file, {path, refusal});
            web_notice(line.c_str());
            say_in_game_log("%s", line.c_str());
        }
        std::free(refusal);
        return false;
    }
    bool file_exists(const std::string& path) override {
        return kept_by_page(path) ? web_storage_exists(path.c_str()) != 0 : files_.exists(path);
    }

    // The engine's raw output, which the standard fixes for every library: the page's seed gives
    // the seeds the replay runner's gives.
    std::uint32_t random_seed() override { return static_cast<std::uint32_t>(random_()); }
    std::optional<std::string> keep_replay(const std::string& name, bool best_score,
                                           std::string_view bytes) override {
        char* refusal = web_keep_replay(name.c_str(), best_score ? 1 : 0, bytes.data(),
                                        static_cast<int>(bytes.size()));
        if (refusal == nullptr) {
            return std::nullopt;
        }
        std::string reason =
            platform_text(language(), PlatformText::browser_refused_replays, {refusal});
        std::free(refusal);
        return reason;
    }
    // The page's board panel sends it: the page, not the game, asks the board.
    void send_board_derby(std::string_view replay) override {
        web_board_derby_reached(replay.data(), static_cast<int>(replay.size()));
    }

    int tick_ms() override {
        return static_cast<int>(static_cast<std::int64_t>(emscripten_get_now() - origin_ms_) &
                                kTickMask);
    }
    // The browser owns the loop and calls a frame only once it is due, so nothing is left to
    // wait for here; blocking the page would only hold back its input and drawing.
    void sleep_ms(int) override {}
    // The page's switch may change it at any time; only the words of the next frame follow.
    Language language() const override {
        return web_english() != 0 ? Language::english : Language::japanese;
    }
    bool read_pictures_ahead(int count) { return images_.read_ahead(count); }

  private:
    void fill_rect(const ScreenRect& box, int colour) override {
        web_fill(box.x, box.y, box.w, box.h, colour);
    }
    int load_picture(const std::string& path) override {
        return images_.load_image(path, language());
    }

    int load_picture_cells(const std::string& path, int count, int across, int down, int cell_w,
                           int cell_h, int* handles) override {
        return images_.load_image_cells(path, count, across, down, cell_w, cell_h, handles,
                                        language());
    }
    void draw_console_line(int y, const std::string& line) override {
        web_text(0, y, kWhite, default_font_, line.c_str(), 1);
    }
    int console_text_width(std::string_view text) override {
        int width = web_text_width(default_font_, std::string(text).c_str());
        if (width >= 0) {
            return width;
        }
        return rough_text_width(text);
    }
    void show_frame() override { web_forget_presses(); }

    std::string audio_problem_text(int problem, std::string_view detail) const {
        switch (problem) {
            case kNoWebAudio:
                return platform_text(language(), PlatformText::no_web_audio);
            case kAudioUnopenable:
                return platform_text(language(), PlatformText::web_audio_unopenable, {detail});
            case kAudioKeptOff:
            default:
                return platform_text(language(), PlatformText::web_audio_kept_off, {detail});
        }
    }

    std::string missing_font() const {
        return platform_text(language(), PlatformText::web_font_missing);
    }

    WebImages images_;
    FileStore files_;
    std::mt19937 random_;
    double origin_ms_;
    int default_font_ = kFailedHandle;
    bool refusal_said_ = false;
    bool aims_bat_ = false;
};

}  // namespace

void prepare_web_platform(void (*ready)(void*), void* run) {
    web_open(kScreenWidth, kScreenHeight, kVoicesPerSound);
    web_touch_open();
    web_prepare(ready, run);
}

bool web_pictures_ready() {
    return web_needed_pictures_ready() != 0;
}

std::unique_ptr<Platform> open_web_platform(std::uint32_t seed) {
    return std::make_unique<WebPlatform>(seed);
}

bool read_web_pictures_ahead(Platform& platform, int count) {
    auto* web = dynamic_cast<WebPlatform*>(&platform);
    return web != nullptr && web->read_pictures_ahead(count);
}

void show_web_frame(bool shown) {
    web_show_frame(shown ? 1 : 0);
}
