// Load: 20 clients submit 500 derbies at once; every acknowledged derby is on its board once, in
// the order computed here. Killed during that load and started again, the server has every
// entry it acknowledged and a clean database; two servers on one PostgreSQL share their boards.

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "board_api.h"

namespace {

constexpr int kClients = 20;
constexpr std::size_t kDerbies = 500;
const std::vector<std::string> kNoLimits{"--limit-address", "1000000", "--limit-player", "1000000"};

struct Acknowledged {
    std::int64_t entry = 0;
    std::int64_t player = 0;
    std::string board;
    int score = 0;
};

// Each derby sent once by one of the clients, each as a player of its own, so that every derby
// counts on its board. Stops early once `stop` is set; answers what was acknowledged.
std::vector<Acknowledged> submit_at_once(const std::vector<int>& ports,
                                         const std::vector<std::filesystem::path>& files,
                                         std::atomic<bool>& stop,
                                         std::atomic<std::size_t>& acknowledged) {
    std::mutex mutex;
    std::vector<Acknowledged> answers;
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", ports[static_cast<std::size_t>(c) % ports.size()]);
            client.set_read_timeout(std::chrono::seconds(60));
            for (std::size_t i = static_cast<std::size_t>(c); i < files.size() && !stop;
                 i += kClients) {
                Answer answer = submit_derby(client, read_bytes(files[i]), std::nullopt,
                                             "Load " + std::to_string(i));
                if (answer.status != 201) {
                    continue;
                }
                std::lock_guard lock(mutex);
                answers.push_back(Acknowledged{answer.json["entry"], answer.json["player"],
                                               answer.json["board"], answer.json["score"]});
                ++acknowledged;
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    return answers;
}

// Every acknowledged derby at the rank its score gives it (ties to the earlier entry), and the
// top of each board as computed here.
void expect_ranked(httplib::Client& client, std::vector<Acknowledged> acknowledged) {
    std::map<std::string, std::vector<Acknowledged>> boards;
    for (const Acknowledged& a : acknowledged) {
        boards[a.board].push_back(a);
    }
    for (auto& [board, entries] : boards) {
        std::sort(entries.begin(), entries.end(), [](const Acknowledged& a, const Acknowledged& b) {
            return a.score != b.score ? a.score > b.score : a.entry < b.entry;
        });
        Answer top = get(client, "/api/v1/boards/" + board + "?limit=100");
        ASSERT_EQ(top.status, 200) << top.body;
        ASSERT_EQ(top.json["entries"].size(), std::min<std::size_t>(100, entries.size()));
        for (std::size_t i = 0; i < top.json["entries"].size(); ++i) {
            EXPECT_EQ(top.json["entries"][i]["entry"], entries[i].entry) << board << " #" << i + 1;
            EXPECT_EQ(top.json["entries"][i]["rank"], i + 1);
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Answer place = get(client, "/api/v1/boards/" + board +
                                           "?limit=1&around=" + std::to_string(entries[i].player));
            ASSERT_EQ(place.json["entries"].size(), 1u) << place.body;
            EXPECT_EQ(place.json["entries"][0]["entry"], entries[i].entry);
            EXPECT_EQ(place.json["entries"][0]["rank"], i + 1);
            EXPECT_EQ(place.json["entries"][0]["score"], entries[i].score);
        }
    }
}

void expect_consistent(const std::vector<std::string>& database) {
    std::vector<std::string> check = database;
    check.push_back("--check");
    std::string output;
    EXPECT_EQ(run_board_command(check, output), 0) << output;
    EXPECT_NE(output.find("consistent"), std::string::npos) << output;
}

// The first `count` derbies of the load's tape.
std::vector<std::filesystem::path> load_tape(std::size_t count) {
    std::vector<std::filesystem::path> files = taped_replays("load");
    EXPECT_GE(files.size(), count);
    files.resize(std::min(files.size(), count));
    return files;
}

TEST_P(BoardTest, TwentyClientsSubmit500DerbiesAtOnce) {
    auto server = start(kNoLimits);
    std::vector<std::filesystem::path> files = load_tape(kDerbies);
    std::atomic<bool> stop = false;
    std::atomic<std::size_t> count = 0;
    std::vector<Acknowledged> acknowledged = submit_at_once({server->port()}, files, stop, count);
    EXPECT_EQ(acknowledged.size(), kDerbies);
    httplib::Client client = server->client();
    expect_ranked(client, acknowledged);
    server.reset();
    expect_consistent(database_args());
}

TEST_P(BoardTest, KilledDuringLoadKeepsEveryAcknowledgedEntry) {
    auto server = start(kNoLimits);
    std::vector<std::filesystem::path> files = load_tape(kDerbies);
    std::atomic<bool> stop = false;
    std::atomic<std::size_t> count = 0;
    std::thread killer([&] {
        while (count < kDerbies / 3) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        server->kill_hard();
        stop = true;
    });
    std::vector<Acknowledged> acknowledged = submit_at_once({server->port()}, files, stop, count);
    killer.join();
    ASSERT_GE(acknowledged.size(), kDerbies / 3);
    ASSERT_LT(acknowledged.size(), kDerbies) << "the server was killed before the load ended";
    expect_consistent(database_args());
    auto again = start(kNoLimits);
    httplib::Client client = again->client();
    for (const Acknowledged& a : acknowledged) {
        Answer entry = get(client, "/api/v1/entries/" + std::to_string(a.entry));
        ASSERT_EQ(entry.status, 200) << "entry " << a.entry << " acknowledged and lost";
        EXPECT_EQ(entry.json["score"], a.score);
        EXPECT_EQ(entry.json["board"], a.board);
    }
    // Derbies stored but not yet answered when the server died are there too; the board is in
    // order all the same.
    Answer top = get(client, "/api/v1/boards/" + acknowledged[0].board + "?limit=100");
    const nlohmann::json& entries = top.json["entries"];
    for (std::size_t i = 1; i < entries.size(); ++i) {
        bool ordered = entries[i - 1]["score"] > entries[i]["score"] ||
                       (entries[i - 1]["score"] == entries[i]["score"] &&
                        entries[i - 1]["entry"] < entries[i]["entry"]);
        EXPECT_TRUE(ordered) << "#" << i << " and #" << i + 1;
    }
}

TEST_P(BoardTest, TwoServersOnOneDatabaseShareTheirBoards) {
    if (!on_postgres()) {
        GTEST_SKIP() << "several servers share PostgreSQL; SQLite is one server's file";
    }
    auto first = start(kNoLimits);
    auto second = start(kNoLimits);
    std::vector<std::filesystem::path> files = load_tape(100);
    std::atomic<bool> stop = false;
    std::atomic<std::size_t> count = 0;
    std::vector<Acknowledged> acknowledged =
        submit_at_once({first->port(), second->port()}, files, stop, count);
    EXPECT_EQ(acknowledged.size(), files.size());
    for (BoardProcess* server : {first.get(), second.get()}) {
        httplib::Client client = server->client();
        expect_ranked(client, acknowledged);
    }
}

}  // namespace
