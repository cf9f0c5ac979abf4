#pragma once

#include <array>
#include <cstdint>

inline constexpr int kKeyCount = 256;
inline constexpr int kPadButtons = 16;
inline constexpr int kControls = 9;

// Keyboard codes the game uses (the classic DirectInput numbering).
inline constexpr int kKeyEscape = 1;

struct InputState {
    std::int32_t mouse_x = 0;
    std::int32_t mouse_y = 0;
    std::int32_t left_latch = 0;
    std::array<std::int32_t, kKeyCount> key_frames{};
    std::array<std::int32_t, kPadButtons> pad1_frames{};
    std::array<std::int32_t, kPadButtons> pad2_frames{};
    std::array<std::int32_t, kControls> p1_controls{};
    std::array<std::int32_t, kControls> p2_controls{};
};

// For each of the nine controls of a pad: the pad button bit and the key merged into it.
// The field order is the order of save/keyconfig.dat.
struct KeyConfig {
    std::array<std::int32_t, kControls> p1_button{};
    std::array<std::int32_t, kControls> p1_key{};
    std::array<std::int32_t, kControls> p2_button{};
    std::array<std::int32_t, kControls> p2_key{};
};
