/*
 * Drives the platform opened by open_sdl_platform through its public calls and checks the result
 * by reading the screen back with read_sdl_screen. Each fixture test gets a new platform with a
 * cleared screen and a folder for the files it writes. Pictures are built in memory by bmp(),
 * written by file(), loaded by path, drawn, and then compared pixel by pixel through at(). Pixels
 * may be read from a file long after load_image returned, so a picture's file has to stay in place
 * until its first draw. Input tests queue SDL events first and then pump them, as one frame of the
 * game would.
 */
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

using Pixel = std::uint32_t;  // 0xRRGGBB

// The tests pass this same colour to set_colour_key as 128, 128, 255, so the two have to change
// together.
constexpr Pixel kKey = 0x8080FF;
constexpr Pixel kRed = 0xFF0000;
constexpr Pixel kBlue = 0x0000FF;
constexpr Pixel kGreen = 0x00FF00;
constexpr Pixel kWhite = 0xFFFFFF;
constexpr Pixel kBlack = 0x000000;
constexpr Pixel kGrey = 0x808080;

// Appends the lowest `size` bytes of value, least significant first, which is the byte order of
// BMP header fields. For example, 54 in 4 bytes becomes 36 00 00 00 in hexadecimal.
void put_le(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A 24-bit BMP of w x h pixels coloured by `colour(x, y)`.
std::string bmp(int w, int h, const std::function<Pixel(int, int)>& colour) {
    // BMP rows are padded to a multiple of 4 bytes. Width 4 needs 12 bytes and stays at 12, while
    // width 5 needs 15 and becomes 16.
    int row_bytes = (w * 3 + 3) / 4 * 4;
    std::string bytes = "BM";
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header. This
    // field is the size of the whole file: a 4 x 4 picture has 12-byte rows and comes to 54 + 48 =
    // 102 bytes.
    put_le(bytes, static_cast<std::uint32_t>(54 + row_bytes * h), 4);
    put_le(bytes, 0, 4);
    put_le(bytes, 54, 4);
    put_le(bytes, 40, 4);
    put_le(bytes, static_cast<std::uint32_t>(w), 4);
    put_le(bytes, static_cast<std::uint32_t>(h), 4);
    put_le(bytes, 1, 2);
    put_le(bytes, 24, 2);
    // Six zero fields of 4 bytes fill the info header up to its 40 bytes: 4 + 4 + 4 + 2 + 2 + 24.
    // Zero in the first of them means the pixels are not compressed.
    for (int i = 0; i < 6; ++i) {
        put_le(bytes, 0, 4);
    }
    // A positive height in the header means the bottom row is stored first, so y runs downwards
    // while colour() still counts rows from the top.
    for (int y = h - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            Pixel p = colour(x, y);
            // A 24-bit BMP stores each pixel as blue, green, red, so the low byte of 0xRRGGBB goes
            // first.
            row += static_cast<char>(p & 0xFF);
            row += static_cast<char>((p >> 8) & 0xFF);
            row += static_cast<char>((p >> 16) & 0xFF);
        }
        row.resize(static_cast<std::size_t>(row_bytes), '\0');
        bytes += row;
    }
    return bytes;
}

