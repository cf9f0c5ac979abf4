#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "board_process.h"

// An answer of the board: its status and body, the body read as JSON where it is JSON.
struct Answer {
    int status = 0;
    std::string body;
    nlohmann::json json;
    std::string retry_after;
};

Answer answer_of(const httplib::Result& result);
Answer submit_derby(httplib::Client& client, const std::string& replay,
                    const std::optional<std::string>& token,
                    const std::optional<std::string>& name);
Answer get(httplib::Client& client, const std::string& path);
Answer put_name(httplib::Client& client, const std::optional<std::string>& token,
                const std::string& name);

// Every board, each opponent's and the tapes' day's, holds no entry.
void expect_boards_empty(httplib::Client& client);

// A refusal as the contract says: its status, a code and a line in each language.
void expect_refusal(const Answer& answer, int status, const std::string& code);

// The tests of the API run on both databases: the same server on SQLite in a folder of its own,
// and on PostgreSQL in a cluster of its own.
class BoardTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override;
    // Starts a server on this test's database with `extra` options.
    std::unique_ptr<BoardProcess> start(std::vector<std::string> extra = {});
    std::vector<std::string> database_args() const;
    bool on_postgres() const { return GetParam() == "postgresql"; }

    TempDir folder_;
    std::unique_ptr<PostgresCluster> cluster_;
};

std::string backend_name(const ::testing::TestParamInfo<std::string>& info);
