// Bounds: a body too large, a client too slow, too many submissions, more derbies than the
// scoring pool takes at once; each said as HTTP says it, nothing stored, the server going on.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "board_api.h"

namespace {

using Clock = std::chrono::steady_clock;

int connect_to(int port) {
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return sock;
}

bool send_all(int sock, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        ssize_t n = send(sock, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Whether the server closed the connection (it may have said something first).
bool closed_by_server(int sock) {
    pollfd watched{sock, POLLIN, 0};
    if (poll(&watched, 1, 0) <= 0) {
        return false;
    }
    char buffer[4096];
    ssize_t got = recv(sock, buffer, sizeof buffer, MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN);
}

std::string read_answer(int sock) {
    std::string text;
    char buffer[4096];
    pollfd watched{sock, POLLIN, 0};
    while (poll(&watched, 1, 10000) > 0) {
        ssize_t got = recv(sock, buffer, sizeof buffer, 0);
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

TEST_P(BoardTest, ABodyPast64kBIsRefusedUnread) {
    auto server = start();
    httplib::Client client = server->client();
    std::string ten_mb(10 * 1024 * 1024, 'x');
    std::string replay = read_bytes(taped_replays("submit").at(0));
    // A real replay with ten megabytes after it, sent with its length and in chunks.
    Answer sized = submit_derby(client, replay + ten_mb, std::nullopt, "Large");
    expect_refusal(sized, 413, "too_large");

    int sock = connect_to(server->port());
    std::string head =
        "POST /api/v1/derbies?name=Chunked HTTP/1.1\r\nHost: board\r\n"
        "Transfer-Encoding: chunked\r\n\r\n";
    char size_line[32];
    std::snprintf(size_line, sizeof size_line, "%zx\r\n", ten_mb.size());
    send_all(sock, head + size_line);
    send_all(sock, ten_mb);
    send_all(sock, "\r\n0\r\n\r\n");
    std::string answer = read_answer(sock);
    close(sock);
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 411") << answer.substr(0, 200);
    expect_boards_empty(client);
}

// A byte a second, in the head and in the body: each connection is closed once its request's
// time is out, while other clients are answered meanwhile.
TEST_P(BoardTest, AClientSendingAByteASecondIsCutOff) {
    constexpr int kRequestSeconds = 2;
    auto server = start({"--request-timeout", std::to_string(kRequestSeconds)});
    httplib::Client client = server->client();
    std::string replay = read_bytes(taped_replays("submit").at(0));
    std::string head =
        "POST /api/v1/derbies?name=Slow HTTP/1.1\r\nHost: board\r\n"
        "Content-Length: " +
        std::to_string(replay.size()) + "\r\n\r\n";
    struct Case {
        const char* what;
        std::string sent_at_once;
        std::string sent_slowly;
    };
    const Case cases[] = {{"the head", "", head + replay}, {"the body", head, replay}};
    for (const Case& c : cases) {
        int sock = connect_to(server->port());
        send_all(sock, c.sent_at_once);
        Clock::time_point started = Clock::now();
        bool cut = false;
        for (std::size_t i = 0; i < c.sent_slowly.size() && !cut; ++i) {
            cut = !send_all(sock, c.sent_slowly.substr(i, 1)) || closed_by_server(sock);
            if (!cut) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                cut = closed_by_server(sock);
            }
            if (Clock::now() - started > std::chrono::seconds(4 * kRequestSeconds + 4)) {
                break;
            }
        }
        close(sock);
        EXPECT_TRUE(cut)
            << c.what << " was still being read after "
            << std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count()
            << " s";
        EXPECT_EQ(get(client, "/api/v1/daily").status != 0, true);
    }
    expect_boards_empty(client);
}

TEST_P(BoardTest, SubmissionsAMinuteAreLimited) {
    auto server = start({"--limit-address", "4", "--limit-player", "2"});
    httplib::Client client = server->client();
    std::vector<std::filesystem::path> files = taped_replays("submit");
    Answer first = submit_derby(client, read_bytes(files.at(0)), std::nullopt, "Quick");
    ASSERT_EQ(first.status, 201) << first.body;
    std::string token = first.json["token"];
    EXPECT_EQ(submit_derby(client, read_bytes(files.at(1)), token, std::nullopt).status, 201);
    EXPECT_EQ(submit_derby(client, read_bytes(files.at(2)), token, std::nullopt).status, 201);
    // The player's third within the minute: refused, and counted against the address too.
    Answer player_limit = submit_derby(client, read_bytes(files.at(3)), token, std::nullopt);
    expect_refusal(player_limit, 429, "too_many");
    EXPECT_FALSE(player_limit.retry_after.empty());
    Answer address_limit = submit_derby(client, read_bytes(files.at(4)), std::nullopt, "Other");
    expect_refusal(address_limit, 429, "too_many");
    // Reading the boards is never limited.
    EXPECT_EQ(get(client, "/api/v1/boards/opponent/1").status, 200);
}

// One worker, one place in the queue, many derbies at once: those past the queue are told to
// come back, with Retry-After, and every other is scored and stored.
TEST_P(BoardTest, AFullScoringQueueSaysComeBack) {
    auto server = start({"--workers", "1", "--queue", "1"});
    std::vector<std::filesystem::path> files = taped_replays("load");
    constexpr std::size_t kAtOnce = 48;
    std::vector<std::future<Answer>> answers;
    for (std::size_t i = 0; i < kAtOnce; ++i) {
        answers.push_back(std::async(std::launch::async, [&, i] {
            httplib::Client client = server->client();
            return submit_derby(client, read_bytes(files.at(i)), std::nullopt,
                                "Queue " + std::to_string(i));
        }));
    }
    std::size_t busy = 0;
    std::size_t stored = 0;
    for (auto& answer : answers) {
        Answer a = answer.get();
        if (a.status == 503) {
            ++busy;
            expect_refusal(a, 503, "busy");
            EXPECT_EQ(a.retry_after, "1");
        } else {
            EXPECT_EQ(a.status, 201) << a.body;
            ++stored;
        }
    }
    EXPECT_GT(busy, 0u);
    EXPECT_GT(stored, 0u);
}

}  // namespace

namespace {

// The web site beside the API, from one origin; nothing outside its folder.
TEST_P(BoardTest, TheSiteIsServedBesideTheApi) {
    TempDir site;
    std::filesystem::create_directories(site.path() / "site");
    std::ofstream(site.path() / "site" / "index.html") << "<!doctype html><title>board</title>";
    std::ofstream(site.path() / "secret.txt") << "not the site's";
    auto server = start({"--site", (site.path() / "site").string()});
    httplib::Client client = server->client();
    Answer page = get(client, "/");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<!doctype html><title>board</title>");
    EXPECT_EQ(get(client, "/../secret.txt").status, 404);
    EXPECT_EQ(get(client, "/%2e%2e/secret.txt").status, 404);
    EXPECT_EQ(get(client, "/api/v1/daily").status, 200);
}

}  // namespace

namespace {

// The database gone: said as 503 with Retry-After, nothing answered as stored, the server going
// on; back, the server reconnects and stores again.
TEST_P(BoardTest, ADatabaseGoneIsSaidAndComesBack) {
    if (!on_postgres()) {
        GTEST_SKIP() << "SQLite is a file of the server's own";
    }
    auto server = start();
    httplib::Client client = server->client();
    std::vector<std::filesystem::path> files = taped_replays("submit");
    Answer first = submit_derby(client, read_bytes(files.at(0)), std::nullopt, "Before");
    ASSERT_EQ(first.status, 201) << first.body;
    cluster_->stop();
    Answer gone = submit_derby(client, read_bytes(files.at(1)), std::nullopt, "During");
    expect_refusal(gone, 503, "database");
    EXPECT_EQ(gone.retry_after, "1");
    expect_refusal(get(client, "/api/v1/boards/opponent/1"), 503, "database");
    cluster_->start();
    Answer back = submit_derby(client, read_bytes(files.at(1)), std::nullopt, "After");
    EXPECT_EQ(back.status, 201) << back.body;
    Answer board = get(client, "/api/v1/boards/opponent/1");
    ASSERT_EQ(board.status, 200) << board.body;
    EXPECT_EQ(board.json["entries"].size(), 2u) << board.body;
}

}  // namespace
