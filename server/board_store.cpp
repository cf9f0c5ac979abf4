/*
 * Keeps players, entries, replays and rankings in SQL, over connections borrowed from the pool.
 * Rankings are read from board_best, which holds one row per player and board, so whatever changes
 * an entry must bring that row into step in the same transaction. Writers take a connection, then
 * the writer lock, then begin; readers take a connection alone. Ranks are not stored but worked
 * out on reading, by one order throughout: higher score first, then lower entry id.
 */
#include "board_store.h"

#include <algorithm>

#include "player_tokens.h"

namespace {

// rows() reads these columns by position, so a change in their order has to be made there too.
constexpr const char* kRowColumns =
    "SELECT b.entry_id, b.player_id, p.name, e.score, e.home_runs, e.submitted"
    " FROM board_best b JOIN entries e ON e.id = b.entry_id JOIN players p ON p.id = b.player_id";

// Entries above and below a place, nearest first. The score bound lets both databases walk the
// rank index; ties go to the earlier entry.
const std::string kAbove = std::string(kRowColumns) +
                           " WHERE b.board = $1 AND b.score >= $2 AND (b.score > $2 OR "
                           "b.entry_id < $3) ORDER BY b.score ASC, b.entry_id DESC LIMIT $4";
// The mirror image of kAbove, with every comparison turned round. For a place with score 900 and
// entry 7, a 900 by entry 9 is found here and a 900 by entry 3 above; the place itself is in
// neither.
const std::string kBelow = std::string(kRowColumns) +
                           " WHERE b.board = $1 AND b.score <= $2 AND (b.score < $2 OR "
                           "b.entry_id > $3) ORDER BY b.score DESC, b.entry_id ASC LIMIT $4";
// A board's top, best first; a player's own best entry on it.
const std::string kTop =
    std::string(kRowColumns) + " WHERE b.board = $1 ORDER BY b.score DESC, b.entry_id ASC LIMIT $2";
const std::string kOwnPlace = std::string(kRowColumns) + " WHERE b.board = $1 AND b.player_id = $2";

// A board's size is bounded by its players; a single unique key met twice at once by two
// servers is taken again from the start, where the second finds the first's row.
constexpr int kSubmitAttempts = 3;

}  // namespace

// Callers hold the result in a variable until their transaction ends; for other databases it is an
// empty lock that holds nothing. Take the connection before this lock, as all writers do. A thread
// that held the lock while waiting for a connection could wait forever on threads that hold the
// connections and want the lock.
std::unique_lock<std::mutex> BoardStore::writing() {
    if (pool_.dialect() == SqlDialect::sqlite) {
        return std::unique_lock(sqlite_writer_);
    }
    return {};
}

std::optional<Player> BoardStore::find_player(SqlConnection& db, const std::string& token_hash) {
    SqlRows found = db.query("SELECT id, name, token_hash FROM players WHERE token_hash = $1",
                             {SqlBytes{token_hash}});
    // A row the database matched still has to pass same_secret; otherwise the token counts as
    // unknown.
    if (found.empty() || !same_secret(found[0].text(2), token_hash)) {
        return std::nullopt;
    }
    return Player{found[0].integer(0), found[0].text(1)};
}

// Counts the entries strictly ahead and adds one. With 900 by entry 3, 900 by entry 7 and 700 by
// entry 9, entry 7 has one ahead and ranks 2, and entry 9 ranks 3.
std::int64_t BoardStore::rank_of(SqlConnection& db, const std::string& board, std::int32_t score,
                                 std::int64_t entry) {
    SqlRows counted = db.query(
        "SELECT count(*) FROM board_best WHERE board = $1 AND score >= $2 AND (score > $2 OR "
        "entry_id < $3)",
        {board, std::int64_t{score}, entry});
    return counted.at(0).integer(0) + 1;
}

// The rank stays 0 here, since a row alone does not tell its place; callers fill it in.
std::vector<BoardRow> BoardStore::rows(SqlConnection& db, const std::string& sql,
                                       const std::vector<SqlValue>& params) {
    std::vector<BoardRow> answer;
    for (const SqlRow& row : db.query(sql, params)) {
        answer.push_back(BoardRow{0, row.integer(0), row.integer(1), row.text(2),
                                  static_cast<std::int32_t>(row.integer(3)),
                                  static_cast<std::int32_t>(row.integer(4)), row.integer(5)});
    }
    return answer;
}

