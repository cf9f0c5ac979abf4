#pragma once

// On Windows, SDL's own WinMain calls the game's main with the command line in UTF-8 whatever
// the code page, so a folder named in any language reaches the game whole. Elsewhere it adds
// nothing.
#include <SDL_main.h>
