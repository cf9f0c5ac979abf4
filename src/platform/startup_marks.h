#pragma once

#include <cstdint>

// Where the time of a start goes, for the benchmarks (bench/launch): when the variable
// BANGAROTTA_STARTUP_LOG names a file, the end of each phase of a start is written to it as
//   phase,steady_us,cpu_us
// (the steady clock, as the frame log's present_us, and the processor time the process has used
// by then, every thread's). Without the variable nothing is written. The call is never inlined,
// so that callgrind can be told to count each phase apart (--dump-after=mark_startup_phase).
void mark_startup_phase(const char* phase);

// The steady clock in microseconds, as the marks give it.
std::int64_t startup_clock_us();
// The end of work done on a thread of its own beside the phases, which began at `began_us`:
// written as
//   work:NAME,steady_us,thread_cpu_us,began_us
// with the thread's own processor time. No place for callgrind to count at.
void mark_startup_work(const char* work, std::int64_t began_us);