// Does one attempt inside the transaction submit() has opened. Every refusal returns before the
// first write, and the status starts as stored, so reaching the end means success.
SubmitOutcome BoardStore::submit_once(SqlConnection& db, const Submission& s) {
    SubmitOutcome outcome;
    std::optional<Player> player;
    if (s.token_hash) {
        player = find_player(db, *s.token_hash);
        if (!player) {
            outcome.status = SubmitStatus::unknown_token;
            return outcome;
        }
    }
    // Asked before a player is made, so sending a known derby again creates nobody. The owner gets
    // the earlier entry back, which makes a repeated request harmless. Hidden entries are found as
    // well, so a derby that was hidden cannot be put back by sending it again.
    SqlRows existing = db.query("SELECT id, player_id FROM entries WHERE derby_key = $1",
                                {SqlBytes{s.derby.derby_key}});
    if (!existing.empty()) {
        // Without a token nobody can be shown to own the entry, so even its real player gets
        // not_yours.
        if (!player || existing[0].integer(1) != player->id) {
            outcome.status = SubmitStatus::not_yours;
            return outcome;
        }
        outcome.status = SubmitStatus::already_stored;
        outcome.entry = existing[0].integer(0);
        outcome.player = *player;
        return outcome;
    }
    if (!player) {
        if (!s.name) {
            outcome.status = SubmitStatus::name_needed;
            return outcome;
        }
        // Compares the key, not the name as written. Two servers can both pass this check at once;
        // the insert of the slower one then breaks the unique key, and submit() tries again.
        if (!db.query("SELECT id FROM players WHERE name_key = $1", {s.name_key}).empty()) {
            outcome.status = SubmitStatus::name_taken;
            return outcome;
        }
        SqlRows made = db.query(
            "INSERT INTO players (token_hash, name, name_key, created) VALUES ($1, $2, $3, $4) "
            "RETURNING id",
            {SqlBytes{s.new_token_hash}, *s.name, s.name_key, s.now});
        player = Player{made.at(0).integer(0), *s.name};
        outcome.new_player = true;
    }
    const ScoredEntry& d = s.derby;
    SqlRows entry = db.query(
        "INSERT INTO entries (board, player_id, score, home_runs, balls, cleared, frames, "
        "derby_key, submitted) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) RETURNING id",
        {d.board, player->id, std::int64_t{d.score}, std::int64_t{d.home_runs},
         std::int64_t{d.balls}, std::int64_t{d.cleared ? 1 : 0}, std::int64_t{d.frames},
         SqlBytes{d.derby_key}, s.now});
    // The replay and the board_best row below both refer to this id, so the entry has to be
    // inserted first.
    outcome.entry = entry.at(0).integer(0);
    db.query("INSERT INTO replays (entry_id, bytes) VALUES ($1, $2)",
             {outcome.entry, SqlBytes{s.replay}});
    // An equal score later keeps the earlier derby: it got there first.
    db.query(
        "INSERT INTO board_best (board, player_id, entry_id, score) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (board, player_id) DO UPDATE SET entry_id = excluded.entry_id, "
        "score = excluded.score WHERE excluded.score > board_best.score",
        {d.board, player->id, outcome.entry, std::int64_t{d.score}});
    outcome.player = *player;
    return outcome;
}

SubmitOutcome BoardStore::submit(const Submission& submission) {
    ConnectionPool::Lease db = pool_.take();
    SubmitOutcome outcome;
    for (int attempt = 1;; ++attempt) {
        // Lives for one pass of the loop, so it is released before another attempt and before the
        // rank is read below.
        auto lock = writing();
        db->begin_write();
        try {
            outcome = submit_once(*db, submission);
            if (outcome.status == SubmitStatus::stored) {
                db->commit();
            } else {
                // Nothing was written in these cases; this just ends the transaction.
                db->rollback();
            }
            break;
        } catch (const SqlError& error) {
            db->rollback();
            // Another try helps only when someone else's row got in first: the next attempt finds
            // that row and answers from it, for example with already_stored. Other errors, and a
            // third violation in a row, go to the caller.
            if (!error.unique_violation || attempt == kSubmitAttempts) {
                throw;
            }
        }
    }
    if (outcome.status != SubmitStatus::stored && outcome.status != SubmitStatus::already_stored) {
        return outcome;
    }
    // The rank given is that of the player's best derby, which need not be the one just sent. With
    // 900 on the board, a new 700 is stored, counts stays false, and the rank is the 900's.
    SqlRows best = db->query(
        "SELECT entry_id, score FROM board_best WHERE board = $1 AND "
        "player_id = $2",
        {submission.derby.board, outcome.player.id});
    // No row is left when all the player's entries on this board are hidden, as when a hidden
    // derby is sent again. The rank then stays 0.
    if (!best.empty()) {
        outcome.counts = best[0].integer(0) == outcome.entry;
        outcome.rank = rank_of(*db, submission.derby.board,
                               static_cast<std::int32_t>(best[0].integer(1)), best[0].integer(0));
    }
    return outcome;
}

std::vector<BoardRow> BoardStore::top(const std::string& board, int limit) {
    ConnectionPool::Lease db = pool_.take();
    std::vector<BoardRow> answer = rows(*db, kTop, {board, std::int64_t{limit}});
    // The query starts at the head of the board and skips nothing, so position plus one is the
    // rank.
    for (std::size_t i = 0; i < answer.size(); ++i) {
        answer[i].rank = static_cast<std::int64_t>(i) + 1;
    }
    return answer;
}

