#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "connection_pool.h"
#include "scoring.h"

// The board's records in the database: players, entries with their replays, each player's
// counting derby per board, and what moderation did. Every value from a client is bound.

struct Player {
    std::int64_t id = 0;
    std::string name;
};

struct BoardRow {
    std::int64_t rank = 0;
    std::int64_t entry = 0;
    std::int64_t player = 0;
    std::string name;
    std::int32_t score = 0;
    std::int32_t home_runs = 0;
    std::int64_t submitted = 0;  // seconds since 1970, UTC
};

struct Submission {
    std::optional<std::string> token_hash;  // a returning player's
    std::string new_token_hash;             // a new player's, when there is no token
    std::optional<std::string> name;        // a new player's, NFC
    std::string name_key;
    ScoredEntry derby;
    std::string replay;
    std::int64_t now = 0;
};

enum class SubmitStatus {
    stored,
    already_stored,
    not_yours,
    unknown_token,
    name_needed,
    name_taken
};

struct SubmitOutcome {
    SubmitStatus status = SubmitStatus::stored;
    std::int64_t entry = 0;
    Player player;
    bool new_player = false;
    bool counts = false;  // the player's best on the board now
    std::int64_t rank = 0;
};

struct EntryDetails {
    BoardRow row;
    std::string board;
    bool counts = false;
};

enum class RenameStatus { renamed, unknown_token, name_taken };

struct StoreCheck {
    std::vector<std::string> problems;
    std::int64_t entries = 0;
};

class BoardStore {
  public:
    explicit BoardStore(ConnectionPool& pool) : pool_(pool) {}

    SubmitOutcome submit(const Submission& submission);
    std::vector<BoardRow> top(const std::string& board, int limit);
    // `limit` rows around the player's place, as many above as below where the board has them.
    std::vector<BoardRow> around(const std::string& board, std::int64_t player, int limit);
    std::optional<std::string> replay(std::int64_t entry);
    std::optional<EntryDetails> entry(std::int64_t entry);
    std::optional<Player> player_by_token(const std::string& token_hash);
    RenameStatus rename(const std::string& token_hash, const std::string& name,
                        const std::string& name_key);
    // Hides or shows an entry, keeping why; the player's counting derby is chosen again
    // (board_moderation.cpp, with the check).
    bool moderate(std::int64_t entry, bool hidden, const std::string& reason, std::int64_t now);
    // SQLite's integrity check where it has one, and the board's own: every entry has its
    // replay, and every counting derby is its player's best visible one.
    StoreCheck check();

  private:
    std::unique_lock<std::mutex> writing();
    std::optional<Player> find_player(SqlConnection& db, const std::string& token_hash);
    SubmitOutcome submit_once(SqlConnection& db, const Submission& submission);
    std::int64_t rank_of(SqlConnection& db, const std::string& board, std::int32_t score,
                         std::int64_t entry);
    std::vector<BoardRow> rows(SqlConnection& db, const std::string& sql,
                               const std::vector<SqlValue>& params);

    ConnectionPool& pool_;
    // SQLite has one writer at a time: this server's writers queue here rather than in
    // SQLite's sleeping retries.
    std::mutex sqlite_writer_;
};
