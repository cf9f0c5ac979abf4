#include "platform/board/board_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

TEST(BoardApi, RequestsGoUnderTheAddressAndANameIsEncoded) {
    HttpRequest first =
        submit_request("https://example.org/b", "bytes", std::nullopt, "Taro & 花子");
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.url,
              "https://example.org/b/api/v1/derbies?name=Taro%20%26%20%E8%8A%B1%E5%AD%90");
    EXPECT_EQ(first.body, "bytes");
    for (const std::string& header : first.headers) {
        EXPECT_FALSE(header.starts_with("Authorization")) << header;
    }
    HttpRequest later =
        submit_request("http://h:1", "b", std::string("0123456789abcdef0123456789abcdef"), "Taro");
    EXPECT_EQ(later.url, "http://h:1/api/v1/derbies");
    EXPECT_NE(std::find(later.headers.begin(), later.headers.end(),
                        "Authorization: Bearer 0123456789abcdef0123456789abcdef"),
              later.headers.end());
    EXPECT_EQ(board_request("http://h:1", "daily/2027-01-03", 20, std::nullopt).url,
              "http://h:1/api/v1/boards/daily/2027-01-03?limit=20");
    EXPECT_EQ(board_request("http://h:1", "opponent/8", 1, 42).url,
              "http://h:1/api/v1/boards/opponent/8?limit=1&around=42");
    HttpRequest rename = rename_request("http://h:1", "k", "名\"前");
    EXPECT_EQ(rename.method, "PUT");
    EXPECT_EQ(nlohmann::json::parse(rename.body)["name"], "名\"前");
}