// The real platform on SDL's headless drivers, with files in a fresh folder.
class SdlPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL picks its drivers when its subsystems start, so both variables must be set before
        // the platform is opened.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id in the name keeps test programs that run at the same time out of each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("sdl_platform_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::string error;
        platform_ = open_sdl_platform(error);
        ASSERT_TRUE(platform_) << error;
        // The tests take black to mean that nothing was drawn, which holds only if they start from
        // a cleared screen.
        ASSERT_TRUE(platform_->clear_screen());
    }
    void TearDown() override {
        // The platform goes before the folder, because it may still read picture files from there,
        // even on a thread of its own.
        platform_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Writes the bytes under the test's folder and returns the full path. The temporary stream is
    // closed at the end of its statement, so the file is complete before a caller loads it. An
    // existing file of that name is replaced, which some tests use to change a picture after
    // loading it.
    std::string file(const std::string& name, const std::string& bytes) {
        std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Reads the whole screen back for one pixel, found at y * 640 + x. An empty screen gives a
    // value with its top byte set, which equals none of the 0xRRGGBB colours, so the caller's
    // comparison fails too instead of reading past the end.
    Pixel at(int x, int y) {
        std::vector<Pixel> screen = read_sdl_screen(*platform_);
        EXPECT_EQ(screen.size(), 640u * 480u);
        return screen.empty() ? 0xDEADBEEF : screen[static_cast<std::size_t>(y * 640 + x)];
    }

    std::filesystem::path dir_;
    std::unique_ptr<Platform> platform_;
};

TEST_F(SdlPlatformTest, BoxCoversItsCornerButNotTheFarOne) {
    // The second corner is exclusive: columns 10 to 29 and rows 20 to 39 are filled, so (29, 39)
    // is the last green pixel.
    platform_->fill_box(10, 20, 30, 40, platform_->make_colour(0, 255, 0));
    EXPECT_EQ(at(10, 20), kGreen);
    EXPECT_EQ(at(29, 39), kGreen);
    EXPECT_EQ(at(30, 39), kBlack);
    EXPECT_EQ(at(29, 40), kBlack);
    EXPECT_EQ(at(9, 20), kBlack);
}

TEST_F(SdlPlatformTest, KeyColourIsClearOnlyWhenTheDrawAsksForIt) {
    platform_->set_colour_key(128, 128, 255);
    int image = platform_->load_image(
        file("keyed.bmp", bmp(4, 4, [](int x, int) { return x < 2 ? kKey : kRed; })));
    ASSERT_NE(image, kFailedHandle);
    platform_->fill_box(0, 0, 100, 100, platform_->make_colour(128, 128, 128));
    // The grey box lies under both draws. The left two columns of the picture have the key colour,
    // so the first draw lets grey through at x = 10 and starts red at x = 12, while the second
    // shows the key colour itself at x = 50.
    platform_->draw_image(10, 10, image, true);
    platform_->draw_image(50, 10, image, false);
    EXPECT_EQ(at(10, 10), kGrey);
    EXPECT_EQ(at(12, 10), kRed);
    EXPECT_EQ(at(50, 10), kKey);
    EXPECT_EQ(at(52, 10), kRed);
}

// Rows of a 24-bit picture are read to their last pixel, padded (width 5) or not (width 4), and
// only pixels of the key colour turn clear.
TEST_F(SdlPlatformTest, EveryPixelArrivesAsStoredAndOnlyTheKeyTurnsClear) {
    platform_->set_colour_key(128, 128, 255);
    for (int w : {4, 5}) {
        auto colour = [w](int x, int y) {
            // Each pixel gets a colour of its own, numbered from 1 so that none is black. The
            // largest factor is 15, for width 5, and 0x102030 * 15 = 0xF1E2D0 still fits in 24
            // bits. The key colour sits at the end of the middle row, right before the padding
            // when there is any.
            return x == w - 1 && y == 1 ? kKey : static_cast<Pixel>(0x102030 * (y * w + x + 1));
        };
        int image = platform_->load_image(file("rows.bmp", bmp(w, 3, colour)));
        ASSERT_NE(image, kFailedHandle);
        ASSERT_TRUE(platform_->clear_screen());
        platform_->draw_image(100, 100, image, false);
        platform_->draw_image(200, 100, image, true);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < w; ++x) {
                EXPECT_EQ(at(100 + x, 100 + y), colour(x, y)) << w << ": " << x << "," << y;
                // On the cleared screen a clear pixel shows up as black.
                Pixel keyed = colour(x, y) == kKey ? kBlack : colour(x, y);
                EXPECT_EQ(at(200 + x, 100 + y), keyed) << w << ": " << x << "," << y;
            }
        }
    }
}

TEST_F(SdlPlatformTest, CellsAreCutLeftToRightThenTopToBottom) {
    const Pixel colours[] = {kRed, kGreen, kBlue, kWhite};
    // Two columns and two rows of 3 x 2 cells.
    std::string sheet = bmp(6, 4, [&](int x, int y) { return colours[(y / 2) * 2 + x / 3]; });
    int handles[4] = {};
    // The numbers are the cell count, columns, rows, cell width and cell height. Pixel (4, 3) of
    // the sheet belongs to cell (3 / 2) * 2 + 4 / 3 = 3, which is white.
    ASSERT_EQ(platform_->load_image_cells(file("sheet.bmp", sheet), 4, 2, 2, 3, 2, handles), 0);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(handles[i], kFailedHandle) << i;
        platform_->draw_image(100 + 10 * i, 100, handles[i], false);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(at(100 + 10 * i, 100), colours[i]) << i;
        // Offset (2, 1) is the last pixel of a 3 x 2 cell, and one column further the screen must
        // still be black, so a cell cut too wide is noticed.
        EXPECT_EQ(at(102 + 10 * i, 101), colours[i]) << i;
        EXPECT_EQ(at(103 + 10 * i, 100), kBlack) << "cell " << i << " is 3 wide";
    }
}

