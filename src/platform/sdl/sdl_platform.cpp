/*
 * Runs the game on SDL2: one object takes its drawing, sound, input and file calls and hands them
 * to the window, stores and folders that do the work. Opening starts SDL first, then sound, then
 * the window, and gives up with a reason in `error` when SDL, SDL_ttf or the window cannot be had.
 * In a frame, pump_messages gathers events into the input state, draw calls go to the window's
 * renderer, and show_frame presents the result and moves picture decoding on. The free functions
 * at the end find the SDL object by dynamic_cast and answer empty, zero or false for another
 * platform.
 */
#include "platform/sdl/sdl_platform.h"

#include <SDL_ttf.h>

#include <clocale>
#include <cstdio>
#include <optional>
#include <random>

#include "platform/file_store.h"
#include "platform/game_log.h"
#include "platform/platform_texts.h"
#include "platform/replay_shelf.h"
#include "platform/screen_platform.h"
#include "platform/sdl/desktop_volume.h"
#include "platform/sdl/held_stderr.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_images.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_window.h"
#include "platform/startup_marks.h"

namespace {

// SDL and SDL_ttf for as long as the platform lives.
class SdlSession {
  public:
    // Video and SDL_ttf are required, so their failure ends the start with the reason in `error`;
    // controllers are optional, so theirs is only logged and `error` stays as it was.
    static std::unique_ptr<SdlSession> start(std::string& error, Language language) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = platform_text(language, PlatformText::no_window, {SDL_GetError()});
            return nullptr;
        }
        // Made as soon as SDL_Init has succeeded, so that the later return on a font failure still
        // runs the destructor and with it SDL_Quit.
        auto session = std::make_unique<SdlSession>();
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            say_in_game_log(
                "%s",
                platform_text(language, PlatformText::no_controllers, {SDL_GetError()}).c_str());
        }
        if (TTF_Init() != 0) {
            error = platform_text(language, PlatformText::no_font_renderer, {TTF_GetError()});
            return nullptr;
        }
        session->ttf_ = true;
        return session;
    }

    // Public for make_unique; sessions come from start. Copying is deleted because each copy's
    // destructor would shut SDL down again.
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() {
        if (ttf_) {
            TTF_Quit();
        }
        SDL_Quit();
    }

  private:
    // True only once TTF_Init has succeeded, so a session dropped halfway does not call TTF_Quit
    // without its matching start.
    bool ttf_ = false;
};

// The platform itself. It keeps little state of its own: whether the window was closed, how many
// pictures failed late, and the frame count that times background decoding.
class SdlPlatform : public ScreenPlatform {
  public:
    // The parameters are moved into the members first, so the later initialisers must read window_
    // and sound_; `window` and `sound` are null by then.
    SdlPlatform(std::unique_ptr<SdlSession> session, std::unique_ptr<FontFinder> fonts,
                std::unique_ptr<SoundStore> sound, std::unique_ptr<SdlWindow> window,
                const SdlSettings& settings)
        : ScreenPlatform(PlatformText::broken_file_terminal),
          session_(std::move(session)),
          sound_(std::move(sound)),
          window_(std::move(window)),
          images_(window_->renderer(), window_->picture_in_memory(), settings.folders.data,
                  settings.language),
          text_(window_->renderer(), std::move(fonts), settings.language),
          data_files_(settings.folders.data),
          save_files_(settings.folders.save.empty()
                          ? std::nullopt
                          : std::optional<FileStore>(settings.folders.save)),
          replay_folder_(settings.folders.replays),
          language_(settings.language),
          volume_(*sound_, settings.settings_folder, settings.language, settings.volume_percent,
                  [this](std::string_view line) { faults().report(std::string(line)); }) {
        if (!text_.default_error().empty()) {
            faults().missing_font(text_.default_error());
        }
        // The game reads no text; without this an input method could swallow key presses.
        SDL_StopTextInput();
        // Runs whenever a file that passed its load turns out not to decode, on a draw or in
        // decode_pictures. The count is what decode_pictures measures, so it must go up on each
        // report.
        images_.on_late_failure([this](const std::string& path) {
            ++late_failures_;
            faults().broken_file(path);
        });
    }

