#include "platform/board/board_answers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

HttpAnswer answer(int status, const std::string& body) {
    return HttpAnswer{status, body, ""};
}

json good_submission() {
    return {{"entry", 41},
            {"board", "daily/2027-01-03"},
            {"score", 12345},
            {"home_runs", 7},
            {"balls", 18},
            {"cleared", true},
            {"rank", 3},
            {"counts", true},
            {"player", 9},
            {"name", "タロウ"},
            {"token", "0123456789abcdef0123456789abcdef"}};
}

json good_row(int rank) {
    return {{"rank", rank},           {"entry", 100 + rank},
            {"player", rank},         {"name", "P" + std::to_string(rank)},
            {"score", 5000 - rank},   {"home_runs", 3},
            {"submitted", 1798934400}};
}

json good_top() {
    return {
        {"board", "opponent/8"}, {"levels", {10, 0, 10}}, {"entries", {good_row(1), good_row(2)}}};
}

}  // namespace

TEST(BoardAnswers, ASubmissionIsReadWithItsKeyOnlyWhenWellFormed) {
    BoardReply<SubmittedDerby> read = read_submission(answer(201, good_submission().dump()));
    ASSERT_TRUE(read.value) << read.problem.detail;
    EXPECT_EQ(read.value->rank, 3);
    EXPECT_EQ(read.value->score, 12345);
    EXPECT_EQ(read.value->board, "daily/2027-01-03");
    EXPECT_EQ(read.value->name, "タロウ");
    EXPECT_TRUE(read.value->counts);
    EXPECT_EQ(read.value->key.value_or(""), "0123456789abcdef0123456789abcdef");
    json again = good_submission();
    again.erase("token");
    BoardReply<SubmittedDerby> same = read_submission(answer(200, again.dump()));
    ASSERT_TRUE(same.value);
    EXPECT_FALSE(same.value->key);
}

// What a hostile or broken board may send: each is a broken board, said, never taken.
TEST(BoardAnswers, AnAnswerOfAnotherShapeIsABrokenBoard) {
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    auto with = [](const char* key, json value) {
        json body = good_submission();
        body[key] = std::move(value);
        return body.dump();
    };
    auto without = [](const char* key) {
        json body = good_submission();
        body.erase(key);
        return body.dump();
    };
    const Case cases[] = {
        {"not JSON", 201, "<html>hello</html>"},
        {"empty", 201, ""},
        {"an array", 201, "[1,2,3]"},
        {"cut short", 201, good_submission().dump().substr(0, 40)},
        {"no rank", 201, without("rank")},
        {"a rank as text", 201, with("rank", "3")},
        {"a rank of 0", 201, with("rank", 0)},
        {"a negative score", 201, with("score", -5)},
        {"a score past 32 bits", 201, with("score", 4294967296LL)},
        {"a huge unsigned entry", 201, with("entry", 18446744073709551615ULL)},
        {"a fractional score", 201, with("score", 12.5)},
        {"cleared as a number", 201, with("cleared", 1)},
        {"an empty name", 201, with("name", "")},
        {"a name of 100 bytes", 201, with("name", std::string(100, 'a'))},
        {"a key with a line end", 201, with("token", "0123456789abcdef\n123456789abcdef")},
        {"a key too short", 201, with("token", "abc")},
        {"a key in capitals", 201, with("token", "0123456789ABCDEF0123456789ABCDEF")},
        {"a key as a number", 201, with("token", 12)},
        {"deeply nested", 201, std::string(100000, '[') + std::string(100000, ']')},
        {"invalid UTF-8", 201, "{\"name\":\"\xff\xfe\"}"},
        {"an error without its parts", 422, "{\"error\":{\"code\":\"x\"}}"},
        {"a status without a body", 502, ""},
    };
    for (const Case& c : cases) {
        BoardReply<SubmittedDerby> read = read_submission(answer(c.status, c.body));
        EXPECT_FALSE(read.value) << c.name;
        EXPECT_EQ(read.problem.fault, BoardFault::broken) << c.name;
        EXPECT_FALSE(platform_text(Language::english, read.problem.broken).empty()) << c.name;
    }
}

TEST(BoardAnswers, ARefusalCarriesTheBoardsCodeAndReasonsMadePrintable) {
    json error = {{"error",
                   {{"code", "name_taken"},
                    {"ja", "その名前はほかのプレイヤーが使っています。"},
                    {"en", "Another player\x1b[31m has that name.\xc2\x9b"}}}};
    BoardReply<SubmittedDerby> read = read_submission(answer(422, error.dump()));
    EXPECT_FALSE(read.value);
    EXPECT_EQ(read.problem.fault, BoardFault::refused);
    EXPECT_EQ(read.problem.status, 422);
    EXPECT_EQ(read.problem.code, "name_taken");
    EXPECT_EQ(read.problem.japanese, "その名前はほかのプレイヤーが使っています。");
    EXPECT_EQ(read.problem.english, "Another player?[31m has that name.?");

    BoardReply<SubmittedDerby> gone = read_submission(HttpAnswer{0, "", "Connection refused"});
    EXPECT_EQ(gone.problem.fault, BoardFault::unreachable);
    EXPECT_EQ(gone.problem.detail, "Connection refused");
}

TEST(BoardAnswers, ABoardsTopIsReadRowByRowAndOnlyForTheBoardAskedFor) {
    BoardReply<BoardTop> top = read_board_top(answer(200, good_top().dump()), "opponent/8");
    ASSERT_TRUE(top.value) << top.problem.detail;
    EXPECT_EQ(top.value->levels, (std::array<std::int32_t, 3>{10, 0, 10}));
    ASSERT_EQ(top.value->places.size(), 2u);
    EXPECT_EQ(top.value->places[1].rank, 2);
    EXPECT_EQ(top.value->places[1].name, "P2");
    EXPECT_EQ(top.value->places[1].submitted, 1798934400);

    auto changed = [](auto change) {
        json body = good_top();
        change(body);
        return body.dump();
    };
    const std::pair<const char*, std::string> broken[] = {
        {"another board", changed([](json& b) { b["board"] = "opponent/9"; })},
        {"two levels", changed([](json& b) {
             b["levels"] = {1, 2};
         })},
        {"a level past 20", changed([](json& b) {
             b["levels"] = {1, 21, 0};
         })},
        {"entries as an object", changed([](json& b) { b["entries"] = json::object(); })},
        {"a row without a name", changed([](json& b) { b["entries"][0].erase("name"); })},
        {"a row as a number", changed([](json& b) { b["entries"][1] = 5; })},
        {"101 rows", changed([](json& b) {
             for (int i = 3; i <= 101; ++i) {
                 b["entries"].push_back(good_row(i));
             }
         })},
    };
    for (const auto& [name, body] : broken) {
        BoardReply<BoardTop> read = read_board_top(answer(200, body), "opponent/8");
        EXPECT_FALSE(read.value) << name;
        EXPECT_EQ(read.problem.fault, BoardFault::broken) << name;
    }
}

TEST(BoardAnswers, PrintableTextKeepsWholeCharactersAndNoControls) {
    EXPECT_EQ(printable("Taro", 64), "Taro");
    EXPECT_EQ(printable("a\tb\nc\x7f", 64), "a?b?c?");
    // Cut on a character's edge: タロウ is three bytes a character.
    EXPECT_EQ(printable("タロウ", 7), "タロ");
    EXPECT_EQ(printable("\xc2\x85x\xc2\xa0", 64), "?x\xc2\xa0");
}
