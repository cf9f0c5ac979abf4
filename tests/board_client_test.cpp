#include "platform/board/board_client.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/board/board_keys.h"
#include "platform/board/board_platform.h"
#include "platform/board/board_table.h"
#include "platform/file_store.h"
#include "test_support.h"
#include "text_checks.h"

namespace {

using nlohmann::json;

constexpr const char* kAddress = "http://127.0.0.1:8080";
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kOtherKey = "fedcba9876543210fedcba9876543210";

// A board played by the test: every request it was sent, and the answers it gives in turn.
struct FakeBoard {
    std::vector<HttpRequest> requests;
    std::vector<HttpAnswer> answers;
    std::size_t next = 0;

    HttpSend sender() {
        return [this](const HttpRequest& request) {
            requests.push_back(request);
            return next < answers.size() ? answers[next++] : HttpAnswer{0, "", "no more answers"};
        };
    }
    bool authorised(std::size_t i, const std::string& key) const {
        const std::vector<std::string>& headers = requests.at(i).headers;
        return std::find(headers.begin(), headers.end(), "Authorization: Bearer " + key) !=
               headers.end();
    }
};

json submitted(int rank, bool counts, std::optional<std::string> key) {
    json body = {{"entry", 7},     {"board", "daily/2027-01-03"},
                 {"score", 12345}, {"home_runs", 6},
                 {"balls", 20},    {"cleared", true},
                 {"rank", rank},   {"counts", counts},
                 {"player", 4},    {"name", "Taro"}};
    if (key) {
        body["token"] = *key;
    }
    return body;
}

HttpAnswer ok(int status, const json& body) {
    return HttpAnswer{status, body.dump(), ""};
}

HttpAnswer refusal(int status, const std::string& code, const std::string& japanese,
                   const std::string& english) {
    return ok(status, {{"error", {{"code", code}, {"ja", japanese}, {"en", english}}}});
}

struct BoardClient : ::testing::Test {
    TempDir save;
    FakeBoard board;
    BoardLink link;

    void SetUp() override {
        link.address = kAddress;
        link.key_folder = save.path() / "save";
        link.kept_replay = "replays/";
        link.language = Language::english;
        link.send = board.sender();
    }
};

}  // namespace

// The first derby sent with a name makes the player, whose key is kept beside the progress,
// readable by the player alone; the next is sent with the key, and no name.
TEST_F(BoardClient, AFirstDerbyMakesThePlayerAndKeepsTheKey) {
    link.name = "Taro";
    board.answers = {ok(201, submitted(3, true, std::string(kKey))),
                     ok(201, submitted(2, true, std::nullopt))};
    SentDerby first = send_derby(link, "replay one");
    ASSERT_TRUE(first.derby);
    EXPECT_EQ(first.standing.sending, BoardSending::placed);
    EXPECT_EQ(first.standing.rank, 3);
    EXPECT_EQ(first.line, "daily/2027-01-03: rank 3 on the board (score 12,345 pt, 6 home runs)");
    ASSERT_EQ(first.notes.size(), 1u);
    EXPECT_NE(first.notes[0].find("as \"Taro\""), std::string::npos) << first.notes[0];
    EXPECT_EQ(first.notes[0].find(kKey), std::string::npos) << "the key is never said";
    EXPECT_NE(board.requests[0].url.find("?name=Taro"), std::string::npos);
    EXPECT_EQ(board.requests[0].body, "replay one");
    EXPECT_EQ(kept_board_key(link.key_folder, kAddress).value_or(""), kKey);
    std::filesystem::perms perms =
        std::filesystem::status(link.key_folder / kBoardKeysFile).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    SentDerby second = send_derby(link, "replay two");
    ASSERT_TRUE(second.derby);
    EXPECT_EQ(second.standing.rank, 2);
    ASSERT_EQ(board.requests.size(), 2u) << "no rename for the name just given";
    EXPECT_TRUE(board.authorised(1, kKey));
    EXPECT_EQ(board.requests[1].url, std::string(kAddress) + "/api/v1/derbies");
}

