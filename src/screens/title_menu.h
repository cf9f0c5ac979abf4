#pragma once

// The title's two entries, as x1, x2, y1, y2 with every bound exclusive. The title state clicks
// on them and the title screen lights them, so a lit entry is always the one a click would take.
inline constexpr int kEntryLeft = 240;
inline constexpr int kEntryRight = 400;
inline constexpr int kStartTop = 260;
inline constexpr int kStartBottom = 300;
inline constexpr int kLevelUpTop = 300;
inline constexpr int kLevelUpBottom = 340;
