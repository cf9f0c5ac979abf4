// The backgrounds against the game's geometry: the field picture shows each wall where the
// batted ball meets it, and the pitch view's plate lies where the pitched ball reaches the batter.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "asset_files.h"
#include "data/asset_catalogue.h"
#include "play/field_walls.h"

namespace {

const std::filesystem::path kGameDir = GAME_DIR;

// The field view draws field point (x, y) at this picture pixel, and a height z this many rows
// above its ground point.
constexpr double kPictureX = 1280;
constexpr double kPictureY = 830;
constexpr double kRowsPerUnitDeep = 0.5;
constexpr double kRowsPerUnitHigh = 0.25;

// The walls that close the field, in field units.
constexpr double kSideWall = 850;
constexpr double kSideWallNear = 550;
constexpr double kSideWallFar = 760;
constexpr double kSideWallHeight = 700;
constexpr double kStandsOffset = 300;
constexpr double kBackstop = -220;
constexpr double kBackstopHalfWidth = 80;

int column_of(double x) {
    return static_cast<int>(std::lround(kPictureX + x));
}
int row_of(double y) {
    return static_cast<int>(std::lround(kPictureY - y * kRowsPerUnitDeep));
}

// The picture's colour families, told apart by hue so that shading and texture do not matter.
bool is_wall(Rgb24 c) {
    // The dark teal of the outfield fence and the side walls.
    return green_of(c) > red_of(c) + 30 && green_of(c) > blue_of(c) && blue_of(c) > red_of(c);
}
bool is_chalk(Rgb24 c) {
    return red_of(c) > 230 && green_of(c) > 230 && blue_of(c) > 230;
}
bool is_pole(Rgb24 c) {
    return red_of(c) > 200 && green_of(c) > 170 && blue_of(c) < 100;
}
bool is_grass(Rgb24 c) {
    return green_of(c) > red_of(c) + 40 && red_of(c) > blue_of(c);
}
bool is_net(Rgb24 c) {
    return c == 0x282C3C || c == 0xC8C8C8;
}

class FieldPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        std::optional<PictureFile> read = read_picture(kGameDir / kFieldSheet.path, error);
        ASSERT_TRUE(read) << error;
        ASSERT_EQ(read->w, 2560);
        ASSERT_EQ(read->h, 960);
        picture_ = *read;
        game_->platform = nullptr;
    }

    Rgb24 at(int column, int row) const { return picture_.at(column, row); }

    double fence_depth(double x) {
        fence_depth_at(*game_, x, 0);
        return game_->batted.fence_depth[0];
    }

    PictureFile picture_;
    std::unique_ptr<Game> game_ = std::make_unique<Game>();
};

// A ball whose shadow crosses the foot of the fence is drawn kFenceHeight / 4 rows above it when
// it just clears: the wall must end right there, all along the fence, as the physics has it.
TEST_F(FieldPicture, FenceStandsWhereTheBallMeetsIt) {
    const int wall_rows = static_cast<int>(kFenceHeight * kRowsPerUnitHigh);
    for (double x = -845; x <= 845; x += 5) {
        if (std::abs(std::abs(x) - kFoulPole) < 6) {
            continue;  // the pole stands in front of the wall
        }
        SCOPED_TRACE("x = " + std::to_string(x));
        int column = column_of(x);
        int foot = row_of(fence_depth(x));
        EXPECT_TRUE(is_wall(at(column, foot - 3))) << "no wall just behind the fence line";
        EXPECT_FALSE(is_wall(at(column, foot + 3))) << "wall in front of the fence line";
        EXPECT_TRUE(is_wall(at(column, foot - wall_rows + 4))) << "the wall ends too low";
        EXPECT_FALSE(is_wall(at(column, foot - wall_rows - 4))) << "the wall goes on too high";
    }
}

TEST_F(FieldPicture, FoulLinesRunFromThePlateToThePoles) {
    for (double y = 10; y <= 760; y += 10) {
        for (int side : {-1, 1}) {
            EXPECT_TRUE(is_chalk(at(column_of(side * y), row_of(y))))
                << "no chalk at (" << side * y << ", " << y << ")";
        }
    }
    int foot = row_of(fence_depth(kFoulPole));
    for (int side : {-1, 1}) {
        int column = column_of(side * kFoulPole);
        for (int rise : {20, 100, 140}) {
            EXPECT_TRUE(is_pole(at(column, foot - rise)))
                << "no pole at x = " << side * kFoulPole << ", " << rise << " rows up";
        }
    }
}

TEST_F(FieldPicture, SideWallsStandsAndBackstopCloseTheField) {
    const int wall_rise = static_cast<int>(kSideWallHeight * kRowsPerUnitHigh);
    for (int side : {-1, 1}) {
        int column = column_of(side * kSideWall);
        double middle = (kSideWallNear + kSideWallFar) / 2;
        EXPECT_TRUE(is_wall(at(column, row_of(middle)))) << side;
        EXPECT_TRUE(is_wall(at(column, row_of(kSideWallFar) - wall_rise + 4))) << side;
        EXPECT_FALSE(is_wall(at(column, row_of(kSideWallFar) - wall_rise - 6))) << side;
        EXPECT_FALSE(is_wall(at(column, row_of(kSideWallNear) + 6))) << side;

        // The stands begin on the line y = |x| - 300: crowd beyond it, grass before its wall.
        for (double x : {200.0, 500.0, 700.0}) {
            int line = row_of(x - kStandsOffset);
            EXPECT_FALSE(is_grass(at(column_of(side * x), line + 6))) << side * x;
            EXPECT_TRUE(is_grass(at(column_of(side * x), line - 16))) << side * x;
        }

        int net_column = column_of(side * kBackstopHalfWidth / 2);
        EXPECT_TRUE(is_net(at(net_column, row_of(kBackstop) + 6))) << side;
        EXPECT_FALSE(is_net(at(net_column, row_of(kBackstop) - 6))) << side;
    }
}

// The pitch view draws the batter's depth at row 400 and the plate's middle at column 315.
TEST(PitchViewPicture, HomePlateLiesUnderTheBatter) {
    std::string error;
    std::optional<PictureFile> bg = read_picture(kGameDir / "image/GAZOU/BG.bmp", error);
    ASSERT_TRUE(bg) << error;
    ASSERT_EQ(bg->w, 640);
    ASSERT_EQ(bg->h, 480);
    for (int column : {290, 315, 340}) {
        EXPECT_TRUE(is_chalk(bg->at(column, 400))) << column;
    }
    for (int column : {265, 365}) {
        EXPECT_FALSE(is_chalk(bg->at(column, 400))) << column;
    }
    EXPECT_FALSE(is_chalk(bg->at(315, 380)));
    EXPECT_FALSE(is_chalk(bg->at(315, 425)));
}

}  // namespace