TEST_F(BoardClient, AKeptKeyWithANewNameRenamesThePlayerOnceARun) {
    ASSERT_TRUE(keep_board_key(link.key_folder, kAddress, kKey));
    link.name = "Hanako";
    board.answers = {ok(200, {{"player", 4}, {"name", "Hanako"}}),
                     ok(201, submitted(1, true, std::nullopt)),
                     ok(201, submitted(1, true, std::nullopt))};
    send_derby(link, "one");
    send_derby(link, "two");
    ASSERT_EQ(board.requests.size(), 3u);
    EXPECT_EQ(board.requests[0].method, "PUT");
    EXPECT_TRUE(board.authorised(0, kKey));
    EXPECT_EQ(json::parse(board.requests[0].body)["name"], "Hanako");
    EXPECT_EQ(board.requests[1].method, "POST");
    EXPECT_EQ(board.requests[2].method, "POST");
}

// Whatever goes wrong, the derby stays where it was kept and the player is told why, in one
// line of the player's language.
TEST_F(BoardClient, EachFailureIsOneLineAndTheDerbyIsLeftForLater) {
    struct Case {
        const char* name;
        bool key;
        std::optional<std::string> player_name;
        std::vector<HttpAnswer> answers;
        BoardSending sending;
        const char* said;  // in the English line
    };
    const Case cases[] = {
        {"no name and no key", false, std::nullopt, {}, BoardSending::not_sent, "--name"},
        {"the board down",
         true,
         std::nullopt,
         {HttpAnswer{0, "", "ECONNREFUSED"}},
         BoardSending::unreachable,
         "cannot reach the board http://127.0.0.1:8080 (ECONNREFUSED); the replay is kept in "
         "replays/"},
        {"a refused derby",
         true,
         std::nullopt,
         {refusal(422, "claim_differs", "名乗っています", "This file claims home runs")},
         BoardSending::refused,
         "the board did not take it: This file claims home runs"},
        {"a busy board",
         true,
         std::nullopt,
         {refusal(503, "busy", "混み合っています", "The board is busy.")},
         BoardSending::refused,
         "to send later with --submit"},
        {"a key the board forgot",
         true,
         std::nullopt,
         {refusal(401, "unknown_token", "いません", "No player has this key.")},
         BoardSending::refused,
         "no player of the key kept in"},
        {"a name taken",
         false,
         "Taro",
         {refusal(422, "name_taken", "使っています", "Another player has that name.")},
         BoardSending::refused,
         "Another player has that name."},
        {"nonsense",
         true,
         std::nullopt,
         {HttpAnswer{200, "<html>", ""}},
         BoardSending::broken,
         "gave an answer that cannot be read"},
    };
    for (const Case& c : cases) {
        TempDir folder;
        FakeBoard fake;
        fake.answers = c.answers;
        link.key_folder = folder.path();
        link.send = fake.sender();
        link.name = c.player_name;
        if (c.key) {
            ASSERT_TRUE(keep_board_key(folder.path(), kAddress, kKey));
        }
        SentDerby sent = send_derby(link, "replay");
        EXPECT_FALSE(sent.derby) << c.name;
        EXPECT_EQ(sent.standing.sending, c.sending) << c.name;
        EXPECT_NE(sent.line.find(c.said), std::string::npos) << c.name << ": " << sent.line;
        EXPECT_EQ(sent.line.find('\n'), std::string::npos) << c.name;
        EXPECT_FALSE(has_japanese(sent.line)) << c.name;
        link.language = Language::japanese;
        fake.next = 0;
        link.name_settled = false;
        SentDerby japanese = send_derby(link, "replay");
        EXPECT_TRUE(reads_as_japanese(japanese.line)) << c.name << ": " << japanese.line;
        link.language = Language::english;
        if (!c.key) {
            EXPECT_FALSE(kept_board_key(folder.path(), kAddress)) << c.name;
        }
    }
}

TEST_F(BoardClient, NoPlayerIsMadeWithNowhereToKeepItsKey) {
    link.key_folder.clear();
    link.name = "Taro";
    SentDerby sent = send_derby(link, "replay");
    EXPECT_EQ(sent.standing.sending, BoardSending::not_sent);
    EXPECT_TRUE(board.requests.empty());
}