TEST_F(SdlPlatformTest, BadFilesGiveFailedHandlesThatDrawNothing) {
    int handles[6] = {};
    EXPECT_EQ(platform_->load_image((dir_ / "missing.bmp").string()), kFailedHandle);
    EXPECT_EQ(platform_->load_image(file("corrupt.bmp", "BM not a picture")), kFailedHandle);
    // When the sheet itself cannot be read, the call reports failure and also marks every
    // requested handle as failed, so callers may draw them without a check.
    EXPECT_EQ(platform_->load_image_cells((dir_ / "gone.bmp").string(), 6, 6, 1, 2, 2, handles),
              kFailedHandle);
    for (int handle : handles) {
        EXPECT_EQ(handle, kFailedHandle);
    }

    // Room for four cells of a grid of six: the last two fail, the others draw.
    std::string small = bmp(8, 2, [](int, int) { return kWhite; });
    // The sheet is 8 pixels wide and cells are 2 wide, so cells 0 to 3 fit while cells 4 and 5
    // would start at x = 8 and x = 10. The call still returns 0, so success does not mean that
    // each handle is usable.
    EXPECT_EQ(platform_->load_image_cells(file("small.bmp", small), 6, 6, 1, 2, 2, handles), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(handles[i], kFailedHandle) << i;
    }
    EXPECT_EQ(handles[4], kFailedHandle);
    EXPECT_EQ(handles[5], kFailedHandle);

    platform_->draw_image(0, 0, handles[5], false);
    // A number that was not taken from a load has to be ignored like a failed handle. The sheet is
    // white, so a stray draw would show against the black screen.
    platform_->draw_image(0, 0, 12345, false);
    platform_->draw_image_centred(5, 5, 1, 0, kFailedHandle, true, false);
    EXPECT_EQ(at(0, 0), kBlack);
    EXPECT_EQ(at(5, 5), kBlack);

    EXPECT_EQ(platform_->load_sound((dir_ / "gone.wav").string()), kFailedHandle);
    platform_->play_sound(kFailedHandle);
}

// A file whose header is sound loads; its pixels are read on its first draw, or before it on a
// thread of their own, and a file damaged past its header fails then.
// As at start-up: the game names the pictures of the frame after this one (the title's first);
// the others are decoded once that frame is shown, while frames go on.
TEST_F(SdlPlatformTest, PixelsAreReadOnTheFirstDrawOrOnceTheNamedFrameWasShown) {
    auto red = [](int, int) { return kRed; };
    auto blue = [](int, int) { return kBlue; };
    std::string drawn = file("drawn.bmp", bmp(2, 2, red));
    std::string shown = file("shown.bmp", bmp(2, 2, red));
    int drawn_handle = platform_->load_image(drawn);
    int shown_handle = platform_->load_image(shown);
    const int named[] = {drawn_handle};
    platform_->need_pictures(named, PictureNeed::next_frame);
    platform_->present();
    // Rewriting a file after it was loaded reveals when its pixels were read: blue means after the
    // rewrite, red means before it.
    file("drawn.bmp", bmp(2, 2, blue));
    platform_->draw_image(0, 0, drawn_handle, false);
    EXPECT_EQ(at(0, 0), kBlue) << "one frame shown: nothing decoded yet";
    platform_->present();
    // Frames go on while the decoding thread reads the file.
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
         std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Frames have to keep being presented during the wait, because the test covers decoding
        // that goes on beside them.
        platform_->present();
    }
    // The picture should be in memory by now, so this change must come too late to be seen.
    file("shown.bmp", bmp(2, 2, blue));
    platform_->draw_image(4, 0, shown_handle, false);
    EXPECT_EQ(at(4, 0), kRed) << "two frames shown: decoded while the frames went on";

    std::string whole = bmp(4, 4, red);
    // 60 bytes hold the 54-byte header and just two of the 16 pixels, so the load succeeds and the
    // damage comes to light when the pixels are read.
    int cut_handle = platform_->load_image(file("cut.bmp", whole.substr(0, 60)));
    ASSERT_NE(cut_handle, kFailedHandle);
    int fresh_handle = platform_->load_image(file("fresh.bmp", bmp(2, 2, red)));
    file("fresh.bmp", bmp(2, 2, blue));
    // Two pictures are still undecoded here, the cut one and the fresh one, and the call has to
    // return 1. The cut one then draws nothing.
    EXPECT_EQ(decode_sdl_pictures(*platform_), 1);
    ASSERT_TRUE(platform_->clear_screen());
    platform_->draw_image(8, 0, cut_handle, false);
    platform_->draw_image(12, 0, fresh_handle, false);
    EXPECT_EQ(at(8, 0), kBlack);
    EXPECT_EQ(at(12, 0), kBlue) << "decoded after the file changed";
}

