// The generated runtime folder through the real loader: every file the game loads is read
// (pictures by libpng and SDL, sounds by SDL), and every cell of every sheet is cut out of it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/assets.h"
#include "platform/sdl/sdl_platform.h"

namespace {

// The loader takes its paths relative to the runtime folder, as the game does when it runs.
class ContentLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dummy drivers let SDL start without a display or sound device; they have to be set
        // before the platform opens.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The working directory belongs to the whole process, so it is kept here for TearDown to
        // put back before another test runs.
        previous_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(GAME_DIR);
        std::string error;
        platform_ = open_sdl_platform(error);
        // A fatal failure leaves SetUp here, before the null platform is used, and the test body
        // is then skipped.
        ASSERT_TRUE(platform_) << error;
        // load_assets is handed only the game, so the platform has to be in it first.
        game_->platform = platform_.get();
        load_assets(*game_);
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when this reset does nothing. Afterwards
        // game_->platform points at a destroyed object, so the game must not be used again.
        platform_.reset();
        std::filesystem::current_path(previous_dir_);
    }

    std::filesystem::path previous_dir_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Game> game_ = std::make_unique<Game>();
};

// Works for any handle array that can be indexed; the count comes from the sheet's own table
// entry. The checks are not fatal, so one run names every cell that failed, with its sheet's path.
template <typename Handles>
void expect_loaded(const Handles& handles, int count, const std::string& what) {
    for (int i = 0; i < count; ++i) {
        EXPECT_NE(handles[static_cast<std::size_t>(i)], kFailedHandle) << what << " cell " << i;
    }
}

TEST_F(ContentLoad, EveryPictureAndEveryCellLoads) {
    const AssetSet& a = game_->assets;
    // Handles and paths share an index: single_images[i] is checked against kSingleImages[i]. The
    // other tables below follow the same rule, so a change of order has to be made on both sides.
    for (std::size_t i = 0; i < kSingleImages.size(); ++i) {
        EXPECT_NE(a.single_images[i], kFailedHandle) << kSingleImages[i];
    }
    expect_loaded(a.count_cells, kCountSheet.cells, kCountSheet.path);
    for (std::size_t i = 0; i < kPitcherSheets.size(); ++i) {
        // One sheet fills one row of handles, so the row goes to the helper whole.
        expect_loaded(a.pitcher_cells[i], kPitcherSheets[i].cells, kPitcherSheets[i].path);
    }
    expect_loaded(a.ball_cells, kBallSheet.cells, kBallSheet.path);
    for (std::size_t i = 0; i < kBatterSheets.size(); ++i) {
        expect_loaded(a.batter_cells[i], kBatterSheets[i].cells, kBatterSheets[i].path);
    }
    for (std::size_t i = 0; i < kShubiSheets.size(); ++i) {
        expect_loaded(a.shubi_cells[i], kShubiSheets[i].cells, kShubiSheets[i].path);
    }
    expect_loaded(a.runner_cells, kRunnerSheet.cells, kRunnerSheet.path);
    expect_loaded(a.gage_gimble_cells, kGageGimbleSheet.cells, kGageGimbleSheet.path);
    expect_loaded(a.gage_zobran_cells, kGageZobranSheet.cells, kGageZobranSheet.path);
    expect_loaded(a.icon_cells, kIconSheet.cells, kIconSheet.path);
    EXPECT_NE(a.gage_st_image, kFailedHandle) << kGageStImage;
    expect_loaded(a.velmon_sp_cells, kVelmonSpSheet.cells, kVelmonSpSheet.path);
    for (std::size_t i = 0; i < kSpecialImages.size(); ++i) {
        EXPECT_NE(a.special_images[i], kFailedHandle) << kSpecialImages[i];
    }
    expect_loaded(a.penta_sp_cells, kPentaSpSheet.cells, kPentaSpSheet.path);
    for (std::size_t i = 0; i < kPentaCutIns.size(); ++i) {
        EXPECT_NE(a.penta_cut_ins[i], kFailedHandle) << kPentaCutIns[i];
    }
    expect_loaded(a.bg3_cells, kFieldSheet.cells, kFieldSheet.path);
}

TEST_F(ContentLoad, EveryPictureDecodes) {
    // Having a handle is a separate matter from having pixels, so this test has the platform
    // decode its pictures and expects zero back.
    EXPECT_EQ(decode_sdl_pictures(*platform_), 0);
}

TEST_F(ContentLoad, EverySoundLoads) {
    const AssetSet& a = game_->assets;
    EXPECT_NE(a.cutin_sound, kFailedHandle);
    EXPECT_NE(a.hit_sound_4, kFailedHandle);
    EXPECT_NE(a.hit_sound_5, kFailedHandle);
    EXPECT_NE(a.type2_sound, kFailedHandle);
}

}  // namespace