// A key is kept for the board that made it: another board is never sent it, and the player's
// own lines in the file stay.
TEST_F(BoardClient, EachBoardsKeyIsKeptApartAndThePlayersNotesStay) {
    FileStore(save.path())
        .write(std::string(kBoardKeysFile), "# my boards\nhttps://other.example.org " +
                                                std::string(kOtherKey) + "\nnot a key line\n");
    EXPECT_FALSE(kept_board_key(save.path(), kAddress));
    EXPECT_EQ(kept_board_key(save.path(), "https://other.example.org").value_or(""), kOtherKey);
    ASSERT_TRUE(keep_board_key(save.path(), kAddress, kKey));
    ASSERT_TRUE(keep_board_key(save.path(), kAddress, kOtherKey));
    EXPECT_EQ(kept_board_key(save.path(), kAddress).value_or(""), kOtherKey);
    std::string text = *FileStore(save.path()).read(std::string(kBoardKeysFile), 1 << 16);
    EXPECT_EQ(text, "# my boards\nhttps://other.example.org " + std::string(kOtherKey) +
                        "\nnot a key line\n" + kAddress + " " + kOtherKey + "\n");
    EXPECT_FALSE(keep_board_key(save.path(), kAddress, "not\na key"));
}

TEST_F(BoardClient, AKeyEnteredIsCheckedBeforeItReplacesTheOneKept) {
    ASSERT_TRUE(keep_board_key(link.key_folder, kAddress, kKey));
    std::string line;
    EXPECT_FALSE(take_board_key(link, "12345", line));
    EXPECT_TRUE(board.requests.empty());
    board.answers = {refusal(401, "unknown_token", "いません", "No player has this key."),
                     ok(200, {{"player", 8}, {"name", "Hanako"}})};
    EXPECT_FALSE(take_board_key(link, kOtherKey, line));
    EXPECT_NE(line.find("No player has this key."), std::string::npos) << line;
    EXPECT_EQ(kept_board_key(link.key_folder, kAddress).value_or(""), kKey);
    EXPECT_TRUE(take_board_key(link, kOtherKey, line));
    EXPECT_TRUE(board.authorised(1, kOtherKey));
    EXPECT_NE(line.find("\"Hanako\"'s"), std::string::npos) << line;
    EXPECT_EQ(line.find(kOtherKey), std::string::npos) << line;
    EXPECT_EQ(kept_board_key(link.key_folder, kAddress).value_or(""), kOtherKey);
}

// The player's own place is looked up by the kept key and shown under the top when lower.
TEST_F(BoardClient, TheTableShowsTheTopAndThePlayersOwnPlaceUnderIt) {
    ASSERT_TRUE(keep_board_key(link.key_folder, kAddress, kKey));
    auto row = [](int rank, int player, const char* name, int score) {
        return json{{"rank", rank},   {"entry", rank},  {"player", player},       {"name", name},
                    {"score", score}, {"home_runs", 9}, {"submitted", 1798934400}};
    };
    json top = {{"board", "daily/2027-01-03"},
                {"levels", {0, 3, 0}},
                {"entries", {row(1, 11, "タロウ", 123456), row(2, 12, "Hanako", 99000)}}};
    json around = {{"board", "daily/2027-01-03"},
                   {"levels", {0, 3, 0}},
                   {"entries", {row(34, 4, "Me", 1200)}}};
    board.answers = {ok(200, top), ok(200, {{"player", 4}, {"name", "Me"}}), ok(200, around)};
    BoardListing listing = read_board_listing(link, "daily/2027-01-03", 20);
    ASSERT_TRUE(listing.top) << listing.problem.value_or("");
    ASSERT_TRUE(listing.own);
    EXPECT_EQ(board.requests[2].url,
              std::string(kAddress) + "/api/v1/boards/daily/2027-01-03?limit=1&around=4");
    EXPECT_EQ(board_table(listing, Language::english),
              "daily/2027-01-03 (levels: Power 0, Contact 3, Speed 0)\n"
              "\n"
              "Rank  Name      Score  Home runs  Date (UTC)\n"
              "   1  タロウ  123,456          9  2027-01-03\n"
              "   2  Hanako   99,000          9  2027-01-03\n"
              " ...\n"
              "  34  Me        1,200          9  2027-01-03  <- you\n");
    std::string japanese = board_table(listing, Language::japanese);
    EXPECT_NE(japanese.find("順位  名前    スコア  ＨＲ  日付 (UTC)"), std::string::npos)
        << japanese;
    EXPECT_NE(japanese.find("  34  Me        1200     9  2027-01-03  ← あなた\n"),
              std::string::npos)
        << japanese;
}

