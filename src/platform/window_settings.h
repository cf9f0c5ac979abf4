#pragma once

#include "platform/language.h"

// How the desktop's window opens, as the command line asks. The game always draws a 640 x 480
// picture; the window shows it as large as it fits.
struct WindowSettings {
    bool full_screen = false;
    // The window's starting size in multiples of the picture's; 0 for twice where the desktop
    // has room for it, else once.
    int scale = 0;
    // Of the caption, and of what is said when the window cannot open.
    Language language = Language::japanese;
};