std::vector<BoardRow> BoardStore::around(const std::string& board, std::int64_t player, int limit) {
    ConnectionPool::Lease db = pool_.take();
    std::vector<BoardRow> own = rows(*db, kOwnPlace, {board, player});
    // A player with no counting derby on this board gets an empty list, not an error.
    if (own.empty() || limit < 1) {
        return {};
    }
    BoardRow& place = own[0];
    place.rank = rank_of(*db, board, place.score, place.entry);
    // Each side is asked for limit - 1 rows, because at either end of the board one side may have
    // to fill the whole answer.
    std::vector<SqlValue> params{board, std::int64_t{place.score}, place.entry,
                                 std::int64_t{limit - 1}};
    std::vector<BoardRow> above = rows(*db, kAbove, params);
    std::vector<BoardRow> below = rows(*db, kBelow, params);
    // Half the rows above, the rest below; near either end the other side fills in.
    std::size_t wanted = static_cast<std::size_t>(limit - 1);
    // With a limit of 20, 19 rows are wanted besides the player's: 9 above and 10 below. If only 3
    // exist below, down becomes 3 and the second pass raises up to as many as 16.
    std::size_t up = std::min(above.size(), wanted / 2);
    std::size_t down = std::min(below.size(), wanted - up);
    up = std::min(above.size(), wanted - down);
    std::vector<BoardRow> answer;
    // The rows above come nearest first, so they are walked backwards to put the best at the head.
    // Index 0 is directly above the player and ranks one better.
    for (std::size_t i = up; i-- > 0;) {
        above[i].rank = place.rank - static_cast<std::int64_t>(i) - 1;
        answer.push_back(above[i]);
    }
    answer.push_back(place);
    for (std::size_t i = 0; i < down; ++i) {
        below[i].rank = place.rank + static_cast<std::int64_t>(i) + 1;
        answer.push_back(below[i]);
    }
    return answer;
}

// A hidden entry's replay is withheld just as if it did not exist.
std::optional<std::string> BoardStore::replay(std::int64_t entry) {
    ConnectionPool::Lease db = pool_.take();
    SqlRows found = db->query(
        "SELECT r.bytes FROM replays r JOIN entries e ON e.id = r.entry_id WHERE r.entry_id = $1 "
        "AND e.hidden = 0",
        {entry});
    if (found.empty()) {
        return std::nullopt;
    }
    return found[0].text(0);
}

std::optional<EntryDetails> BoardStore::entry(std::int64_t entry) {
    ConnectionPool::Lease db = pool_.take();
    // The left join keeps a visible entry that is not its player's counting one; b.entry_id is
    // then null and counts becomes false. The first six columns follow the order of kRowColumns.
    SqlRows found = db->query(
        "SELECT e.id, e.player_id, p.name, e.score, e.home_runs, e.submitted, e.board,"
        " b.entry_id FROM entries e JOIN players p ON p.id = e.player_id"
        " LEFT JOIN board_best b ON b.entry_id = e.id WHERE e.id = $1 AND e.hidden = 0",
        {entry});
    if (found.empty()) {
        return std::nullopt;
    }
    const SqlRow& row = found[0];
    EntryDetails details{BoardRow{0, row.integer(0), row.integer(1), row.text(2),
                                  static_cast<std::int32_t>(row.integer(3)),
                                  static_cast<std::int32_t>(row.integer(4)), row.integer(5)},
                         row.text(6), !row.is_null(7)};
    // Only counting entries have a place. For others the rank stays 0, which the entry route sends
    // as null.
    if (details.counts) {
        details.row.rank = rank_of(*db, details.board, details.row.score, details.row.entry);
    }
    return details;
}

std::optional<Player> BoardStore::player_by_token(const std::string& token_hash) {
    ConnectionPool::Lease db = pool_.take();
    return find_player(*db, token_hash);
}

RenameStatus BoardStore::rename(const std::string& token_hash, const std::string& name,
                                const std::string& name_key) {
    ConnectionPool::Lease db = pool_.take();
    auto lock = writing();
    db->begin_write();
    try {
        std::optional<Player> player = find_player(*db, token_hash);
        if (!player) {
            db->rollback();
            return RenameStatus::unknown_token;
        }
        SqlRows holder = db->query("SELECT id FROM players WHERE name_key = $1", {name_key});
        // The key may already belong to this same player, so a new spelling that gives the same
        // key is allowed.
        if (!holder.empty() && holder[0].integer(0) != player->id) {
            db->rollback();
            return RenameStatus::name_taken;
        }
        db->query("UPDATE players SET name = $1, name_key = $2 WHERE id = $3",
                  {name, name_key, player->id});
        db->commit();
        return RenameStatus::renamed;
    } catch (const SqlError& error) {
        db->rollback();
        // Someone else took the name between the check and the update. Trying again would find it
        // taken, so that is answered at once.
        if (error.unique_violation) {
            return RenameStatus::name_taken;
        }
        throw;
    }
}
