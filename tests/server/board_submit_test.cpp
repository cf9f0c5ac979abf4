// Submissions: scored by the game's own run, ranked, one entry per derby, refusals with their
// reason and nothing stored.

#include <regex>

#include "board/board_terms.h"
#include "board_api.h"
#include "input/replay_input.h"
#include "replay/replay_file.h"
#include "scoring/board_scoring.h"
#include "texts.h"

namespace {

// What build/replay says the derby scored.
int replay_tool_score(const std::filesystem::path& file) {
    // Runs the tool through a shell and reads the first "score" followed by digits: "score 4200"
    // gives 4200. If the tool cannot be run, the output stays empty and fails the same way as
    // output without a score. The -1 can never equal a parsed score, which has no sign.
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

// The bytes must be readable. A failed expectation does not end the test here, so the empty replay
// keeps the caller from using an optional without a value.
ReplayFile parsed(const std::string& bytes) {
    std::string error;
    std::optional<ReplayFile> replay = read_replay_file(bytes, error);
    EXPECT_TRUE(replay) << error;
    return replay.value_or(ReplayFile{});
}

// The derby with its last `cut` frames left out, encoded afresh as a forger would.
ReplayFile cut_short(ReplayFile replay, std::uint32_t cut) {
    // Decodes the inputs frame by frame and encodes the ones that are kept. With 1000 frames and a
    // cut of 300, frames 0 to 699 remain. The condition adds instead of subtracting because the
    // counts are unsigned: a cut longer than the replay then keeps no frames, where a difference
    // would wrap around.
    InputDecoder decoder;
    decoder.bytes = replay.input_bytes;
    InputEncoder encoder;
    for (std::uint32_t frame = 0; frame + cut < replay.frames; ++frame) {
        ReplayInput input;
        EXPECT_TRUE(decode_input(decoder, input))
            << (decoder.error ? text_in(Language::english, *decoder.error) : "");
        encode_input(encoder, input);
    }
    // The encoder is finished before its count and bytes are taken. Both go into the replay
    // together so that they agree, while the claimed score and home runs stay those of the full
    // derby.
    finish_inputs(encoder);
    replay.frames = encoder.frames;
    replay.input_bytes = encoder.bytes;
    return replay;
}

// Reads the same game folder that the server is given with --game, so the expected levels and the
// server's come from the same tables.
BoardLevelTable board_levels() {
    std::string error;
    std::optional<ScoringTables> tables = load_scoring_tables(GAME_DIR, error);
    EXPECT_TRUE(tables) << error;
    return tables ? tables->board_levels : BoardLevelTable{};
}

// Cleared and failed derbies on opponents' boards and the day's derby, each scored as the
// headless runner plays it and ranked on the board the file names.
TEST_P(BoardTest, ScoresEachDerbyAsTheReplayRunnerDoes) {
    auto server = start();
    httplib::Client client = server->client();
    // Empty for the first derby only. Its answer brings the token that every later one is sent
    // with, so all three tapes belong to a single player.
    std::optional<std::string> token;
    std::map<std::string, int> results;
    for (const char* tape : {"submit", "failed", "daily"}) {
        for (const std::filesystem::path& file : taped_replays(tape)) {
            Answer answer = submit_derby(client, read_bytes(file), token, "Runner");
            ASSERT_EQ(answer.status, 201) << file << answer.body;
            // The score is compared with a separate run by the replay tool, the home runs and
            // board with what the file says.
            EXPECT_EQ(answer.json["score"], replay_tool_score(file)) << file;
            EXPECT_EQ(answer.json["home_runs"], parsed(read_bytes(file)).home_runs) << file;
            EXPECT_EQ(answer.json["board"], parsed(read_bytes(file)).board) << file;
            // A token is handed out once, when the player is made, and must be absent from the
            // later answers.
            EXPECT_EQ(answer.json.contains("token"), !token.has_value());
            if (!token) {
                token = answer.json["token"].get<std::string>();
                EXPECT_EQ(token->size(), 32u);
            }
            // Counts both outcomes, because the loop would pass just as well on tapes that held
            // only cleared or only failed derbies.
            ++results[answer.json["cleared"] ? "cleared" : "failed"];
            std::string board = answer.json["board"];
            Answer top = get(client, "/api/v1/boards/" + board);
            ASSERT_EQ(top.status, 200) << top.body;
            // This is the only player in the test, so it has to lead whichever board the derby
            // went to.
            EXPECT_EQ(top.json["entries"][0]["player"], answer.json["player"]);
        }
    }
    EXPECT_GT(results["cleared"], 0);
    EXPECT_GT(results["failed"], 0);
    Answer day = get(client, std::string("/api/v1/boards/daily/") + BOARD_TAPE_DAY);
    EXPECT_EQ(day.json["entries"].size(), 1u) << day.body;
}

TEST_P(BoardTest, TheDailyDerbyIsTheGamesOwn) {
    auto server = start();
    httplib::Client client = server->client();
    BoardLevelTable levels = board_levels();
    for (const char* date : {"2027-01-03", "2027-01-04", "2031-12-31"}) {
        // Works out the day in the test's own process, from the game's code, and compares each
        // field with what the server answers.
        BoardTerms terms = daily_board(levels, *parse_date(date));
        Answer daily = get(client, std::string("/api/v1/daily/") + date);
        ASSERT_EQ(daily.status, 200) << daily.body;
        EXPECT_EQ(daily.json["date"], date);
        // Opponents count from 0 in the game and from 1 in the API, so opponent 0 is answered as
        // 1. In the same way the board of opponent 4 below has the levels at index 3.
        EXPECT_EQ(daily.json["opponent"], terms.opponent + 1);
        EXPECT_EQ(daily.json["seed"], terms.seed);
        EXPECT_EQ(daily.json["levels"], nlohmann::json(terms.levels.slots));
    }
    // Without a date the server has to answer for the present day in UTC.
    Answer today = get(client, "/api/v1/daily");
    ASSERT_EQ(today.status, 200) << today.body;
    EXPECT_EQ(today.json["date"], date_text(utc_date(std::time(nullptr))));
    Answer board = get(client, "/api/v1/boards/opponent/4");
    EXPECT_EQ(board.json["levels"], nlohmann::json(levels[3].slots));
}

// A new derby answers 201. Sent again by its owner it answers 200 with the same entry number and
// no new token.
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
    // The same derby with other keys assigned is the same derby.
    ReplayFile rekeyed = parsed(replay);
    // The file's bytes now differ although the derby played is the same, so a repeat cannot be
    // recognised by comparing whole files.
    rekeyed.start.keys.p1_key[0] = 44;
    Answer other_keys = submit_derby(client, write_replay_file(rekeyed), token, std::nullopt);
    EXPECT_EQ(other_keys.status, 200) << other_keys.body;
    EXPECT_EQ(other_keys.json["entry"], first.json["entry"]);
    // Another player sending the same file takes nothing: not an entry, not a player.
    expect_refusal(submit_derby(client, replay, std::nullopt, "Copier"), 422, "not_yours");
    Answer board = get(client, "/api/v1/boards/" + first.json["board"].get<std::string>());
    ASSERT_EQ(board.json["entries"].size(), 1u) << board.body;
    EXPECT_EQ(board.json["entries"][0]["name"], "Twice");
    // Uses another derby, as the first one has its owner. The 201 shows that the refusal above did
    // not leave a player called "Copier" behind.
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
    // Equal byte for byte, so a server that decoded the replay and wrote it out anew would have to
    // reproduce the file exactly.
    EXPECT_EQ(served.body, replay);
    Answer details = get(client, "/api/v1/entries/" + entry);
    EXPECT_EQ(details.json["name"], "Keeper");
    EXPECT_EQ(details.json["rank"], 1);
    // An entry number far beyond the single one made here stands for an entry that does not exist.
    expect_refusal(get(client, "/api/v1/entries/999999/replay"), 404, "not_found");
}

// A derby forged or foreign: each refused with its reason, and nothing kept (its name is free
// afterwards, every board still empty).
TEST_P(BoardTest, RefusedDerbiesLeaveNothing) {
    auto server = start();
    httplib::Client client = server->client();
    std::string replay = read_bytes(taped_replays("submit").at(0));
    std::string daily = read_bytes(taped_replays("daily").at(0));
    // Parses the file, alters one thing and writes it out again. The result is a well-formed
    // replay, so the refusal has to come from the altered field and not from damaged bytes.
    auto changed = [](const std::string& bytes, auto change) {
        ReplayFile file = parsed(bytes);
        change(file);
        return write_replay_file(file);
    };
    // A day whose derby is against another opponent than the tapes' day's.
    BoardLevelTable levels = board_levels();
    // The case for another day's opponent needs a day on which the opponent really differs. On a
    // day with the same one the server would have no cause to answer "other_opponent".
    BoardTerms taped_day = daily_board(levels, *parse_date(BOARD_TAPE_DAY));
    CivilDate other_day = taped_day.date;
    while (daily_board(levels, other_day).opponent == taped_day.opponent) {
        ++other_day.day;
    }
    std::string flipped = replay;
    // Flips a single bit of the middle byte, for instance 0x41 to 0x51. The length stays the same,
    // so the damage has to be noticed from the content.
    flipped[flipped.size() / 2] ^= 0x10;
    // The first field only labels the case in failure messages; the last is the refusal code it
    // must get.
    struct Case {
        const char* what;
        std::string bytes;
        const char* code;
    };
    const Case cases[] = {
        {"raised levels",
         changed(replay, [](ReplayFile& r) { r.start.progress.level[kPower] = 20; }),
         "start_levels"},
        {"balls already counted",
         changed(replay, [](ReplayFile& r) { r.start.derby.balls_left = 40; }), "start_counts"},
        {"home runs already counted",
         changed(replay, [](ReplayFile& r) { r.start.derby.home_runs = 9; }), "start_counts"},
        {"a score already counted",
         changed(replay, [](ReplayFile& r) { r.start.derby.score = 5000; }), "start_counts"},
        {"another day's opponent",
         changed(daily, [&](ReplayFile& r) { r.board = "daily/" + date_text(other_day); }),
         "other_opponent"},
        {"another day's seed", changed(daily, [](ReplayFile& r) { r.seed += 1; }), "other_seed"},
        {"a claimed score raised", changed(replay, [](ReplayFile& r) { r.score += 1000; }),
         "claim_differs"},
        {"frames cut short", write_replay_file(cut_short(parsed(replay), 300)), "no_result"},
        {"cut bytes", replay.substr(0, replay.size() - 100), "unreadable"},
        {"a byte changed", flipped, "unreadable"},
        {"other tables", changed(replay, [](ReplayFile& r) { r.tables_digest ^= 1; }),
         "other_tables"},
        {"a player's own derby", changed(replay, [](ReplayFile& r) { r.board.clear(); }),
         "not_a_board_derby"},
        {"no replay at all", "<html>'; DROP TABLE entries;--", "unreadable"},
        {"nothing", "", "unreadable"},
    };
    // Every case uses the same name and no token. Had one of them left its player behind, the next
    // could be refused for the name and not for its own reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_refusal(submit_derby(client, c.bytes, std::nullopt, "Forger"), 422, c.code);
    }
    expect_boards_empty(client);
    // The untouched derby under the forger's name is accepted as new, so neither the name nor the
    // derby was held back by the refusals.
    EXPECT_EQ(submit_derby(client, replay, std::nullopt, "Forger").status, 201);
}

