/*
 * Draws the same frame repeatedly on a headless platform and watches the counter from
 * sdl_text_renders. The counter should rise for a text that has not been drawn before and stay put
 * for one that has.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/sdl/sdl_platform.h"

namespace {

// A screen that draws the same texts every frame renders their glyphs once, on the first.
TEST(SdlTextRenders, TextsAreRenderedOnceAndThenDrawnFromTheCache) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<Platform> platform = open_sdl_platform(error);
    ASSERT_TRUE(platform) << error;
    int font = platform->create_font("ＭＳ ゴシック", 32, 8);
    ASSERT_NE(font, kFailedHandle);

    // One frame as a game screen would draw it: a fixed text in a created font and a changing one
    // in the default font.
    auto frame = [&](const char* score) {
        EXPECT_TRUE(platform->clear_screen());
        platform->draw_text(10, 10, 0xFFFFFF, font, "バンガロッタ");
        platform->draw_default_text(10, 60, 0xFFFF00, score);
        platform->present();
    };
    long before = sdl_text_renders(*platform);
    frame("123");
    // One render for each of the two texts. Repeating the frame adds none, and changing "123" to
    // "124" adds one, since the fixed text is still cached.
    EXPECT_EQ(sdl_text_renders(*platform) - before, 2);
    frame("123");
    frame("123");
    EXPECT_EQ(sdl_text_renders(*platform) - before, 2);
    frame("124");
    EXPECT_EQ(sdl_text_renders(*platform) - before, 3);
}

}  // namespace
