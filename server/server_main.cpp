// The board server: scores derbies by playing their replays with the game's own logic, and
// keeps the boards. `bangarotta-board --help` says how to run it.

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

#include "board_server.h"
#include "board_store.h"
#include "game_board_rules.h"

namespace {

// HTTP threads and scoring workers share these.
constexpr std::size_t kDatabaseConnections = 16;

// One line to stderr; a client's text may hold anything, so what is not printable is shown as
// '?', and no line grows past a screen's width or two.
void log_line(std::mutex& mutex, const std::string& text) {
    constexpr std::size_t kLongest = 240;
    std::string line = text.substr(0, kLongest);
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "%s %s\n", stamp, line.c_str());
}

std::filesystem::path default_game_dir(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
    if (error) {
        self = argv0;
    }
    return self.parent_path() / "game";
}

int moderate_or_check(BoardStore& store, const ServerOptions& options) {
    if (options.check) {
        StoreCheck check = store.check();
        for (const std::string& problem : check.problems) {
            std::printf("problem: %s\n", problem.c_str());
        }
        std::printf("%lld entries, %s\n", static_cast<long long>(check.entries),
                    check.problems.empty() ? "consistent" : "NOT consistent");
        return check.problems.empty() ? 0 : 1;
    }
    bool hidden = options.hide.has_value();
    std::int64_t entry = hidden ? *options.hide : *options.show;
    if (!store.moderate(entry, hidden, options.reason, std::time(nullptr))) {
        std::fprintf(stderr, "bangarotta-board: no entry %lld\n", static_cast<long long>(entry));
        return 1;
    }
    std::printf("entry %lld %s\n", static_cast<long long>(entry), hidden ? "hidden" : "shown");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(kServerUsage, stdout);
        return 0;
    }
    std::optional<ServerOptions> options = parse_server_options(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "bangarotta-board: %s\n%s", error.c_str(), kServerUsage);
        return 2;
    }
    if (options->games.empty()) {
        options->games.push_back(default_game_dir(argv[0]));
    }
    // The stopping signals are waited for by one thread; every other thread is started with
    // them blocked.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    // A client gone is a failed write, never the end of the server.
    signal(SIGPIPE, SIG_IGN);
    std::mutex log_mutex;
    auto log = [&log_mutex, quiet = options->quiet](const std::string& line) {
        if (!quiet) {
            log_line(log_mutex, line);
        }
    };
    try {
        std::unique_ptr<ConnectionPool> pool = open_board_database(*options, kDatabaseConnections);
        if (options->check || options->hide || options->show) {
            BoardStore store(*pool);
            return moderate_or_check(store, *options);
        }
        std::optional<BoardRules> rules = game_board_rules(options->games, error);
        if (!rules) {
            std::fprintf(stderr, "bangarotta-board: %s\n", error.c_str());
            return 1;
        }
        BoardServer server(*options, std::move(*rules), *pool, log);
        int port = server.http().bind(options->address, options->port);
        if (port <= 0) {
            std::fprintf(stderr, "bangarotta-board: cannot listen on %s port %d\n",
                         options->address.c_str(), options->port);
            return 1;
        }
        std::thread stopper([&server, &stopping] {
            int signal = 0;
            sigwait(&stopping, &signal);
            server.http().stop();
        });
        std::printf("bangarotta-board: http://%s:%d/\n", options->address.c_str(), port);
        std::fflush(stdout);
        server.http().listen_after_bind();
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
        log_line(log_mutex, "stopped");
    } catch (const SqlError& failure) {
        std::fprintf(stderr, "bangarotta-board: %s\n", failure.what());
        return 1;
    }
    return 0;
}
