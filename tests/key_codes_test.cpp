#include "platform/key_codes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Scancodes are USB HID usages; the expected codes are the keys the game and its default key
// assignment name.
struct KeyCase {
    const char* key;
    int scancode;
    int key_code;
};

constexpr KeyCase kKeyCases[] = {
    {"Escape", 41, 1},
    {"1", 30, 2},
    {"0", 39, 11},
    {"Q", 20, 16},
    {"P", 19, 25},
    {"A", 4, 30},
    {"L", 15, 38},
    {"Z", 29, 44},
    {"X", 27, 45},
    {"C", 6, 46},
    {"V", 25, 47},
    {"B", 5, 48},
    {"M", 16, 50},
    {"F", 9, 33},
    {"G", 10, 34},
    {"H", 11, 35},
    {"T", 23, 20},
    {"Up", 82, 200},
    {"Left", 80, 203},
    {"Right", 79, 205},
    {"Down", 81, 208},
    {"Return", 40, 28},
    {"Space", 44, 57},
    {"F1", 58, 59},
    {"F10", 67, 68},
    {"F11", 68, 87},
    {"F12", 69, 88},
    {"Keypad Enter", 88, 156},
    {"Right Ctrl", 228, 157},
    {"Left Shift", 225, 42},
};

TEST(KeyCodes, GameKeysHaveTheirCodes) {
    for (const KeyCase& c : kKeyCases) {
        EXPECT_EQ(key_code_for_scancode(c.scancode), c.key_code) << c.key;
    }
}

TEST(KeyCodes, UnknownScancodesHaveNoCode) {
    EXPECT_EQ(key_code_for_scancode(0), 0);
    EXPECT_EQ(key_code_for_scancode(-1), 0);
    EXPECT_EQ(key_code_for_scancode(511), 0);
}

// Two keys on one code would be harmless, but one scancode listed twice means a typo.
TEST(KeyCodes, EveryScancodeOnceAndEveryCodeAByte) {
    std::set<int> scancodes;
    for (const KeyCodePair& pair : key_code_table()) {
        EXPECT_TRUE(scancodes.insert(pair.scancode).second) << "scancode " << pair.scancode;
        EXPECT_GT(pair.key_code, 0);
        EXPECT_LT(pair.key_code, 256);
    }
}

}  // namespace