class CentredDraw : public SdlPlatformTest {
  protected:
    // 4 x 2: the left half red, the right half blue.
    int halves() {
        return platform_->load_image(
            file("halves.bmp", bmp(4, 2, [](int x, int) { return x < 2 ? kRed : kBlue; })));
    }
};

TEST_F(CentredDraw, ScalesAboutTheCentre) {
    // At scale 2 the 4 x 2 picture becomes 8 x 4. Around (100, 100) it covers columns 96 to 103
    // and rows 98 to 101, and the four black checks are the pixels just outside each side.
    platform_->draw_image_centred(100, 100, 2, 0, halves(), true, false);
    EXPECT_EQ(at(96, 98), kRed);
    EXPECT_EQ(at(103, 101), kBlue);
    EXPECT_EQ(at(95, 100), kBlack);
    EXPECT_EQ(at(104, 100), kBlack);
    EXPECT_EQ(at(100, 97), kBlack);
    EXPECT_EQ(at(100, 102), kBlack);
}

TEST_F(CentredDraw, MirrorSwapsLeftAndRight) {
    platform_->draw_image_centred(100, 100, 2, 0, halves(), true, true);
    EXPECT_EQ(at(97, 100), kBlue);
    EXPECT_EQ(at(102, 100), kRed);
}

TEST_F(CentredDraw, PositiveAnglesTurnClockwise) {
    // A quarter turn clockwise brings the left half up.
    platform_->draw_image_centred(100, 100, 2, 3.14159 / 2, halves(), true, false);
    // The turned picture is 4 wide and 8 high, so it reaches rows 97 and 102, which the unturned
    // one leaves black, and no longer reaches column 96.
    EXPECT_EQ(at(100, 97), kRed);
    EXPECT_EQ(at(100, 102), kBlue);
    EXPECT_EQ(at(96, 100), kBlack);
}

TEST_F(CentredDraw, ScaleZeroDrawsNothing) {
    platform_->draw_image_centred(100, 100, 0, 0, halves(), true, false);
    for (int x = 95; x <= 105; ++x) {
        EXPECT_EQ(at(x, 100), kBlack) << x;
    }
}

TEST_F(SdlPlatformTest, MultiplyDarkensTheScreenExceptWhereKeyed) {
    platform_->set_colour_key(128, 128, 255);
    int image = platform_->load_image(
        file("shade.bmp", bmp(4, 1, [](int x, int) { return x < 2 ? kKey : kGrey; })));
    platform_->fill_box(0, 0, 100, 100, platform_->make_colour(200, 100, 250));
    platform_->set_blend_mode(BlendMode::multiply, 128);
    platform_->draw_image(10, 10, image, true);
    // The blend mode stays in force for later draws until it is set again, so it is reset before
    // the image is drawn plainly.
    platform_->set_blend_mode(BlendMode::none, 0);
    platform_->draw_image(20, 10, image, true);
    EXPECT_EQ(at(10, 10), 0xC864FAu) << "keyed pixels leave the screen alone";
    Pixel shaded = at(12, 10);
    // Multiplying by grey 128 of 255 roughly halves each channel: 200, 100, 250 become 100, 50,
    // 125. The margin of 1 allows for rounding, as 200 * 128 / 255 is 100.4.
    EXPECT_NEAR(static_cast<int>(shaded >> 16), 100, 1);
    EXPECT_NEAR(static_cast<int>((shaded >> 8) & 0xFF), 50, 1);
    EXPECT_NEAR(static_cast<int>(shaded & 0xFF), 125, 1);
    EXPECT_EQ(at(22, 10), kGrey) << "none draws the image as it is again";
}

