#pragma once

// A finger hides what it touches. While the pointer aims the bat, a platform driven by a finger
// puts the pointer this far above it, in 640 x 480 screen pixels: about a fingertip's width on a
// phone held sideways, so the aim point and the ball under it stay in sight. Where a tap chooses
// a menu entry or a tile, the pointer stays under the finger.
inline constexpr int kFingerAimOffset = 48;
