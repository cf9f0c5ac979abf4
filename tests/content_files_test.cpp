// The generated runtime folder against what the game loads: every picture at the size the
// loader cuts it by, sprites keyed and backgrounds not, and the four sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "art/image_sizes.h"
#include "asset_files.h"
#include "data/assets.h"
#include "play/pitcher_motion.h"
#include "play/pitcher_tricks.h"
#include "test_support.h"

namespace {

const std::filesystem::path kGameDir = GAME_DIR;

// One load as load_assets asks for it: a whole picture (cells 0) or a sheet cut into a grid.
struct LoadCall {
    std::string path;
    int cells = 0;
    int across = 1;
    int down = 1;
    int cell_w = 0;
    int cell_h = 0;
};

class LoadRecorder : public TestPlatform {
  public:
    std::vector<LoadCall> calls;

    int load_image(const std::string& path) override {
        calls.push_back({path});
        return TestPlatform::load_image(path);
    }
    int load_image_cells(const std::string& path, int count, int across, int down, int cell_w,
                         int cell_h, int* handles) override {
        calls.push_back({path, count, across, down, cell_w, cell_h});
        return TestPlatform::load_image_cells(path, count, across, down, cell_w, cell_h, handles);
    }
};

struct BootLoads {
    std::vector<LoadCall> images;
    std::vector<std::string> sounds;
};

BootLoads boot_loads() {
    LoadRecorder recorder;
    auto game = std::make_unique<Game>();
    game->platform = &recorder;
    load_assets(*game);
    return {recorder.calls, recorder.loaded_sounds};
}

bool is_full_screen(const std::string& path) {
    return path == "image/GAZOU/TITLE.bmp" || path == "image/GAZOU/BG.bmp" ||
           path == "image/GAZOU/BGmono.bmp";
}

PictureFile picture_or_fail(const std::string& path) {
    std::string error;
    std::optional<PictureFile> picture = read_picture(kGameDir / path, error);
    EXPECT_TRUE(picture) << path << ": " << error;
    return picture.value_or(PictureFile{});
}

struct KeyCount {
    int keyed = 0;
    int drawn = 0;
};

KeyCount count_key(const PictureFile& p, int x0, int y0, int w, int h) {
    KeyCount count;
    for (int y = y0; y < y0 + h && y < p.h; ++y) {
        for (int x = x0; x < x0 + w && x < p.w; ++x) {
            (p.at(x, y) == kColourKey ? count.keyed : count.drawn) += 1;
        }
    }
    return count;
}

TEST(ContentFiles, EveryPictureTheGameLoadsHasItsCataloguedSize) {
    BootLoads loads = boot_loads();
    ASSERT_FALSE(loads.images.empty());
    for (const LoadCall& call : loads.images) {
        SCOPED_TRACE(call.path);
        int want_w = call.across * call.cell_w;
        int want_h = call.down * call.cell_h;
        if (call.cells == 0) {
            const ImageSize* listed = image_size(call.path);
            ASSERT_TRUE(listed != nullptr || is_full_screen(call.path)) << "no size known";
            want_w = is_full_screen(call.path) ? kScreenW : listed->w;
            want_h = is_full_screen(call.path) ? kScreenH : listed->h;
        } else {
            EXPECT_LE(call.cells, call.across * call.down) << "more cells than the grid holds";
        }
        PictureFile picture = picture_or_fail(call.path);
        EXPECT_EQ(picture.w, want_w);
        EXPECT_EQ(picture.h, want_h);
    }
}

TEST(ContentFiles, FieldPictureIsEightScreensInFourColumnsAndTwoRows) {
    PictureFile field = picture_or_fail(kFieldSheet.path);
    EXPECT_EQ(field.w, 2560);
    EXPECT_EQ(field.h, 960);
}

// The pitch view draws the cell the motion picks straight from the pitcher's sheet.
TEST(ContentFiles, EveryCellAPitcherMotionShowsIsOnItsSheet) {
    auto game = std::make_unique<Game>();
    for (int pitcher = 0; pitcher < kPitcherSets; ++pitcher) {
        game->pitch.pitcher = pitcher;
        int last_cell = 0;
        for (int frame = 1; frame <= kLastPitchFrame; ++frame) {
            game->pitch.frame = frame;
            run_motion(*game);
            last_cell = std::max(last_cell, game->pitch.motion_cell);
        }
        EXPECT_LT(last_cell, kPitcherSheets[static_cast<std::size_t>(pitcher)].cells)
            << kPitcherSheets[static_cast<std::size_t>(pitcher)].path;
    }
}

// Every cell of every sheet the game draws with its colour key: some of it is see-through and
// some of it is drawn, so no cell is blank and none is a solid block.
TEST(ContentFiles, EveryCellOfTheKeyedSheetsHasKeyAndPicture) {
    std::vector<SheetLayout> sheets(kPitcherSheets.begin(), kPitcherSheets.end());
    sheets.insert(sheets.end(), kBatterSheets.begin(), kBatterSheets.end());
    sheets.push_back(kBallSheet);
    sheets.push_back(kIconSheet);
    sheets.push_back(kCountSheet);
    for (const SheetLayout& sheet : sheets) {
        PictureFile picture = picture_or_fail(sheet.path);
        ASSERT_FALSE(picture.pixels.empty()) << sheet.path;
        for (int i = 0; i < sheet.cells; ++i) {
            KeyCount count =
                count_key(picture, (i % sheet.across) * sheet.cell_w,
                          (i / sheet.across) * sheet.cell_h, sheet.cell_w, sheet.cell_h);
            EXPECT_GT(count.keyed, 0) << sheet.path << " cell " << i << " has no transparency";
            EXPECT_GT(count.drawn, 0) << sheet.path << " cell " << i << " is blank";
        }
    }
}

TEST(ContentFiles, SingleSpritesAreKeyedAndBackgroundsAreNot) {
    for (const char* path : {"image/GAZOU/target_b.bmp", "image/GAZOU/homurun.bmp"}) {
        PictureFile picture = picture_or_fail(path);
        KeyCount count = count_key(picture, 0, 0, picture.w, picture.h);
        EXPECT_GT(count.keyed, 0) << path;
        EXPECT_GT(count.drawn, 0) << path;
    }
    for (const char* path : {"image/GAZOU/TITLE.bmp", "image/GAZOU/BG.bmp",
                             "image/GAZOU/BGmono.bmp", "image/GAZOU/BG3.bmp"}) {
        PictureFile picture = picture_or_fail(path);
        ASSERT_FALSE(picture.pixels.empty()) << path;
        EXPECT_EQ(count_key(picture, 0, 0, picture.w, picture.h).keyed, 0)
            << path << " would show holes where it has the key colour";
    }
}

// Zero crossings per second over the strike itself, the first 50 ms: a rough measure of how
// bright a hit sounds (the ringing after it is not what tells a crack from a thud).
double strike_crossings_per_second(const WavFile& wav) {
    constexpr double kStrikeSeconds = 0.05;
    std::size_t end =
        std::min(wav.samples.size(), static_cast<std::size_t>(kStrikeSeconds * wav.sample_rate));
    int crossings = 0;
    for (std::size_t i = 1; i < end; ++i) {
        crossings += (wav.samples[i - 1] < 0) != (wav.samples[i] < 0) ? 1 : 0;
    }
    return crossings / kStrikeSeconds;
}

TEST(ContentFiles, EverySoundIsA44kHzWaveWithSomethingToHear) {
    BootLoads loads = boot_loads();
    ASSERT_EQ(loads.sounds.size(), kSounds.size());
    for (const std::string& path : loads.sounds) {
        std::string error;
        std::optional<WavFile> wav = read_wav(kGameDir / path, error);
        ASSERT_TRUE(wav) << path << ": " << error;
        EXPECT_EQ(wav->format, 1) << path;
        EXPECT_EQ(wav->sample_rate, 44100) << path;
        EXPECT_EQ(wav->channels, 1) << path;
        int peak = 0;
        for (std::int16_t s : wav->samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(peak, 8000) << path << " is too quiet to hear";
        EXPECT_LT(wav->samples.size(), 44100u * 2) << path << " is longer than two seconds";
    }
}

// A bat hit is heard at once: its loudest moment comes in the first few milliseconds, and the
// clean hit rings brighter than the dull one.
TEST(ContentFiles, HitsStrikeAtOnceAndTheCleanHitIsTheBrighter) {
    std::string error;
    std::optional<WavFile> clean = read_wav(kGameDir / "sound/hit5.wav", error);
    ASSERT_TRUE(clean) << error;
    std::optional<WavFile> dull = read_wav(kGameDir / "sound/hit4.wav", error);
    ASSERT_TRUE(dull) << error;
    for (const WavFile* wav : {&*clean, &*dull}) {
        auto loudest = std::max_element(
            wav->samples.begin(), wav->samples.end(), [](std::int16_t a, std::int16_t b) {
                return std::abs(static_cast<int>(a)) < std::abs(static_cast<int>(b));
            });
        double seconds = static_cast<double>(loudest - wav->samples.begin()) / wav->sample_rate;
        EXPECT_LT(seconds, 0.02);
    }
    EXPECT_GT(strike_crossings_per_second(*clean), 1.5 * strike_crossings_per_second(*dull));
}

}  // namespace
