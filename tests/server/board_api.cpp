/*
 * Sends the tests' requests to the board, checks answers they have in common, and starts servers
 * on the database under test. Submitting, reading and renaming all end in answer_of, so a test
 * sees the same Answer whatever it asked. BoardTest::SetUp has to come before start(), which
 * passes the database on to each server; one started again within a test gets the same database.
 */
#include "board_api.h"

Answer answer_of(const httplib::Result& result) {
    Answer answer;
    // With no answer at all the status stays 0, which no HTTP answer has, and json stays null.
    if (!result) {
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    answer.retry_after = result->get_header_value("Retry-After");
    // With exceptions off, a body that is not JSON, such as a web page, gives a discarded value
    // instead of throwing.
    answer.json = nlohmann::json::parse(answer.body, nullptr, false);
    return answer;
}

Answer submit_derby(httplib::Client& client, const std::string& replay,
                    const std::optional<std::string>& token,
                    const std::optional<std::string>& name) {
    httplib::Headers headers;
    if (token) {
        headers.emplace("Authorization", "Bearer " + *token);
    }
    std::string path = "/api/v1/derbies";
    // An absent name sends no parameter, while an empty one still sends "?name=".
    if (name) {
        path += "?name=" + httplib::detail::encode_query_param(*name);
    }
    return answer_of(client.Post(path.c_str(), headers, replay, "application/octet-stream"));
}

Answer get(httplib::Client& client, const std::string& path) {
    return answer_of(client.Get(path.c_str()));
}

Answer put_name(httplib::Client& client, const std::optional<std::string>& token,
                const std::string& name) {
    httplib::Headers headers;
    if (token) {
        headers.emplace("Authorization", "Bearer " + *token);
    }
    nlohmann::json body = {{"name", name}};
    // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them and nothing
    // would be sent.
    return answer_of(client.Put("/api/v1/players/me/name", headers,
                                body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                                "application/json"));
}

void expect_boards_empty(httplib::Client& client) {
    std::vector<std::string> boards{std::string("daily/") + BOARD_TAPE_DAY};
    for (int opponent = 1; opponent <= 12; ++opponent) {
        boards.push_back("opponent/" + std::to_string(opponent));
    }
    for (const std::string& board : boards) {
        Answer top = get(client, "/api/v1/boards/" + board);
        // Needed beside the next check: without an answer json is null, and its entries would pass
        // as empty.
        EXPECT_EQ(top.status, 200) << board << top.body;
        EXPECT_TRUE(top.json["entries"].empty()) << board << top.body;
    }
}

void expect_refusal(const Answer& answer, int status, const std::string& code) {
    EXPECT_EQ(answer.status, status) << answer.body;
    ASSERT_TRUE(answer.json.is_object()) << answer.body;
    const nlohmann::json& error = answer.json["error"];
    EXPECT_EQ(error.value("code", ""), code) << answer.body;
    EXPECT_FALSE(error.value("ja", "").empty()) << answer.body;
    EXPECT_FALSE(error.value("en", "").empty()) << answer.body;
}

void BoardTest::SetUp() {
    if (on_postgres()) {
        if (!postgres_installed()) {
            // Returns before a cluster is made, and GoogleTest then leaves out the test's body.
            GTEST_SKIP() << "PostgreSQL's server is not installed (./test installs it)";
        }
        cluster_ = std::make_unique<PostgresCluster>();
    }
}

std::vector<std::string> BoardTest::database_args() const {
    if (on_postgres()) {
        return {"--database", cluster_->address()};
    }
    return {"--data", (folder_.path() / "data").string()};
}

std::unique_ptr<BoardProcess> BoardTest::start(std::vector<std::string> extra) {
    std::vector<std::string> args = database_args();
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<BoardProcess>(args);
}

std::string backend_name(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

// on_postgres() compares with this very spelling. Instantiated once here, the suite covers the
// BoardTest tests of the other files linked in.
INSTANTIATE_TEST_SUITE_P(Databases, BoardTest, ::testing::Values("sqlite", "postgresql"),
                         backend_name);