// Looks for one pixel of exactly this colour in columns x1 to x2 - 1 and rows y1 to y2 - 1.
// Nothing is range-checked, so the box must lie within 640 x 480 and the screen must have been
// read in full.
bool any_lit(const std::vector<Pixel>& screen, int x1, int y1, int x2, int y2, Pixel colour) {
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            if (screen[static_cast<std::size_t>(y * 640 + x)] == colour) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(SdlPlatformTest, JapaneseTextDrawsInItsFontAndColour) {
    int font = platform_->create_font("ＭＳ ゴシック", 32, 8);
    ASSERT_NE(font, kFailedHandle);
    platform_->draw_text(100, 100, platform_->make_colour(255, 255, 0), font, "バンガロッタ");
    // Text in a failed font must leave no trace: this one would appear from row 300 on, inside the
    // area that the last check wants free of yellow.
    platform_->draw_text(100, 300, 0xFFFF00, kFailedHandle, "バンガロッタ");
    std::vector<Pixel> screen = read_sdl_screen(*platform_);
    EXPECT_TRUE(any_lit(screen, 100, 100, 300, 140, 0xFFFF00));
    EXPECT_FALSE(any_lit(screen, 0, 0, 640, 99, 0xFFFF00));
    EXPECT_FALSE(any_lit(screen, 0, 141, 640, 480, 0xFFFF00));
}

TEST_F(SdlPlatformTest, ConsoleIsDrawnOverEveryPresentedFrame) {
    // Printed once, before the loop. Each frame is then cleared and painted blue all over, so the
    // text can be there only if present() draws it again on top of the game's picture.
    platform_->print_console("read error\n");
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(platform_->clear_screen());
        platform_->fill_box(0, 0, 640, 480, platform_->make_colour(0, 0, 255));
        platform_->present();
        std::vector<Pixel> screen = read_sdl_screen(*platform_);
        EXPECT_TRUE(any_lit(screen, 0, 0, 120, 17, kWhite)) << frame;
        // The fill is blue, so black in this area can come only from the edge around the letters.
        EXPECT_TRUE(any_lit(screen, 0, 0, 120, 17, kBlack)) << "the black edge, frame " << frame;
        EXPECT_FALSE(any_lit(screen, 0, 18, 640, 480, kWhite)) << frame;
    }
}

// Each derby starts from a seed of its own: the machine's randomness, not a fixed sequence.
TEST_F(SdlPlatformTest, SeedsComeFromTheMachine) {
    std::uint32_t first = platform_->random_seed();
    bool another = false;
    for (int i = 0; i < 4 && !another; ++i) {
        // One differing seed out of four is enough, since an honest random source may repeat a
        // value now and then.
        another = platform_->random_seed() != first;
    }
    EXPECT_TRUE(another);
}

// A press and its release between two frames, as a quick tap or a scripted click gives them.
void push_tap(Uint32 down_type, Uint32 up_type, const std::function<void(SDL_Event&)>& fill) {
    for (Uint32 type : {down_type, up_type}) {
        SDL_Event event{};
        event.type = type;
        fill(event);
        // SDL copies the event into its queue, so the local variable may go out of scope at once.
        // Both events are waiting before the next pump.
        SDL_PushEvent(&event);
    }
}

TEST_F(SdlPlatformTest, TapBetweenFramesCountsAsHeldForOneFrame) {
    push_tap(SDL_KEYDOWN, SDL_KEYUP,
             [](SDL_Event& e) { e.key.keysym.scancode = SDL_SCANCODE_ESCAPE; });
    push_tap(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
             [](SDL_Event& e) { e.button.button = SDL_BUTTON_LEFT; });
    KeyStates keys{};
    // This single pump takes in both the press and the release. Looking at the final state alone
    // would miss the tap, so the press has to be remembered for this frame.
    platform_->pump_messages();
    platform_->key_states(keys);
    EXPECT_EQ(keys[1], 1) << "Escape";
    EXPECT_EQ(platform_->mouse_buttons() & kMouseLeft, kMouseLeft);
    // Reading the buttons must not use up the tap, because several parts of a frame may ask.
    EXPECT_EQ(platform_->mouse_buttons() & kMouseLeft, kMouseLeft) << "read twice in one frame";

    platform_->pump_messages();
    platform_->key_states(keys);
    EXPECT_EQ(keys[1], 0) << "the next frame sees the key up";
    EXPECT_EQ(platform_->mouse_buttons(), 0);
}

TEST_F(SdlPlatformTest, ColoursAreRgbInOneInt) {
    EXPECT_EQ(platform_->make_colour(255, 64, 64), 0xFF4040);
    EXPECT_EQ(platform_->make_colour(128, 128, 255), 0x8080FF);
}

}  // namespace