    SoundVolume sound_volume() const { return volume_.volume(); }

    // Call once a frame, before the game reads its input. begin_events comes once, ahead of both
    // loops, so presses that arrive during the wait below still count for this frame. Once it has
    // answered true it goes on doing so, since closing_ is never cleared.
    bool pump_messages() override {
        SDL_Event event;
        input_.begin_events();
        while (SDL_PollEvent(&event) != 0) {
            handle(event);
        }
        // While the window is put away the game stands still, whatever state it is in.
        while (!closing_ && !window_->active() && SDL_WaitEvent(&event) != 0) {
            // The same handler as above, so a close request that arrives while the window is away
            // sets closing_ and ends the wait. An SDL_WaitEvent error answers 0 and ends it too.
            handle(event);
        }
        return closing_;
    }

    bool clear_screen() override { return window_->clear(); }
    std::vector<std::uint32_t> read_screen() const { return window_->read_screen(); }
    long text_renders() const { return text_.renders(); }
    // Answers only the failures met during this call, as the rise in late_failures_: with 2
    // reported earlier and 3 afterwards, the answer is 1. Files that failed on an earlier draw are
    // not counted again.
    int decode_pictures() {
        int before = late_failures_;
        while (images_.decode_next()) {
        }
        return late_failures_ - before;
    }

    void draw_image(int x, int y, int handle, bool use_key) override {
        images_.draw(x, y, handle, use_key);
    }
    void draw_image_centred(float x, float y, double scale, double angle, int handle, bool use_key,
                            bool mirror) override {
        images_.draw_centred(x, y, scale, angle, handle, use_key, mirror);
    }

    void draw_line(int x1, int y1, int x2, int y2, int colour) override {
        set_draw_colour(colour);
        SDL_RenderDrawLine(window_->renderer(), x1, y1, x2, y2);
    }

    void draw_text(int x, int y, int colour, int font, std::string_view text) override {
        text_.draw(x, y, colour, font, text);
    }
    void draw_default_text(int x, int y, int colour, std::string_view text) override {
        text_.draw_default(x, y, colour, text);
    }
    // The mode is passed to the images alone, and the second argument is ignored; lines are drawn
    // unblended whatever is set here, because set_draw_colour turns blending off.
    void set_blend_mode(BlendMode mode, int) override { images_.set_blend_mode(mode); }

    void set_colour_key(int r, int g, int b) override { images_.set_colour_key(r, g, b); }
    // A failure is reported here and the failed handle still returned, so the caller need not
    // report it again.
    int load_sound(const std::string& path) override {
        int handle = sound_->load(path);
        if (handle == kFailedHandle) {
            faults().broken_file(path);
        }
        return handle;
    }
    int create_font(const std::string& face, int size, int thickness) override {
        std::string error;
        int handle = text_.create_font(face, size, thickness, error);
        if (handle == kFailedHandle) {
            faults().missing_font(error);
        }
        return handle;
    }
    void need_pictures(std::span<const int> handles, PictureNeed need) override {
        images_.decode_first(handles);
        // The frame that draws them, the one after this, is the screen the player sees first.
        if (need == PictureNeed::next_frame) {
            // Counted in calls of show_frame: asked before the first one, presents_ is 0 and this
            // gives 2. The first present ends the current frame, the second shows the named
            // pictures, and decoding of the rest starts right after it. Asking again before then
            // moves the start later.
            decode_rest_at_ = presents_ + 2;
        }
    }
    void play_sound(int handle) override { sound_->play(handle); }
    void set_sound_volume(SoundVolume volume) override { volume_.set(volume); }

    int mouse_buttons() override { return input_.mouse_buttons(); }
    void mouse_position(int& x, int& y) override { window_->mouse_position(x, y); }
    void key_states(KeyStates& keys) override { input_.key_states(keys); }
    int pad_buttons(int pad) override { return input_.pad_buttons(pad); }

