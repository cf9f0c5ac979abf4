#pragma once

#include "platform/sdl/sdl_handles.h"

// Makes the window's renderer. A GPU gets SDL's accelerated renderer; without one (a virtual X
// server, a machine with no graphics card) SDL would draw through a software OpenGL that costs
// far more time and memory than its own software renderer, so that one is taken instead.
// BANGAROTTA_RENDERER=software or =accelerated overrides the choice.
RendererPtr create_renderer(SDL_Window* window);