// The file's claim is never the score: the entry keeps its run's, and a raised claim of the same
// derby changes nothing.
TEST_P(BoardTest, AnEntryKeepsItsRunsScore) {
    auto server = start();
    httplib::Client client = server->client();
    std::filesystem::path file = taped_replays("submit").at(0);
    Answer honest = submit_derby(client, read_bytes(file), std::nullopt, "Claimer");
    ASSERT_EQ(honest.status, 201) << honest.body;
    EXPECT_EQ(honest.json["score"], replay_tool_score(file));
    // Raises the claim on a derby that already has its entry and sends it with the owner's token.
    // That rules out "not_yours", and the server must not take it for a plain repeat answered with
    // 200 either.
    ReplayFile raised = parsed(read_bytes(file));
    raised.score += 100000;
    raised.home_runs += 30;
    expect_refusal(
        submit_derby(client, write_replay_file(raised), honest.json["token"], std::nullopt), 422,
        "claim_differs");
    // Still one row with the score of the run, so the refused file neither added an entry nor
    // changed the old one.
    Answer top = get(client, "/api/v1/boards/" + honest.json["board"].get<std::string>());
    ASSERT_EQ(top.json["entries"].size(), 1u) << top.body;
    EXPECT_EQ(top.json["entries"][0]["score"], replay_tool_score(file));
}

