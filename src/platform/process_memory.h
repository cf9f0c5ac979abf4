#pragma once

#include <cstdint>
#include <optional>

// The memory the process holds in RAM now: its resident set on Linux, its working set on
// Windows. Nothing where the machine does not say (the browser). Written once for each system:
// posix/process_memory_posix.cpp reads Linux's /proc (which the browser's file system has not),
// windows/process_memory_windows.cpp asks Windows.
std::optional<std::uint64_t> resident_bytes();
