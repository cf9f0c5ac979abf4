/*
 * Multiplies the resident page count by the page size: 1000 pages of 4096 bytes give 4096000; a
 * failed read gives nothing.
 */
#include <unistd.h>

#include <fstream>

#include "platform/process_memory.h"

std::optional<std::uint64_t> resident_bytes() {
    // The second field of /proc/self/statm: the resident pages.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    long page_bytes = sysconf(_SC_PAGESIZE);
    if (!(statm >> size >> resident) || page_bytes <= 0) {
        return std::nullopt;
    }
    return resident * static_cast<std::uint64_t>(page_bytes);
}
