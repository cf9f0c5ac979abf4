#pragma once

#include <cstdint>

// The game's millisecond tick and its sleep, shared by the game window and the benchmarks'
// bare window so both pace their frames alike.
//
// The pacer reads the tick, then sleeps the whole milliseconds left to its deadline. A sleep
// of n milliseconds measured from the moment of the call would wake anywhere in the
// millisecond after the deadline tick, wherever in its millisecond the tick was read, and the
// frames would wander by as much. So a sleep here lasts until the tick has advanced n times,
// as a system timer's sleep does: it ends as the deadline tick begins.
class TickClock {
  public:
    // Tick 0 is now.
    TickClock();

    // Milliseconds since tick 0, as a non-negative 31-bit count.
    int tick_ms() const;
    // Sleeps until the tick has advanced `ms` times, through interruptions by signals.
    void sleep_ms(int ms) const;

  private:
    std::int64_t elapsed_ns() const;

    std::int64_t origin_ns_;
};

// Asks the kernel to wake sleeps on time instead of rounding them up to save power.
void tighten_timer_slack();
