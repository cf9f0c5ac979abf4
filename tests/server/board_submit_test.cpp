// Submissions: scored by the game's own run, ranked, one entry per derby, refusals with their
// reason and nothing stored.

#include <regex>

#include "board_api.h"
#include "replay/replay_file.h"

namespace {

// What build/replay says the derby scored.
int replay_tool_score(const std::filesystem::path& file) {
    std::string output;
    std::string command =
        std::string(REPLAY_TOOL) + " --game " + GAME_DIR + " --replay '" + file.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    if (pipe) {
        pclose(pipe);
    }
    std::smatch match;
    if (!std::regex_search(output, match, std::regex(R"(score (\d+))"))) {
        ADD_FAILURE() << "build/replay said: " << output;
        return -1;
    }
    return std::stoi(match[1]);
}

ReplayFile parsed(const std::string& bytes) {
    std::string error;
    std::optional<ReplayFile> replay = read_replay_file(bytes, error);
    EXPECT_TRUE(replay) << error;
    return replay.value_or(ReplayFile{});
}

TEST_P(BoardTest, ScoresEachDerbyAsTheReplayRunnerDoes) {
    auto server = start();
    httplib::Client client = server->client();
    std::optional<std::string> token;
    for (const std::filesystem::path& file : taped_replays("submit")) {
        Answer answer = submit_derby(client, read_bytes(file), token, "Runner");
        ASSERT_EQ(answer.status, 201) << file << answer.body;
        EXPECT_EQ(answer.json["score"], replay_tool_score(file)) << file;
        EXPECT_EQ(answer.json["home_runs"], parsed(read_bytes(file)).home_runs) << file;
        EXPECT_EQ(answer.json.contains("token"), !token.has_value());
        if (!token) {
            token = answer.json["token"].get<std::string>();
            EXPECT_EQ(token->size(), 32u);
        }
        std::string board = answer.json["board"];
        Answer top = get(client, "/api/v1/boards/" + board);
        ASSERT_EQ(top.status, 200) << top.body;
        EXPECT_EQ(top.json["entries"][0]["player"], answer.json["player"]);
    }
}

TEST_P(BoardTest, TheSameDerbyTwiceIsOneEntry) {
    auto server = start();
    httplib::Client client = server->client();
    std::string replay = read_bytes(taped_replays("submit").at(0));
    Answer first = submit_derby(client, replay, std::nullopt, "Twice");
    ASSERT_EQ(first.status, 201) << first.body;
    std::string token = first.json["token"];
    Answer again = submit_derby(client, replay, token, std::nullopt);
    EXPECT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(again.json["entry"], first.json["entry"]);
    EXPECT_FALSE(again.json.contains("token"));
    // Another player sending the same file takes nothing: not an entry, not a player.
    expect_refusal(submit_derby(client, replay, std::nullopt, "Copier"), 422, "not_yours");
    Answer board = get(client, "/api/v1/boards/" + first.json["board"].get<std::string>());
    ASSERT_EQ(board.json["entries"].size(), 1u) << board.body;
    EXPECT_EQ(board.json["entries"][0]["name"], "Twice");
    Answer copier_name =
        submit_derby(client, read_bytes(taped_replays("submit").at(1)), std::nullopt, "Copier");
    EXPECT_EQ(copier_name.status, 201) << copier_name.body;
}

TEST_P(BoardTest, TheReplayIsServedAsSubmitted) {
    auto server = start();
    httplib::Client client = server->client();
    std::string replay = read_bytes(taped_replays("submit").at(0));
    Answer submitted = submit_derby(client, replay, std::nullopt, "Keeper");
    ASSERT_EQ(submitted.status, 201) << submitted.body;
    std::string entry = std::to_string(submitted.json["entry"].get<int>());
    Answer served = get(client, "/api/v1/entries/" + entry + "/replay");
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, replay);
    Answer details = get(client, "/api/v1/entries/" + entry);
    EXPECT_EQ(details.json["name"], "Keeper");
    EXPECT_EQ(details.json["rank"], 1);
    expect_refusal(get(client, "/api/v1/entries/999999/replay"), 404, "not_found");
}

// A file the game would not play as it stands: each refused with its reason, and nothing kept
// (its name is free afterwards, the board still empty).
TEST_P(BoardTest, RefusedFilesLeaveNothing) {
    auto server = start();
    httplib::Client client = server->client();
    std::string replay = read_bytes(taped_replays("submit").at(0));
    std::string board = "opponent/" + std::to_string(parsed(replay).start.derby.opponent);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string changed = replay;
    changed[changed.size() / 2] ^= 0x10;
    ReplayFile other_tables = parsed(replay);
    other_tables.tables_digest ^= 1;
    ReplayFile short_frames = parsed(replay);
    short_frames.input_bytes.resize(short_frames.input_bytes.size() / 2);
    const Case cases[] = {
        {"a byte changed", changed},
        {"cut short", replay.substr(0, replay.size() - 100)},
        {"other tables", write_replay_file(other_tables)},
        {"frames cut short", write_replay_file(short_frames)},
        {"no replay at all", "<html>'; DROP TABLE entries;--"},
        {"nothing", ""},
    };
    for (const Case& c : cases) {
        Answer answer = submit_derby(client, c.bytes, std::nullopt, "Forger");
        EXPECT_EQ(answer.status, 422) << c.what << ": " << answer.body;
        ASSERT_TRUE(answer.json.is_object()) << c.what;
        EXPECT_FALSE(answer.json["error"].value("en", "").empty()) << c.what;
        EXPECT_FALSE(answer.json["error"].value("ja", "").empty()) << c.what;
    }
    for (int opponent = 0; opponent < 12; ++opponent) {
        Answer top = get(client, "/api/v1/boards/opponent/" + std::to_string(opponent));
        EXPECT_TRUE(top.json["entries"].empty()) << top.body;
    }
    EXPECT_EQ(submit_derby(client, replay, std::nullopt, "Forger").status, 201);
}

TEST_P(BoardTest, AClaimedScoreIsNeverTaken) {
    auto server = start();
    httplib::Client client = server->client();
    std::filesystem::path file = taped_replays("submit").at(0);
    ReplayFile raised = parsed(read_bytes(file));
    raised.score += 100000;
    raised.home_runs += 30;
    Answer answer = submit_derby(client, write_replay_file(raised), std::nullopt, "Claimer");
    ASSERT_EQ(answer.status, 201) << answer.body;
    EXPECT_EQ(answer.json["score"], replay_tool_score(file));
    Answer top = get(client, "/api/v1/boards/" + answer.json["board"].get<std::string>());
    EXPECT_EQ(top.json["entries"][0]["score"], replay_tool_score(file));
}

TEST_P(BoardTest, BoardsAndDaysThatAreNotThereAreSaidSo) {
    auto server = start();
    httplib::Client client = server->client();
    expect_refusal(get(client, "/api/v1/boards/opponent/12"), 404, "no_such_board");
    expect_refusal(get(client, "/api/v1/boards/opponent/0?limit=0"), 400, "bad_request");
    expect_refusal(get(client, "/api/v1/boards/opponent/0?limit=x"), 400, "bad_request");
    expect_refusal(get(client, "/api/v1/boards/opponent/0?around=-1"), 400, "bad_request");
    expect_refusal(get(client, "/api/v1/daily/2026-02-30"), 404, "no_such_day");
    expect_refusal(get(client, "/api/v1/nothing/here"), 404, "not_found");
}

}  // namespace
