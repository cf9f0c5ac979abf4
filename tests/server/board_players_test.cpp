// Players: names kept as text in NFC and unique without regard to case or width, changed only
// with the player's own token; moderation hides and shows an entry.

#include "board_api.h"

namespace {

// A name that registers first and another spelling of it that must then be refused.
struct Taken {
    const char* first;
    const char* second;
};

// Each pair is sent as two new players, since neither submission carries a token. The index moves
// on only after the accepted derby: the first pair sends file 0 as "Taro" and file 1 as "taro",
// and the second pair sends file 1 again as "Mika". That 201 also shows that a derby refused for
// its name is not kept. Five pairs therefore need six replays in the tape.
TEST_P(BoardTest, NamesThatDifferInCaseOrWidthAreOneName) {
    auto server = start();
    httplib::Client client = server->client();
    std::vector<std::filesystem::path> files = taped_replays("submit");
    const Taken cases[] = {
        {"Taro", "taro"},
        {"Mika", "ＭＩＫＡ"},         // full-width letters
        {"タロウ", "ﾀﾛｳ"},            // half-width katakana
        {"Ｋｅｎ 2", "KEN　２"},      // full-width digit and space
        {"Jos\u00e9", "JOSE\u0301"},  // composed and decomposed
    };
    std::size_t next = 0;
    for (const Taken& c : cases) {
        Answer first = submit_derby(client, read_bytes(files.at(next++)), std::nullopt, c.first);
        ASSERT_EQ(first.status, 201) << c.first << first.body;
        // The derby must be one not yet accepted. With the first player's file the refusal could
        // be for the derby's owner instead of the name.
        expect_refusal(submit_derby(client, read_bytes(files.at(next)), std::nullopt, c.second),
                       422, "name_taken");
    }
}

TEST_P(BoardTest, NamesAreCheckedAndKeptAsText) {
    auto server = start();
    httplib::Client client = server->client();
    std::vector<std::filesystem::path> files = taped_replays("submit");
    // For a 201 the last field is the name as kept, otherwise it is the refusal's code.
    struct Case {
        std::string name;
        int status;
        std::string code_or_kept;
    };
    // The length limit counts characters, not bytes: the sixteen kanji take 48 bytes in UTF-8 and
    // pass, while seventeen ASCII digits are refused. Spaces are dropped at both ends but kept
    // inside, so "  spaced  out " becomes "spaced  out" with its two inner spaces.
    const Case cases[] = {
        {"Robert--", 201, "Robert--"},  // SQL's comment, kept as text
        {"a_b.c", 201, "a_b.c"},        // LIKE's wildcard
        {"  spaced  out ", 201, "spaced  out"},
        {"e\u0301t\u00e9", 201, "\u00e9t\u00e9"},  // stored in NFC
        {"一二三四五六七八九十一二三四五六", 201, "一二三四五六七八九十一二三四五六"},
        {"x'; DROP TABLE players;--", 422, "name_character"},
        {"<script>alert(1)</script>", 422, "name_character"},
        {"a\x01"
         "b",
         422, "name_character"},
        {"tab\there", 422, "name_character"},
        {"line\nbreak", 422, "name_character"},
        {"bell\x7f", 422, "name_character"},
        {"12345678901234567", 422, "name_too_long"},
        {"   ", 422, "name_empty"},
        {"", 422, "name_empty"},
        {"\xff\xfe", 422, "name_not_text"},
    };
    // Moves on only after a 201, so the five accepted names use files 0 to 4 and the refused ones
    // all send file 5.
    std::size_t next = 0;
    for (const Case& c : cases) {
        Answer answer = submit_derby(client, read_bytes(files.at(next)), std::nullopt, c.name);
        if (c.status == 201) {
            ASSERT_EQ(answer.status, 201) << c.name << answer.body;
            EXPECT_EQ(answer.json["name"], c.code_or_kept);
            // Reads the name back through the board as well, since the submission's answer alone
            // could merely echo it. Asking for one row around this player finds it wherever its
            // score ranks.
            Answer top =
                get(client, "/api/v1/boards/" + answer.json["board"].get<std::string>() +
                                "?around=" + std::to_string(answer.json["player"].get<int>()) +
                                "&limit=1");
            ASSERT_EQ(top.json["entries"].size(), 1u) << top.body;
            EXPECT_EQ(top.json["entries"][0]["name"], c.code_or_kept);
            ++next;
        } else {
            expect_refusal(answer, c.status, c.code_or_kept);
        }
    }
}

TEST_P(BoardTest, OnlyThePlayersOwnTokenChangesItsName) {
    auto server = start();
    httplib::Client client = server->client();
    std::vector<std::filesystem::path> files = taped_replays("submit");
    Answer hanako = submit_derby(client, read_bytes(files.at(0)), std::nullopt, "Hanako");
    Answer ichiro = submit_derby(client, read_bytes(files.at(1)), std::nullopt, "Ichiro");
    ASSERT_EQ(hanako.status, 201);
    ASSERT_EQ(ichiro.status, 201);
    std::string hanako_token = hanako.json["token"];
    std::string ichiro_token = ichiro.json["token"];

    // A missing token, one of 32 characters and one of another shape must all get the same answer.
    expect_refusal(put_name(client, std::nullopt, "Thief"), 401, "unknown_token");
    expect_refusal(put_name(client, std::string(32, '0'), "Thief"), 401, "unknown_token");
    expect_refusal(put_name(client, "not a token", "Thief"), 401, "unknown_token");
    // Ichiro's token is good, so this gets past the token check and fails on the name, which
    // matches "Hanako" but for case.
    expect_refusal(put_name(client, ichiro_token, "hanako"), 422, "name_taken");
    // A derby of Hanako's sent with Ichiro's token stays Hanako's.
    expect_refusal(submit_derby(client, read_bytes(files.at(0)), ichiro_token, std::nullopt), 422,
                   "not_yours");
    // Sends a third derby that nobody has submitted, so the refusal can only come from the token.
    expect_refusal(
        submit_derby(client, read_bytes(files.at(2)), std::string(32, 'a'), std::nullopt), 401,
        "unknown_token");

    // The uniqueness check has to leave out the player who asks, or "HANAKO" would collide with
    // the "Hanako" it replaces.
    Answer renamed = put_name(client, hanako_token, "HANAKO");  // her own name in capitals
    ASSERT_EQ(renamed.status, 200) << renamed.body;
    EXPECT_EQ(renamed.json["name"], "HANAKO");
    Answer me =
        answer_of(client.Get("/api/v1/players/me", {{"Authorization", "Bearer " + hanako_token}}));
    EXPECT_EQ(me.json["name"], "HANAKO");
    EXPECT_EQ(me.json["player"], hanako.json["player"]);
    // The entry was made before the renaming, so an entry has to show its player's present name
    // and not the one it was submitted under.
    Answer entry =
        get(client, "/api/v1/entries/" + std::to_string(hanako.json["entry"].get<int>()));
    EXPECT_EQ(entry.json["name"], "HANAKO");
    Answer ichiro_entry =
        get(client, "/api/v1/entries/" + std::to_string(ichiro.json["entry"].get<int>()));
    EXPECT_EQ(ichiro_entry.json["name"], "Ichiro");
}

// Submits the whole tape as one player, then hides and shows that player's best entry and watches
// which derby stands on the board.
TEST_P(BoardTest, APlayersBestDerbyCountsAndModerationHidesOne) {
    auto server = start();
    httplib::Client client = server->client();
    std::vector<std::filesystem::path> files = taped_replays("submit");
    std::optional<std::string> token;
    std::map<std::string, std::vector<std::pair<int, int>>> by_board;  // score, entry
    for (const std::filesystem::path& file : files) {
        Answer answer = submit_derby(client, read_bytes(file), token, "Best");
        ASSERT_EQ(answer.status, 201) << answer.body;
        // Only the first answer has to bring a token. Later ones may lack it, and value_or
        // evaluates its argument even when the token is already set, hence the empty default.
        token = token.value_or(answer.json.value("token", ""));
        by_board[answer.json["board"]].emplace_back(answer.json["score"], answer.json["entry"]);
    }
    // Sorts a copy and returns the whole ranking, best first, with ties going to the earlier
    // entry: (900, 7), (900, 4), (1200, 9) become (1200, 9), (900, 4), (900, 7).
    auto best_of = [](std::vector<std::pair<int, int>> derbies) {
        std::sort(derbies.begin(), derbies.end(), [](auto a, auto b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        return derbies;
    };
    // Takes the board with the most derbies, because hiding the best needs a second one to take
    // its place.
    auto [board, derbies] = *std::max_element(
        by_board.begin(), by_board.end(),
        [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    ASSERT_GE(derbies.size(), 2u) << "the tape holds two derbies on one board";
    std::vector<std::pair<int, int>> ranked = best_of(derbies);
    // One row is expected however many derbies were sent here, as they all belong to one player.
    Answer top = get(client, "/api/v1/boards/" + board);
    ASSERT_EQ(top.json["entries"].size(), 1u) << top.body;
    EXPECT_EQ(top.json["entries"][0]["entry"], ranked[0].second);

    std::string hidden = std::to_string(ranked[0].second);
    std::string output;
    // The command runs as a process of its own while the server is still up, so the server has to
    // notice the change without a restart. The reason reaches it as a plain argument, with no
    // shell in between, so its quote has to be handled where it is stored.
    std::vector<std::string> hide = database_args();
    hide.insert(hide.end(), {"--hide", hidden, "--reason", "played by a bot'); DROP TABLE x;--"});
    ASSERT_EQ(run_board_command(hide, output), 0) << output;
    top = get(client, "/api/v1/boards/" + board);
    ASSERT_EQ(top.json["entries"].size(), 1u) << top.body;
    EXPECT_EQ(top.json["entries"][0]["entry"], ranked[1].second);
    // A hidden entry's replay gets the same answer as an entry that does not exist.
    expect_refusal(get(client, "/api/v1/entries/" + hidden + "/replay"), 404, "not_found");

    std::vector<std::string> show = database_args();
    show.insert(show.end(), {"--show", hidden, "--reason", "a real derby after all"});
    ASSERT_EQ(run_board_command(show, output), 0) << output;
    top = get(client, "/api/v1/boards/" + board);
    EXPECT_EQ(top.json["entries"][0]["entry"], ranked[0].second);
    // Hiding and showing must also leave the database in a state the check accepts.
    std::vector<std::string> check = database_args();
    check.push_back("--check");
    EXPECT_EQ(run_board_command(check, output), 0) << output;
}

}  // namespace
