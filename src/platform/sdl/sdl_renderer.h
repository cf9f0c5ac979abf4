#pragma once

#include "platform/sdl/sdl_handles.h"

// The window's renderer where a GPU draws: SDL's accelerated renderer. Without a GPU (a virtual
// X server, a machine with no graphics card) SDL would draw through a software OpenGL that
// costs far more time and memory than drawing into plain memory, so nothing is answered and
// the window draws in memory and shows the pixels itself (SdlWindow).
// BANGAROTTA_RENDERER=software or =accelerated overrides the choice.
RendererPtr create_accelerated_renderer(SDL_Window* window);