TEST_F(BoardClient, AnEmptyBoardAndAnUnreachableOneAreSaidInALine) {
    board.answers = {
        ok(200, {{"board", "opponent/3"}, {"levels", {0, 0, 0}}, {"entries", json::array()}}),
        HttpAnswer{0, "", "Could not resolve host"}};
    BoardListing empty = read_board_listing(link, "opponent/3", 20);
    ASSERT_TRUE(empty.top);
    EXPECT_EQ(board_table(empty, Language::english),
              "opponent/3 (levels: Power 0, Contact 0, Speed 0)\nnobody is on this board yet\n");
    BoardListing gone = read_board_listing(link, "opponent/3", 20);
    EXPECT_FALSE(gone.top);
    EXPECT_NE(gone.problem->find("Could not resolve host"), std::string::npos);
}

TEST(TerminalWidth, WideCharactersTakeTwoColumns) {
    EXPECT_EQ(terminal_width("Taro"), 4u);
    EXPECT_EQ(terminal_width("タロウ"), 6u);
    EXPECT_EQ(terminal_width("ＨＲ"), 4u);
    EXPECT_EQ(terminal_width("é"), 1u);
    EXPECT_EQ(terminal_width("\xe3"), 1u);
}

// Derbies are sent off the frame loop: the frame that hands one over goes on at once, and a
// later frame takes the answer, shows it on the panel and says it: a fault on the console once,
// the rank in the terminal.
TEST(BoardPlatformTest, AnswersAreTakenAtAFrameAndAFaultIsSaidOnce) {
    TempDir folder;
    std::mutex held;
    std::unique_lock hold(held);
    FakeBoard fake;
    fake.answers = {HttpAnswer{0, "", "Connection refused"},
                    HttpAnswer{0, "", "Connection refused"},
                    ok(201, submitted(5, false, std::nullopt))};
    BoardLink link;
    link.address = kAddress;
    link.key_folder = folder.path();
    link.language = Language::english;
    ASSERT_TRUE(keep_board_key(folder.path(), kAddress, kKey));
    HttpSend answer = fake.sender();
    // The board answers only once the test lets it: the frame must not wait for it.
    link.send = [&held, answer](const HttpRequest& request) {
        std::lock_guard wait(held);
        return answer(request);
    };
    TestPlatform inner(folder.path());
    BoardSender sender(link);
    BoardPlatform platform(inner, sender);
    EXPECT_FALSE(platform.board_standing());
    platform.send_board_derby("first");
    EXPECT_EQ(platform.board_standing()->sending, BoardSending::sending);
    platform.pump_messages();
    EXPECT_EQ(platform.board_standing()->sending, BoardSending::sending);
    hold.unlock();
    while (sender.busy()) {
        std::this_thread::yield();
    }
    platform.pump_messages();
    EXPECT_EQ(platform.board_standing()->sending, BoardSending::unreachable);
    ASSERT_EQ(inner.console.size(), 1u);
    EXPECT_NE(inner.console[0].find("cannot reach the board"), std::string::npos);

    platform.send_board_derby("second");
    platform.send_board_derby("third");
    while (sender.busy()) {
        std::this_thread::yield();
    }
    platform.pump_messages();
    EXPECT_EQ(inner.console.size(), 1u) << "a board out of reach is said once";
    ASSERT_TRUE(platform.board_standing());
    EXPECT_EQ(platform.board_standing()->sending, BoardSending::placed);
    EXPECT_EQ(platform.board_standing()->rank, 5);
    EXPECT_FALSE(platform.board_standing()->counts);
    EXPECT_EQ(fake.requests.size(), 3u);
    EXPECT_EQ(fake.requests[2].body, "third");
}
