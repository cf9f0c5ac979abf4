#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "platform/sdl/sdl_platform.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kLineHeight = 16;
// The outlined text of a line reaches a few pixels into the next.
constexpr int kOverhang = 3;

bool line_lit(const std::vector<std::uint32_t>& screen, int line) {
    for (int y = line * kLineHeight + kOverhang; y < (line + 1) * kLineHeight; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (screen[static_cast<std::size_t>(y * 640 + x)] == kWhite) {
                return true;
            }
        }
    }
    return false;
}

// However many of the game's pictures and sounds fail, the screen gives them one line: enough to
// tell a player the install is broken without hiding the game under a list.
TEST(BrokenFileReport, OneLineOnTheScreenForEveryFileThatFails) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<Platform> platform = open_sdl_platform(error);
    ASSERT_TRUE(platform) << error;
    // As long as the longest path of the game's own files, and not there.
    const std::string missing = "gone_/SP_GAZOU";

    ASSERT_TRUE(platform->clear_screen());
    platform->present();
    EXPECT_FALSE(line_lit(read_sdl_screen(*platform), 0)) << "nothing to say yet";

    int cells[3] = {};
    EXPECT_EQ(platform->load_image(missing + "/PENTA_CATIN2.bmp"), kFailedHandle);
    EXPECT_EQ(platform->load_image_cells(missing + "/b.bmp", 3, 3, 1, 4, 4, cells), kFailedHandle);
    EXPECT_EQ(platform->load_sound(missing + "/c.wav"), kFailedHandle);
    ASSERT_TRUE(platform->clear_screen());
    platform->present();
    std::vector<std::uint32_t> screen = read_sdl_screen(*platform);
    ASSERT_EQ(screen.size(), 640u * 480u);
    EXPECT_TRUE(line_lit(screen, 0));
    EXPECT_FALSE(line_lit(screen, 1));
}

}  // namespace
