/*
 * Opens a window for each row of a table of settings and compares its size and full-screen state
 * with what the row expects. Each window is closed at the end of its loop pass, before SDL itself
 * is shut down.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/sdl/sdl_window.h"

namespace {

// One set of window settings with the result it should give; `what` names the case in failure
// messages.
struct SettingsCase {
    const char* what;
    WindowSettings settings;
    int w;
    int h;
    bool full_screen;
};

// The window as the command line asks for it, on SDL's headless video driver, whose desktop
// (1024 x 768) has no room for twice the picture.
TEST(WindowSettings, TheWindowOpensAtTheScaleAndModeAskedFor) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const SettingsCase cases[] = {
        {"as always: once, on a small desktop", {}, 640, 480, false},
        {"scale 1", {false, 1}, 640, 480, false},
        {"scale 3, larger than the desktop: as asked", {false, 3}, 1920, 1440, false},
        {"full screen", {true, 0}, 640, 480, true},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        std::unique_ptr<SdlWindow> window = SdlWindow::open(error, c.settings);
        ASSERT_TRUE(window) << error;
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window->window(), &w, &h);
        Uint32 flags = SDL_GetWindowFlags(window->window());
        // A desktop full-screen window takes the size of the desktop, so the sizes in a
        // full-screen row are not compared.
        if (!c.full_screen) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
        // This SDL constant consists of more than one bit and includes the ordinary full-screen
        // bit. Comparing with the whole mask keeps the two modes apart.
        EXPECT_EQ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP,
                  c.full_screen);
    }
    SDL_Quit();
}

}  // namespace
