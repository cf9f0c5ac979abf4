/*
 * Named colours fixed at compile time, which drawing code uses directly or feeds to helpers such
 * as mix and ramp_of. Changing one recolours every picture that uses it.
 */
#pragma once

#include "art/raster.h"

// The few colours every family shares, so the whole game reads as one set.
namespace palette {

// A dark violet rather than pure black, used for outlines.
inline constexpr Colour kInk = rgb(28, 22, 38);
inline constexpr Colour kWhite = rgb(248, 246, 238);
inline constexpr Colour kCream = rgb(236, 230, 206);
inline constexpr Colour kShoe = rgb(44, 38, 48);
inline constexpr Colour kLeather = rgb(150, 88, 40);
inline constexpr Colour kBall = rgb(250, 250, 244);
inline constexpr Colour kStitch = rgb(214, 40, 44);
inline constexpr Colour kBat = rgb(214, 170, 104);

inline constexpr Colour kSkinLight = rgb(250, 208, 170);
inline constexpr Colour kSkinWarm = rgb(232, 176, 130);
inline constexpr Colour kSkinTan = rgb(196, 134, 90);
inline constexpr Colour kSkinDeep = rgb(136, 86, 56);

// The two greens alternate as mowing stripes, so they must stay far enough apart to tell.
inline constexpr Colour kGrassLight = rgb(92, 170, 72);
inline constexpr Colour kGrassDark = rgb(64, 138, 58);
inline constexpr Colour kDirt = rgb(196, 146, 92);
inline constexpr Colour kDirtDark = rgb(166, 116, 70);
inline constexpr Colour kChalk = rgb(246, 246, 240);
inline constexpr Colour kFence = rgb(36, 92, 76);
inline constexpr Colour kNight = rgb(18, 22, 52);

}  // namespace palette
