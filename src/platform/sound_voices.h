#pragma once

// Each sound can sound this many times over; one more play restarts the voice that started
// first.
inline constexpr int kVoicesPerSound = 3;
