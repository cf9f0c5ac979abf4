#pragma once

// The game's millisecond tick and its sleep, shared by the game window and the benchmarks'
// bare window so both pace their frames alike.

// Milliseconds since SDL started, as a non-negative 31-bit count.
int sdl_tick_ms();
// Sleeps whole milliseconds, through interruptions by signals.
void sleep_whole_ms(int ms);
// Asks the kernel to wake sleeps on time instead of rounding them up to save power.
void tighten_timer_slack();