    // Without a save folder progress files are neither there nor writable: nothing is written
    // anywhere the player did not choose.
    std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes) override {
        if (!is_progress_file(path)) {
            return data_files_.read(path, max_bytes);
        }
        return save_files_ ? save_files_->read(in_save_folder(path), max_bytes) : std::nullopt;
    }
    // Progress files go to the save folder, other paths to the data folder. With no save folder
    // chosen a progress file is not written and the answer is false, so the caller must be ready
    // for that.
    bool write_file(const std::string& path, std::string_view bytes) override {
        if (!is_progress_file(path)) {
            return data_files_.write(path, bytes);
        }
        return save_files_ && save_files_->write(in_save_folder(path), bytes);
    }
    bool file_exists(const std::string& path) override {
        if (!is_progress_file(path)) {
            return data_files_.exists(path);
        }
        return save_files_ && save_files_->exists(in_save_folder(path));
    }

    std::uint32_t random_seed() override { return std::random_device{}(); }
    std::optional<std::string> keep_replay(const std::string& name, bool best_score,
                                           std::string_view bytes) override {
        return keep_replay_in(replay_folder_, name, best_score, bytes, std::time(nullptr),
                              language_);
    }

    int tick_ms() override { return clock_.tick_ms(); }
    void sleep_ms(int ms) override { clock_.sleep_ms(ms); }
    Language language() const override { return language_; }

  private:
    void fill_rect(const ScreenRect& box, int colour) override {
        window_->fill(SDL_Rect{box.x, box.y, box.w, box.h}, sdl_colour(colour));
    }
    int load_picture(const std::string& path) override { return images_.load_image(path); }
    int load_picture_cells(const std::string& path, int count, int across, int down, int cell_w,
                           int cell_h, int* handles) override {
        return images_.load_image_cells(path, count, across, down, cell_w, cell_h, handles);
    }
    void draw_console_line(int y, const std::string& line) override {
        text_.draw_edged(0, y, line);
    }
    int console_text_width(std::string_view text) override { return text_.default_width(text); }

    // The picture is presented before any decoding work, so the time spent making textures falls
    // after the player has been shown the frame. The count must go up exactly once per present, or
    // the start set by need_pictures comes at the wrong frame.
    void show_frame() override {
        window_->present();
        sound_->poll();
        // Once the screen the game named its pictures for shows, the pictures it did not draw
        // are decoded on a thread of their own, and each frame takes those done: the player sees
        // it at once, its frames keep their pace, and no later screen waits long for a picture on
        // its first frame.
        if (++presents_ == decode_rest_at_) {
            images_.decode_rest_in_background();
        }
        images_.take_decoded();
    }

    // Shared by both loops of pump_messages. Quit and window events stop here; the rest go on to
    // input_, which also follows controllers.
    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                closing_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    closing_ = true;
                }
                break;
            case SDL_KEYDOWN:
                // Key repeats are left out, or holding F11 or Alt+Enter would flip the window back
                // and forth.
                if (event.key.repeat == 0 && (event.key.keysym.scancode == SDL_SCANCODE_F11 ||
                                              (event.key.keysym.scancode == SDL_SCANCODE_RETURN &&
                                               (event.key.keysym.mod & KMOD_ALT) != 0))) {
                    window_->toggle_full_screen();
                }
                if (std::optional<SoundVolume> volume = volume_.after_key(event.key)) {
                    set_sound_volume(*volume);
                }
                // Reached also for a key that has just toggled the window or changed the volume,
                // so input_ sees every key press.
                input_.handle_event(event);
                break;
            default:
                input_.handle_event(event);
                break;
        }
    }

    // The save folder holds what the portable folder keeps in its save/.
    static std::string in_save_folder(const std::string& path) {
        // Cuts a fixed number of characters without looking at them, so callers must have checked
        // the path with is_progress_file first. A path shorter than the folder name would make
        // substr throw.
        return path.substr(kSaveFolderName.size());
    }

    // Sets renderer state that stays until changed, so it is called before each line. Without the
    // blend mode reset, a mode left on the renderer could mix the line with what lies under it.
    void set_draw_colour(int colour) {
        SDL_Color c = sdl_colour(colour);
        SDL_SetRenderDrawBlendMode(window_->renderer(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(window_->renderer(), c.r, c.g, c.b, c.a);
    }

    // The order of these members matters: they are built from the top down and destroyed from the
    // bottom up. images_ and text_ take the renderer from window_, and their textures must go
    // before it does; session_ comes first so that SDL shuts down after everything that uses it.
    std::unique_ptr<SdlSession> session_;
    std::unique_ptr<SoundStore> sound_;
    std::unique_ptr<SdlWindow> window_;
    ImageStore images_;
    TextStore text_;
    InputDevices input_;
    FileStore data_files_;
    // Empty when no save folder was chosen; each use must check it before reaching through.
    std::optional<FileStore> save_files_;
    std::filesystem::path replay_folder_;
    Language language_;
    TickClock clock_;
    DesktopVolume volume_;
    bool closing_ = false;
    int late_failures_ = 0;
    int presents_ = 0;
    // The presents_ value at which background decoding starts. It stays 0 until need_pictures asks
    // for the next frame, and 0 is never met, because presents_ is already 1 at the first
    // comparison.
    int decode_rest_at_ = 0;
};

}  // namespace

