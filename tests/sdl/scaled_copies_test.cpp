#include "platform/sdl/scaled_copies.h"

#include <gtest/gtest.h>

namespace {

constexpr Uint32 kKeyClear = 0x008080FF;  // the key colour with no alpha
constexpr Uint32 kRed = 0xFFFF0000;

// A software renderer drawing into a surface in memory, and a 2 x 1 picture: clear key, red.
class ScaledCopiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(target_);
        renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
        ASSERT_TRUE(renderer_) << SDL_GetError();
        SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(pixels);
        static_cast<Uint32*>(pixels->pixels)[0] = kKeyClear;
        static_cast<Uint32*>(pixels->pixels)[1] = kRed;
        picture_.reset(SDL_CreateTextureFromSurface(renderer_.get(), pixels.get()));
        ASSERT_TRUE(picture_);
        SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_BLEND);
    }

    Uint32 at(int x, int y) {
        SDL_RenderFlush(renderer_.get());
        return static_cast<Uint32*>(target_->pixels)[y * target_->pitch / 4 + x];
    }

    SurfacePtr target_;
    RendererPtr renderer_;
    TexturePtr picture_;
};

// Asks for a size twice, as two frames running do; the second ask makes the copy.
SDL_Texture* ask_twice(ScaledCopies& copies, SDL_Texture* picture, int w, int h) {
    copies.find(picture, w, h);
    return copies.find(picture, w, h);
}

TEST_F(ScaledCopiesTest, CopyKeepsEveryPixelAlphaIncludedAndLeavesThePictureAsItWas) {
    ScaledCopies copies(renderer_.get(), 1 << 20, 1 << 20);
    SDL_Texture* copy = ask_twice(copies, picture_.get(), 6, 3);
    ASSERT_NE(copy, nullptr);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(picture_.get(), &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);

    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    SDL_Rect where{10, 10, 6, 3};
    SDL_RenderCopy(renderer_.get(), copy, nullptr, &where);
    EXPECT_EQ(at(10, 10), kKeyClear);
    EXPECT_EQ(at(12, 12), kKeyClear);
    EXPECT_EQ(at(13, 10), kRed);
    EXPECT_EQ(at(15, 12), kRed);
}

// A size that changes on every ask, as the flying ball's does, never earns a copy; nor does
// one larger than the largest copy.
TEST_F(ScaledCopiesTest, OnlySizesAskedForAgainAndNotTooLargeEarnCopies) {
    ScaledCopies copies(renderer_.get(), 1 << 20, 1024);
    for (int w = 2; w < 40; ++w) {
        EXPECT_EQ(copies.find(picture_.get(), w, 3), nullptr) << w;
    }
    EXPECT_EQ(copies.bytes(), 0u);
    EXPECT_EQ(ask_twice(copies, picture_.get(), 32, 16), nullptr);
    EXPECT_NE(ask_twice(copies, picture_.get(), 16, 16), nullptr);
    EXPECT_EQ(copies.bytes(), 1024u);
}

TEST_F(ScaledCopiesTest, EachSizeIsMadeOnceAndTheLeastRecentlyUsedGoBeyondTheBudget) {
    // 512 bytes: an 8 x 8 copy takes 256, an 8 x 4 one 128 and an 8 x 6 one 192.
    ScaledCopies copies(renderer_.get(), 512, 512);
    SDL_Texture* large = ask_twice(copies, picture_.get(), 8, 8);
    SDL_Texture* small = ask_twice(copies, picture_.get(), 8, 4);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_NE(large, small);
    EXPECT_EQ(copies.find(picture_.get(), 8, 8), large);
    EXPECT_EQ(copies.bytes(), 384u);

    // No room for 8 x 6 beside both: the 8 x 4 copy, used least recently, goes.
    ASSERT_NE(ask_twice(copies, picture_.get(), 8, 6), nullptr);
    EXPECT_EQ(copies.bytes(), 448u);
    EXPECT_EQ(copies.find(picture_.get(), 8, 8), large);
    EXPECT_EQ(copies.bytes(), 448u);
}

}  // namespace