TEST_P(BoardTest, BoardsAndDaysThatAreNotThereAreSaidSo) {
    auto server = start();
    httplib::Client client = server->client();
    // Numbers on either side of the opponents' range, and a date that is well formed but not in
    // the calendar, name no board.
    expect_refusal(get(client, "/api/v1/boards/opponent/13"), 404, "no_such_board");
    expect_refusal(get(client, "/api/v1/boards/opponent/0"), 404, "no_such_board");
    expect_refusal(get(client, "/api/v1/boards/daily/2027-02-30"), 404, "no_such_board");
    // The same board with a bad query is a 400 and not a 404: the board exists and the parameter
    // is at fault. Zero rows, a limit that is no number and a negative player are all refused and
    // not replaced by a default.
    expect_refusal(get(client, "/api/v1/boards/opponent/1?limit=0"), 400, "bad_request");
    expect_refusal(get(client, "/api/v1/boards/opponent/1?limit=x"), 400, "bad_request");
    expect_refusal(get(client, "/api/v1/boards/opponent/1?around=-1"), 400, "bad_request");
    // The same kind of impossible date gets a code of its own here, as this path asks for a day
    // and not for a board.
    expect_refusal(get(client, "/api/v1/daily/2026-02-30"), 404, "no_such_day");
    expect_refusal(get(client, "/api/v1/nothing/here"), 404, "not_found");
}

}  // namespace
