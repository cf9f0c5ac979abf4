// The board server's figures, each beside its limit: derbies scored a second per core beside the
// headless runner's own rate on the same derbies; submission latency with 1, 16 and 64 clients
// on loopback; a board's top 20 and a player's surroundings with 1,000,000 entries, on SQLite and
// PostgreSQL; the server's memory under ten minutes of load.
//
// usage: board_bench --tape DIR [--memory-minutes M] [--entries N] [--no-postgres]
// The tape is derby_tape's folder of board derbies (OUT/replays/); the server is the one this
// benchmark was built beside.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board_process.h"
#include "migrations.h"
#include "postgres_connection.h"
#include "replay/replay.h"
#include "scoring/board_scoring.h"
#include "sqlite_connection.h"

namespace {

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time during a run can't bend a figure.
double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Keeps the first three fields of the Linux load file, the 1, 5 and 15 minute averages. They are
// printed beside the figures because other work on the machine shifts them. If the file can't be
// read, the strings stay empty and only the two spaces come back.
std::string load_average() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// One line of the report. The widths are minimums: a longer text pushes the later columns to the
// right and is not cut.
void row(const std::string& what, const std::string& figure, const std::string& limit,
         const std::string& verdict) {
    std::printf("  %-52s %-22s %-26s %s\n", what.c_str(), figure.c_str(), limit.c_str(),
                verdict.c_str());
    // Flushed row by row, so the figures of a long run appear as they come even when the output
    // goes to a pipe or a file.
    std::fflush(stdout);
}

std::string fixed(double value, int digits = 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Nearest-rank percentile, with `p` from 0 to 1; `values` is a copy, so sorting leaves the
// caller's order alone. With 150 timings and p = 0.99 the index is 0.99 * 149 + 0.5 = 148.01, cut
// to 148: the second slowest. An empty set gives 0, which would meet any limit, so the verdicts
// look at the failure count as well.
double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    std::size_t at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// Derbies a second, on one thread: the scoring core on tables read once, and the headless
// runner as build/replay plays a file (a platform and a game of its own for each).
void scoring_rate(const std::vector<std::string>& derbies) {
    std::string error;
    std::optional<ScoringTables> tables = load_scoring_tables(GAME_DIR, error);
    if (!tables) {
        std::fprintf(stderr, "board_bench: %s\n", error.c_str());
        std::exit(1);
    }
    // The tables are loaded before the clock starts, so this rate holds scoring alone; the same
    // vector serves the threaded pass below.
    std::vector<ScoringTables> held{*tables};
    Clock::time_point start = Clock::now();
    std::uint64_t frames = 0;
    for (const std::string& bytes : derbies) {
        ScoringVerdict verdict = score_board_derby(bytes, held);
        // A refusal ends the whole benchmark: a derby turned away early would otherwise count as
        // one scored quickly and raise the rate.
        if (verdict.refusal) {
            std::fprintf(stderr, "board_bench: a taped derby was refused: %s\n",
                         verdict.detail.c_str());
            std::exit(1);
        }
        frames += verdict.run->frames;
    }
    double scored = static_cast<double>(derbies.size()) / seconds_since(start);

    // This pass deliberately times more than play: parsing the file and building a platform and a
    // game for each derby are inside the clock.
    start = Clock::now();
    for (const std::string& bytes : derbies) {
        std::optional<ReplayFile> replay = read_replay_file(bytes, error);
        TestPlatform platform(GAME_DIR);
        auto game = std::make_unique<Game>();
        game->platform = &platform;
        // `replay` is tested first, so an unreadable file is never dereferenced; either failure
        // leaves its reason in `error`.
        if (!replay || !run_replay_file(*replay, platform, *game, nullptr, error)) {
            std::fprintf(stderr, "board_bench: the runner did not play a derby: %s\n",
                         error.c_str());
            std::exit(1);
        }
    }
    double runner = static_cast<double>(derbies.size()) / seconds_since(start);

    // Every core at once: the scoring pool's case.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // The shared counter deals out the work: each thread takes the next index until all are gone,
    // so a slow derby holds up only its own thread. Every derby is scored twice; with 200 of them,
    // indices 0 and 200 are both the first. The verdicts are dropped, since the same bytes were
    // already accepted in the first pass.
    std::atomic<std::size_t> next = 0;
    start = Clock::now();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::size_t i; (i = next++) < derbies.size() * 2;) {
                score_board_derby(derbies[i % derbies.size()], held);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    // Starting and joining the threads is part of this time.
    double all = static_cast<double>(derbies.size() * 2) / seconds_since(start);

    std::printf("\nScoring (%zu board derbies, %.0f frames each on average)\n", derbies.size(),
                static_cast<double>(frames) / static_cast<double>(derbies.size()));
    row("derbies scored a second, one core", fixed(scored), "the runner's: " + fixed(runner), "");
    // The verdict uses the unrounded ratio, so 0.796 prints as 0.80 and is still MISSED.
    row("  beside the headless runner on the same derbies", fixed(scored / runner, 2), ">= 0.80",
        scored / runner >= 0.8 ? "ok" : "MISSED");
    // The total rate is divided by the thread count and held against the single-threaded runner.
    // With 8 threads and 400 derbies a second in all, each accounts for 50, which passes while the
    // runner's rate is at most 62.5.
    row("derbies scored a second per core, " + std::to_string(threads) + " threads",
        fixed(all / threads), ">= 0.80 x " + fixed(runner),
        all / threads >= 0.8 * runner ? "ok" : "MISSED");
}

// What a batch of requests took. submit_load keeps the times of accepted requests only, while
// reads_with_entries keeps every time and counts the failures beside them.
struct Timings {
    std::vector<double> ms;
    int failed = 0;
};

// `clients` clients each submitting `each` derbies (each its own new player), from `first` on.
Timings submit_load(int port, const std::vector<std::string>& derbies, std::size_t first,
                    int clients, int each) {
    Timings timings;
    std::mutex mutex;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // `c` is captured by value because the loop goes on changing it. The rest is captured by
        // reference, which holds because all threads are joined before this function returns.
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(std::chrono::seconds(60));
            for (int i = 0; i < each; ++i) {
                // Gives each request in a batch a number of its own, which picks both the name and
                // the derby. With first = 150 and each = 25, client 3 on its fifth request (i = 4)
                // gets 150 + 75 + 4 = 229.
                std::size_t n = first + static_cast<std::size_t>(c * each + i);
                std::string path = "/api/v1/derbies?name=bench" + std::to_string(n);
                Clock::time_point start = Clock::now();
                httplib::Result result = client.Post(path.c_str(), derbies[n % derbies.size()],
                                                     "application/octet-stream");
                // Taken before the lock, so waiting for another client to store its time is not
                // counted as latency.
                double ms = seconds_since(start) * 1000;
                std::lock_guard lock(mutex);
                // Only 201 Created counts as a success; a lost connection, a timeout or any other
                // status is a failure.
                if (result && result->status == 201) {
                    timings.ms.push_back(ms);
                } else {
                    ++timings.failed;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return timings;
}

// `cluster` is dereferenced only for PostgreSQL and may be null for SQLite, whose data lives under
// `folder`.
std::vector<std::string> database_args(const std::string& kind, const TempDir& folder,
                                       const PostgresCluster* cluster) {
    if (kind == "postgresql") {
        return {"--database", cluster->address()};
    }
    return {"--data", (folder.path() / "data").string()};
}

// All the clients share the loopback address, so the limits are raised far above what a run sends;
// otherwise the load test could measure refusals.
const std::vector<std::string> kNoLimits{"--limit-address", "1000000", "--limit-player", "1000000"};

// The order of the locals matters: they are destroyed in reverse, so the server goes first, then
// the database cluster, then the folder.
void submission_latency(const std::string& kind, const std::vector<std::string>& derbies) {
    TempDir folder;
    std::unique_ptr<PostgresCluster> cluster;
    if (kind == "postgresql") {
        cluster = std::make_unique<PostgresCluster>();
    }
    std::vector<std::string> args = database_args(kind, folder, cluster.get());
    args.insert(args.end(), kNoLimits.begin(), kNoLimits.end());
    BoardProcess server(args);
    std::printf("\nSubmissions on %s, loopback, each a new player's derby (load %s)\n",
                kind.c_str(), load_average().c_str());
    std::size_t first = 0;
    // The three steps send 150, 400 and 640 derbies to the same server, so the later ones meet a
    // fuller board. That makes 1,190 in all, which is why main asks for 1200: the tape never wraps
    // and no derby is sent twice to one server.
    for (auto [clients, each] : {std::pair{1, 150}, std::pair{16, 25}, std::pair{64, 10}}) {
        Timings t = submit_load(server.port(), derbies, first, clients, each);
        // Moves past the numbers just used, so the next step has fresh names and derbies.
        first += static_cast<std::size_t>(clients * each);
        row(std::to_string(clients) + (clients == 1 ? " client" : " clients") + ": p50 / p99 ms" +
                (t.failed ? " (" + std::to_string(t.failed) + " failed)" : ""),
            fixed(percentile(t.ms, 0.5)) + " / " + fixed(percentile(t.ms, 0.99)),
            clients == 64 ? "p99 <= 1000" : "p99 <= 250",
            percentile(t.ms, 0.99) <= (clients == 64 ? 1000 : 250) && t.failed == 0 ? "ok"
                                                                                    : "MISSED");
    }
}

// A million players, each with one derby on one board, written by the database itself.
void fill_board(SqlConnection& db, std::int64_t entries) {
    // The tables must exist before the bulk inserts.
    migrate(db, 0);
    db.begin_write();
    bool sqlite = db.dialect() == SqlDialect::sqlite;
    // Both forms yield i = 1 to $1, one row each; the recursive one stops adding once i reaches
    // $1. The statements below are appended to this prefix, so they can select from `s` on either
    // database.
    std::string series = sqlite ? "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s "
                                  "WHERE i < $1) "
                                : "WITH s(i) AS (SELECT generate_series(1, $1::bigint)) ";
    // 32 bytes in either dialect, differing from row to row: SQLite draws them at random,
    // PostgreSQL hashes the player's number.
    std::string random_hash = sqlite ? "randomblob(32)" : "sha256(('p' || i)::bytea)";
    // Scores fall between 0 and about 20,000, so a million entries share each score some 50 ways
    // and the ranking has to deal with many ties.
    std::string score = sqlite ? "abs(random()) % 20000" : "(random() * 20000)::int";
    // Ids are set by hand to 1 up to `entries`; the random player picked in reads_with_entries
    // relies on that range.
    db.query(series + "INSERT INTO players (id, token_hash, name, name_key, created) SELECT i, " +
                 random_hash + ", 'p' || i, 'p' || i, 0 FROM s",
             {entries});
    db.query(series +
                 "INSERT INTO entries (id, board, player_id, score, home_runs, balls, cleared, "
                 "frames, derby_key, submitted) SELECT i, 'opponent/1', i, " +
                 score + ", 5, 10, 1, 4000, " + random_hash + ", 0 FROM s",
             {entries});
    // Each player has exactly one entry, so it is the best one and no maximum has to be worked
    // out.
    db.query(
        "INSERT INTO board_best (board, player_id, entry_id, score) SELECT board, "
        "player_id, id, score FROM entries");
    db.commit();
    if (!sqlite) {
        // Rows inserted with explicit ids don't advance PostgreSQL's sequences. Without this the
        // next generated id would be 1 and collide with a row already there.
        db.query("SELECT setval(pg_get_serial_sequence('players', 'id'), $1)", {entries});
        db.query("SELECT setval(pg_get_serial_sequence('entries', 'id'), $1)", {entries});
        // Gives the query planner statistics for the freshly filled tables, so the reads are not
        // timed on plans made for empty ones.
        db.query("ANALYZE");
    } else {
        db.query("ANALYZE");
    }
}

void reads_with_entries(const std::string& kind, std::int64_t entries) {
    TempDir folder;
    std::unique_ptr<PostgresCluster> cluster;
    if (kind == "postgresql") {
        cluster = std::make_unique<PostgresCluster>();
    }
    Clock::time_point start = Clock::now();
    {
        // The connection lives only in this block, so it is closed before the server opens the
        // same database.
        std::unique_ptr<SqlConnection> db;
        if (kind == "postgresql") {
            db = std::make_unique<PostgresConnection>(cluster->address());
        } else {
            std::filesystem::create_directories(folder.path() / "data");
            // Placed in the folder that database_args passes to the server as `--data`.
            db = std::make_unique<SqliteConnection>(folder.path() / "data" / "board.sqlite");
        }
        fill_board(*db, entries);
    }
    double filled = seconds_since(start);
    BoardProcess server(database_args(kind, folder, cluster.get()));
    httplib::Client client("127.0.0.1", server.port());
    // A fixed seed, so each run asks for the same sequence of players when `entries` is the same.
    std::mt19937 random(35);
    std::uniform_int_distribution<std::int64_t> player(1, entries);
    constexpr int kRequests = 1000;
    Timings top, around;
    for (int i = 0; i < kRequests; ++i) {
        Clock::time_point at = Clock::now();
        httplib::Result result = client.Get("/api/v1/boards/opponent/1?limit=20");
        top.ms.push_back(seconds_since(at) * 1000);
        // The comparison adds 1 for each request that failed; its time stays in the list.
        top.failed += !(result && result->status == 200);
        std::string path =
            "/api/v1/boards/opponent/1?limit=11&around=" + std::to_string(player(random));
        at = Clock::now();
        result = client.Get(path.c_str());
        around.ms.push_back(seconds_since(at) * 1000);
        // A reply with status 200 but no rank in it also fails, since the player asked for is
        // known to be on the board.
        around.failed += !(result && result->status == 200 &&
                           result->body.find("\"rank\"") != std::string::npos);
    }
    std::printf("\nReading a board of %lld entries on %s (filled in %.0f s; load %s)\n",
                static_cast<long long>(entries), kind.c_str(), filled, load_average().c_str());
    // With 1000 timings p99 is index 989 of the sorted list, so ten slower requests are tolerated,
    // but a single failed one is not.
    row("top 20: p50 / p99 ms",
        fixed(percentile(top.ms, 0.5), 2) + " / " + fixed(percentile(top.ms, 0.99), 2), "p99 <= 20",
        percentile(top.ms, 0.99) <= 20 && !top.failed ? "ok" : "MISSED");
    row("a player's surroundings (11 around): p50 / p99 ms",
        fixed(percentile(around.ms, 0.5), 2) + " / " + fixed(percentile(around.ms, 0.99), 2),
        "p99 <= 200", percentile(around.ms, 0.99) <= 200 && !around.failed ? "ok" : "MISSED");
}

// Resident memory in kilobytes, from the process's status file. The prefix is 6 characters long;
// stoll skips the blanks after it and stops at the unit. A process that is gone gives 0.
std::int64_t rss_kb(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stoll(line.substr(6));
        }
    }
    return 0;
}

// Submissions and reads from 16 clients for `minutes`; the server's resident memory sampled
// every 5 s. The first two minutes are its warm-up (caches, the database's pages, the pools).
void memory_under_load(const std::vector<std::string>& derbies, int minutes) {
    TempDir folder;
    std::vector<std::string> args{"--data", (folder.path() / "data").string()};
    args.insert(args.end(), kNoLimits.begin(), kNoLimits.end());
    BoardProcess server(args);
    // Shared by the client threads and this one, hence atomic.
    std::atomic<bool> stop = false;
    std::atomic<std::uint64_t> requests = 0;
    std::vector<std::thread> clients;
    constexpr int kClients = 16;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", server.port());
            client.set_read_timeout(std::chrono::seconds(60));
            // Each client starts at its own number and steps by 16, so client 3 sends 3, 19, 35
            // and so on, and no two clients ever hold the same `i`.
            for (std::size_t i = static_cast<std::size_t>(c); !stop; i += kClients) {
                // The tape over and over: new entries at first, then the same derbies sent again.
                std::string path = "/api/v1/derbies?name=m" + std::to_string(i % derbies.size());
                // The replies are not looked at: this part measures the server's memory, and a
                // derby sent again need not be accepted.
                client.Post(path.c_str(), derbies[i % derbies.size()], "application/octet-stream");
                client.Get("/api/v1/boards/opponent/1?limit=20");
                requests += 2;
            }
        });
    }
    std::vector<std::pair<double, std::int64_t>> samples;
    Clock::time_point start = Clock::now();
    while (seconds_since(start) < minutes * 60.0) {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        samples.emplace_back(seconds_since(start), rss_kb(server.pid()));
    }
    // Each client sees the flag only after finishing its current pair of requests, so the joins
    // may wait a little.
    stop = true;
    for (std::thread& client : clients) {
        client.join();
    }
    // The first sample taken at or after `second`, or the last one when the run was shorter. A
    // three-minute run therefore shows its final sample in the 5 minute column.
    auto at = [&](double second) {
        for (const auto& [when, kb] : samples) {
            if (when >= second) {
                return kb;
            }
        }
        return samples.back().second;
    };
    std::int64_t warm = at(120);
    std::int64_t end = samples.back().second;
    std::int64_t peak = 0;
    for (const auto& sample : samples) {
        peak = std::max(peak, sample.second);
    }
    // From 200,000 kB after the warm-up to 208,000 at the end is 4 %, within the limit; shrinking
    // gives a negative figure and passes too. The test on `warm` avoids dividing by zero when no
    // reading was had.
    double growth = warm ? 100.0 * static_cast<double>(end - warm) / static_cast<double>(warm) : 0;
    std::printf("\nMemory under %d minutes of load, %d clients, %.0f requests a second (load %s)\n",
                minutes, kClients, static_cast<double>(requests) / seconds_since(start),
                load_average().c_str());
    row("resident at 1, 2, 5 and " + std::to_string(minutes) + " min (MB)",
        fixed(at(60) / 1024.0) + ", " + fixed(warm / 1024.0) + ", " + fixed(at(300) / 1024.0) +
            ", " + fixed(end / 1024.0),
        "", "");
    // The highest of the samples, so a spike between two of them does not show.
    row("peak (MB)", fixed(peak / 1024.0), "", "");
    row("growth after the warm-up (2 min to the end)", fixed(growth) + " %", "<= 5 % (flat)",
        growth <= 5 ? "ok" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path tape;
    int minutes = 10;
    std::int64_t entries = 1'000'000;
    // On by default only where PostgreSQL is installed; the option can turn it off but not force
    // it on.
    bool postgres = postgres_installed();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that lacks its value fails this test and the ones after it, and so ends at the
        // usage text.
        if (arg == "--tape" && i + 1 < argc) {
            tape = argv[++i];
        } else if (arg == "--memory-minutes" && i + 1 < argc) {
            minutes = std::atoi(argv[++i]);
        } else if (arg == "--entries" && i + 1 < argc) {
            entries = std::atoll(argv[++i]);
        } else if (arg == "--no-postgres") {
            postgres = false;
        } else {
            std::fprintf(stderr,
                         "usage: board_bench --tape DIR [--memory-minutes M] [--entries N] "
                         "[--no-postgres]\n");
            return 2;
        }
    }
    std::vector<std::string> derbies;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code passed in, a missing folder gives an empty listing instead of an
    // exception, and the count below reports 0 derbies.
    for (const auto& entry : std::filesystem::directory_iterator(tape / "replays", error)) {
        files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes every run score the same first 200 derbies and
    // submit them in the same order.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        derbies.push_back(read_bytes(file));
    }
    if (derbies.size() < 1200) {
        std::fprintf(stderr, "board_bench: %s holds %zu derbies, 1200 are needed\n", tape.c_str(),
                     derbies.size());
        return 2;
    }
    std::printf("The board server (%u cores, load %s)\n", std::thread::hardware_concurrency(),
                load_average().c_str());
    scoring_rate(std::vector<std::string>(derbies.begin(), derbies.begin() + 200));
    for (const char* kind : {"sqlite", "postgresql"}) {
        if (std::string(kind) == "postgresql" && !postgres) {
            std::printf("\n(PostgreSQL's server is not installed: its figures are left out)\n");
            continue;
        }
        submission_latency(kind, derbies);
        reads_with_entries(kind, entries);
    }
    // Runs last and on SQLite alone, with a server and folder of its own.
    memory_under_load(derbies, minutes);
    std::printf("\nload average at the end: %s\n", load_average().c_str());
    // A MISSED row does not change the exit code: 0 means that the benchmark ran to its end, not
    // that the limits were met.
    return 0;
}
