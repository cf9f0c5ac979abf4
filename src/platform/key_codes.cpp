#include "platform/key_codes.h"

#include <algorithm>
#include <array>

namespace {

constexpr auto kKeyCodes = std::to_array<KeyCodePair>({
    // Letters: HID numbers them alphabetically, the PC layout row by row.
    {4, 30},     // A
    {5, 48},     // B
    {6, 46},     // C
    {7, 32},     // D
    {8, 18},     // E
    {9, 33},     // F
    {10, 34},    // G
    {11, 35},    // H
    {12, 23},    // I
    {13, 36},    // J
    {14, 37},    // K
    {15, 38},    // L
    {16, 50},    // M
    {17, 49},    // N
    {18, 24},    // O
    {19, 25},    // P
    {20, 16},    // Q
    {21, 19},    // R
    {22, 31},    // S
    {23, 20},    // T
    {24, 22},    // U
    {25, 47},    // V
    {26, 17},    // W
    {27, 45},    // X
    {28, 21},    // Y
    {29, 44},    // Z
    {30, 2},     // 1
    {31, 3},     // 2
    {32, 4},     // 3
    {33, 5},     // 4
    {34, 6},     // 5
    {35, 7},     // 6
    {36, 8},     // 7
    {37, 9},     // 8
    {38, 10},    // 9
    {39, 11},    // 0
    {40, 28},    // Return
    {41, 1},     // Escape
    {42, 14},    // Backspace
    {43, 15},    // Tab
    {44, 57},    // Space
    {45, 12},    // Minus
    {46, 13},    // Equals
    {47, 26},    // Left bracket
    {48, 27},    // Right bracket
    {49, 43},    // Backslash
    {50, 43},    // Non-US hash, where the backslash sits on ISO boards
    {51, 39},    // Semicolon
    {52, 40},    // Apostrophe
    {53, 41},    // Grave
    {54, 51},    // Comma
    {55, 52},    // Period
    {56, 53},    // Slash
    {57, 58},    // Caps lock
    {58, 59},    // F1
    {59, 60},    // F2
    {60, 61},    // F3
    {61, 62},    // F4
    {62, 63},    // F5
    {63, 64},    // F6
    {64, 65},    // F7
    {65, 66},    // F8
    {66, 67},    // F9
    {67, 68},    // F10
    {68, 87},    // F11
    {69, 88},    // F12
    {70, 183},   // Print screen
    {71, 70},    // Scroll lock
    {72, 197},   // Pause
    {73, 210},   // Insert
    {74, 199},   // Home
    {75, 201},   // Page up
    {76, 211},   // Delete
    {77, 207},   // End
    {78, 209},   // Page down
    {79, 205},   // Right
    {80, 203},   // Left
    {81, 208},   // Down
    {82, 200},   // Up
    {83, 69},    // Num lock
    {84, 181},   // Keypad /
    {85, 55},    // Keypad *
    {86, 74},    // Keypad -
    {87, 78},    // Keypad +
    {88, 156},   // Keypad Enter
    {89, 79},    // Keypad 1
    {90, 80},    // Keypad 2
    {91, 81},    // Keypad 3
    {92, 75},    // Keypad 4
    {93, 76},    // Keypad 5
    {94, 77},    // Keypad 6
    {95, 71},    // Keypad 7
    {96, 72},    // Keypad 8
    {97, 73},    // Keypad 9
    {98, 82},    // Keypad 0
    {99, 83},    // Keypad .
    {100, 86},   // Non-US backslash (the extra key beside left shift)
    {101, 221},  // Application (menu)
    {102, 222},  // Power
    {103, 141},  // Keypad =
    {104, 100},  // F13
    {105, 101},  // F14
    {106, 102},  // F15
    {127, 160},  // Mute
    {128, 176},  // Volume up
    {129, 174},  // Volume down
    {133, 179},  // Keypad ,
    {135, 115},  // International 1: ろ on Japanese boards
    {136, 112},  // International 2: かな
    {137, 125},  // International 3: ￥
    {138, 121},  // International 4: 変換
    {139, 123},  // International 5: 無変換
    {224, 29},   // Left Ctrl
    {225, 42},   // Left Shift
    {226, 56},   // Left Alt
    {227, 219},  // Left GUI
    {228, 157},  // Right Ctrl
    {229, 54},   // Right Shift
    {230, 184},  // Right Alt
    {231, 220},  // Right GUI
});

}  // namespace

std::span<const KeyCodePair> key_code_table() {
    return kKeyCodes;
}

int key_code_for_scancode(int scancode) {
    auto it = std::find_if(kKeyCodes.begin(), kKeyCodes.end(),
                           [&](const KeyCodePair& pair) { return pair.scancode == scancode; });
    return it == kKeyCodes.end() ? 0 : it->key_code;
}
