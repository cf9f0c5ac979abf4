#pragma once

#include "play/at_bat.h"

// Pitchers and pitch types that carry a trick of their own. The pitch view, the flight and the
// contact test all key on these numbers, so they are named once here.

// Pitchers (rows of the pitcher table).
inline constexpr int kPitcherDarkener = 3;      // lays the darkening overlay over the field
inline constexpr int kPitcherTripler = 5;       // its triple pitch shows three pitchers at once
inline constexpr int kPitcherTrickster = 8;     // side trick with an arrow
inline constexpr int kPitcherWobbler = 11;      // every pitch wobbles
inline constexpr int kPitcherVanisher = 12;     // random release point, hides the ball
inline constexpr int kPitcherMimic = 14;        // borrows the others' tricks by pitch type
inline constexpr int kPitcherAccelerator = 16;  // late acceleration, speed set by home runs
inline constexpr int kPitcherGhost = 20;        // draws the ball beside its true place

// Pitch types (rows of the breaking-ball table).
inline constexpr int kPitchFast = 0;
inline constexpr int kPitchStraight = 1;
inline constexpr int kPitchStopFirst = 33;
inline constexpr int kPitchStopLast = 35;
inline constexpr int kPitchTriple = 69;
inline constexpr int kPitchHiddenFirst = 85;
inline constexpr int kPitchHiddenLast = 88;
inline constexpr int kPitchTrickSide = 90;
inline constexpr int kPitchWobble = 91;
inline constexpr int kPitchLateBoost = 92;

// What a pitcher's trick draws at release, each from 0 to its last value: the side the trickster
// shows, the wobbler's rate, and how many steps of kGhostStep the ghost's ball stands off,
// centred on kGhostCentre.
inline constexpr int kLastFakeSide = 1;
inline constexpr int kLastWobbleRate = 2;
inline constexpr int kLastGhostChoice = 3;
inline constexpr int kGhostCentre = 2;
inline constexpr int kGhostStep = 20;
inline constexpr int kLeastGhostOffset = -kGhostCentre * kGhostStep;
inline constexpr int kMostGhostOffset = (kLastGhostChoice - kGhostCentre) * kGhostStep;

// The ball is released on this pitch frame, and the pitch ends on the first frame above the
// last one.
inline constexpr int kReleaseFrame = 80;
inline constexpr int kLastPitchFrame = 240;

// The side trick: the ball shows the side drawn at release, and the bat must meet it from the
// other one. The trickster plays it on every pitch, the mimic on its own pitch type only.
inline bool side_trick_pitch(const PitchState& p) {
    return p.pitcher == kPitcherTrickster ||
           (p.pitcher == kPitcherMimic && p.pitch_type == kPitchTrickSide);
}
