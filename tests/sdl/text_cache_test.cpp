/*
 * Checks the lookup, eviction and replacement rules of TextCache, with plain ints as the cached
 * values. A lookup gives a pointer to the value, or null when no entry matches.
 */
#include "platform/sdl/text_cache.h"

#include <gtest/gtest.h>

namespace {

// Builds a key whose defaults let a test vary one field at a time.
TextKey key(std::string text, int font = 0, int colour = 0xFFFFFF) {
    return TextKey{font, colour, false, std::move(text)};
}

TEST(TextCache, FindsWhatWasAddedByFontColourAndText) {
    TextCache<int> cache(8);
    cache.add(key("START"), 1);
    ASSERT_NE(cache.find(key("START")), nullptr);
    EXPECT_EQ(*cache.find(key("START")), 1);
    // From here on each lookup differs from the stored key in a single field, so leaving any field
    // out of the comparison makes one of them fail.
    EXPECT_EQ(cache.find(key("START", 1)), nullptr);
    EXPECT_EQ(cache.find(key("START", 0, 0x808080)), nullptr);
    EXPECT_EQ(cache.find(TextKey{0, 0xFFFFFF, true, "START"}), nullptr);
    EXPECT_EQ(cache.find(key("LEVEL UP")), nullptr);
}

TEST(TextCache, LetsTheLeastRecentlyUsedGo) {
    TextCache<int> cache(2);
    cache.add(key("a"), 1);
    cache.add(key("b"), 2);
    ASSERT_NE(cache.find(key("a")), nullptr);  // "b" is now the oldest in use
    // The cache holds two entries, so adding a third pushes one out. The lookup above refreshed
    // "a", which leaves "b" to go although it was added later.
    cache.add(key("c"), 3);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_NE(cache.find(key("a")), nullptr);
    EXPECT_EQ(cache.find(key("b")), nullptr);
    EXPECT_NE(cache.find(key("c")), nullptr);
}

TEST(TextCache, AddingAgainReplaces) {
    TextCache<int> cache(2);
    cache.add(key("a"), 1);
    cache.add(key("a"), 5);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(*cache.find(key("a")), 5);
}

}  // namespace