std::unique_ptr<Platform> open_sdl_platform(std::string& error, const SdlSettings& settings) {
    tighten_timer_slack();
    lead_game_log_to(write_game_stderr);
    // X keeps a second copy of the caption in the locale's character set, which tools such as
    // xdotool read; in the "C" locale SDL garbles the Japanese there. Numbers are not touched.
    std::setlocale(LC_CTYPE, "");
    // SDL reads this hint as each texture is created, so it has to be set before the first one;
    // scaled pictures then keep hard pixel edges.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // fontconfig reads its caches while SDL starts and opens the window.
    auto fonts = std::make_unique<FontFinder>();
    // On an early return the locals go in reverse order, so sound, declared after the session, is
    // gone before SDL shuts down.
    std::unique_ptr<SdlSession> session = SdlSession::start(error, settings.language);
    if (!session) {
        return nullptr;
    }
    // The audio device is looked for while the window opens and the game boots.
    auto sound = std::make_unique<SoundStore>(settings.folders.data, settings.language);
    // A copy, since the settings are const. The language of the whole run replaces whatever the
    // window settings carried.
    WindowSettings window_settings = settings.window;
    window_settings.language = settings.language;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(error, window_settings);
    if (!window) {
        return nullptr;
    }
    mark_startup_phase("sdl");
    return std::make_unique<SdlPlatform>(std::move(session), std::move(fonts), std::move(sound),
                                         std::move(window), settings);
}

std::vector<std::uint32_t> read_sdl_screen(Platform& platform) {
    auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
    return sdl == nullptr ? std::vector<std::uint32_t>{} : sdl->read_screen();
}

bool save_sdl_screen(Platform& platform, const std::string& path, std::string& error) {
    constexpr int kBytesPerPixel = 4;
    std::vector<std::uint32_t> pixels = read_sdl_screen(platform);
    // Covers both a platform that is not SDL's and a screen that could not be read; the surface
    // below needs a full picture of pixels.
    if (pixels.empty()) {
        error = "nothing drawn to read back";
        return false;
    }
    // The surface borrows the vector's memory instead of copying it, so `pixels` must outlive it
    // and stay unresized; being declared earlier, it is destroyed later. A row is 640 x 4 = 2560
    // bytes, and the format matches the 0xRRGGBB values, whose top byte is unused.
    SurfacePtr screen(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), kScreenWidth, kScreenHeight, kBytesPerPixel * 8,
        kScreenWidth * kBytesPerPixel, SDL_PIXELFORMAT_RGB888));
    if (!screen) {
        error = SDL_GetError();
        return false;
    }
    return save_png(screen.get(), path, error);
}

long sdl_text_renders(Platform& platform) {
    auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
    return sdl == nullptr ? 0 : sdl->text_renders();
}

std::optional<SoundVolume> sdl_sound_volume(Platform& platform) {
    auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
    return sdl == nullptr ? std::nullopt : std::optional(sdl->sound_volume());
}

// Goes through the same late-failure callback as play does, so broken files are also reported to
// the player's fault list. An answer of 0 can mean that no file failed or that none was left to
// decode.
int decode_sdl_pictures(Platform& platform) {
    auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
    return sdl == nullptr ? 0 : sdl->decode_pictures();
}
