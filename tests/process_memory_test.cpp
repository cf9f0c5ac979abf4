#include "platform/process_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// The benchmarks' rss_kb column is this figure: it counts bytes, page by page, as the process
// touches them.
TEST(ProcessMemory, GrowsByTheMemoryTheProcessTouches) {
    constexpr std::size_t kTouched = 32u << 20;
    constexpr std::size_t kSlack = 2u << 20;
    std::optional<std::uint64_t> before = resident_bytes();
    ASSERT_TRUE(before.has_value());
    std::vector<unsigned char> block(kTouched, 1);
    std::optional<std::uint64_t> after = resident_bytes();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(block[kTouched / 2], 1);
    EXPECT_GE(*after, *before + kTouched - kSlack);
}

}  // namespace
