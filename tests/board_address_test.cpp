#include "platform/board_address.h"

#include <gtest/gtest.h>

TEST(BoardAddress, TakesHttpAndHttpsAddressesAndNothingElse) {
    struct Case {
        const char* given;
        const char* address;  // nullptr: refused
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
        {"HTTPS://Board.Example.ORG//", "https://board.example.org"},
        {"https://example.org/games/bangarotta/", "https://example.org/games/bangarotta"},
        {"http://[::1]:9000", "http://[::1]:9000"},
        {"https://example.org:443", "https://example.org:443"},
        {"ftp://example.org", nullptr},
        {"file:///etc/passwd", nullptr},
        {"example.org", nullptr},
        {"http://", nullptr},
        {"http://user:secret@example.org", nullptr},
        {"http://example.org?x=1", nullptr},
        {"http://example.org/#top", nullptr},
        {"http://exa mple.org", nullptr},
        {"http://example.org/a b", nullptr},
        {"http://example.org:0", nullptr},
        {"http://example.org:65536", nullptr},
        {"http://example.org:", nullptr},
        {"http://example.org:80x", nullptr},
        {"http://[::1", nullptr},
        {"http://example.org\n", nullptr},
        {"http://例え.jp", nullptr},
    };
    for (const Case& c : cases) {
        std::optional<std::string> address = board_address(c.given);
        if (c.address == nullptr) {
            EXPECT_FALSE(address) << c.given << " gave " << address.value_or("");
        } else {
            EXPECT_EQ(address.value_or("(refused)"), c.address) << c.given;
        }
    }
}

TEST(BoardAddress, AKeyIsThirtyTwoHexadecimalDigits) {
    EXPECT_TRUE(is_board_key("0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(is_board_key("0123456789abcdef0123456789abcde"));
    EXPECT_FALSE(is_board_key("0123456789abcdef0123456789abcdeg"));
    EXPECT_FALSE(is_board_key("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_FALSE(is_board_key(""));
}
