// The board's keeper's side of the store: hiding and showing an entry, and checking that the
// tables agree with one another.

#include "board_store.h"

// Changes the flag, records the decision and chooses the player's counting derby again, all in one
// transaction, so no reader sees a hidden entry still counting. Returns false, with nothing
// written, when the entry does not exist.
bool BoardStore::moderate(std::int64_t entry, bool hidden, const std::string& reason,
                          std::int64_t now) {
    ConnectionPool::Lease db = pool_.take();
    auto lock = writing();
    db->begin_write();
    try {
        SqlRows found = db->query("SELECT board, player_id FROM entries WHERE id = $1", {entry});
        if (found.empty()) {
            db->rollback();
            return false;
        }
        std::string board = found[0].text(0);
        std::int64_t player = found[0].integer(1);
        db->query("UPDATE entries SET hidden = $1 WHERE id = $2",
                  {std::int64_t{hidden ? 1 : 0}, entry});
        // A row is added on every call, even one that leaves the flag as it was, so the table is a
        // history and not a state.
        db->query("INSERT INTO moderation (entry_id, hidden, reason, at) VALUES ($1, $2, $3, $4)",
                  {entry, std::int64_t{hidden ? 1 : 0}, reason, now});
        // Dropping the row and choosing afresh serves hiding and showing alike. It must follow the
        // UPDATE, since the choice reads the new flag. Say a player has entry 7 with 900, entry 9
        // with 900 and entry 12 with 700: hiding 7 makes 9 count, hiding 9 as well makes 12 count,
        // and hiding all three inserts nothing, which takes the player off the board.
        db->query("DELETE FROM board_best WHERE board = $1 AND player_id = $2", {board, player});
        db->query(
            "INSERT INTO board_best (board, player_id, entry_id, score) SELECT board, player_id,"
            " id, score FROM entries WHERE board = $1 AND player_id = $2 AND hidden = 0"
            " ORDER BY score DESC, id ASC LIMIT 1",
            {board, player});
        db->commit();
        return true;
    } catch (...) {
        db->rollback();
        throw;
    }
}

StoreCheck BoardStore::check() {
    ConnectionPool::Lease db = pool_.take();
    StoreCheck result;
    if (db->dialect() == SqlDialect::sqlite) {
        // SQLite answers a single row "ok" when all is well, and otherwise a row for each problem.
        for (const SqlRow& row : db->query("PRAGMA integrity_check")) {
            if (row.text(0) != "ok") {
                result.problems.push_back("integrity: " + row.text(0));
            }
        }
        if (!db->query("PRAGMA foreign_key_check").empty()) {
            result.problems.push_back("a row names a row that is not there");
        }
    }
    struct Question {
        const char* problem;
        const char* sql;
    };
    // Each query counts the rows that break a rule, so zero is the good answer. The third uses the
    // same tie rule as moderate(): equal scores go to the lower id. Its inner join passes over
    // players with no board_best row at all, which is why the fourth is needed.
    const Question questions[] = {
        {"entries without their replay",
         "SELECT count(*) FROM entries e LEFT JOIN replays r ON r.entry_id = e.id"
         " WHERE r.entry_id IS NULL"},
        {"counting derbies that are hidden, of another board or player, or of another score",
         "SELECT count(*) FROM board_best b LEFT JOIN entries e ON e.id = b.entry_id"
         " WHERE e.id IS NULL OR e.hidden <> 0 OR e.board <> b.board OR"
         " e.player_id <> b.player_id OR e.score <> b.score"},
        {"players whose better derby on a board does not count",
         "SELECT count(*) FROM entries e JOIN board_best b ON b.board = e.board AND"
         " b.player_id = e.player_id WHERE e.hidden = 0 AND (e.score > b.score OR"
         " (e.score = b.score AND e.id < b.entry_id))"},
        {"players with visible derbies on a board where none counts",
         "SELECT count(*) FROM entries e LEFT JOIN board_best b ON b.board = e.board AND"
         " b.player_id = e.player_id WHERE e.hidden = 0 AND b.entry_id IS NULL"},
    };
    for (const Question& question : questions) {
        std::int64_t count = db->query(question.sql).at(0).integer(0);
        if (count != 0) {
            // Reads, for example, "entries without their replay: 3".
            result.problems.push_back(std::string(question.problem) + ": " + std::to_string(count));
        }
    }
    result.entries = db->query("SELECT count(*) FROM entries").at(0).integer(0);
    return result;
}
