#pragma once

#include <span>
#include <utility>

// The game names keys by their DirectInput codes (the PC set-1 scan codes: Escape 1, Return 28,
// Left arrow 203...). SDL names them by USB HID usage (SDL_Scancode has the same values), so
// the keyboard is read through this table. Keys without a DirectInput code are left out.
struct KeyCodePair {
    int scancode;  // USB HID usage, as SDL_Scancode
    int key_code;  // DirectInput code, 1..255
};

std::span<const KeyCodePair> key_code_table();

// The game's code for an SDL scancode, 0 when the game has none for it.
int key_code_for_scancode(int scancode);
