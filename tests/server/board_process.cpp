/*
 * Runs the board server and PostgreSQL's tools as child processes for the tests. A server is
 * spawned with its stdout in a pipe, its first line is read for the port, and its pid is kept
 * until a stop or kill has reaped it and set it back to -1. Commands that run to their end go
 * through one helper that collects their output in a temporary file. A database cluster uses that
 * helper too: initdb once, then pg_ctl to start and stop it on a port chosen at construction, so
 * its address outlives a restart.
 */
#include "board_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// The pointers lead into the strings of `args`, which must stay alive and unchanged until the
// spawn. The null at the end is how posix_spawn finds the length.
std::vector<char*> argv_of(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// Spawns `args` with its stdout into a pipe; answers the pid and the pipe's reading end.
int spawn(std::vector<std::string> args, int& out) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        throw std::runtime_error("no pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    pid_t pid = 0;
    std::vector<char*> argv = argv_of(args);
    // Takes argv[0] as a path, without searching PATH, and returns the error number instead of
    // setting errno.
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this copy of the writing end stayed open, a reader would wait forever on a child that
    // died without printing.
    close(pipe_ends[1]);
    if (failed != 0) {
        close(pipe_ends[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }
    out = pipe_ends[0];
    return pid;
}

// Also reaps the child. An end by signal is answered as a shell does: SIGKILL, signal 9, gives
// 137.
int wait_for(int pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs `args` to its end with its output in a file, not a pipe: a server it starts in the
// background (pg_ctl's) may keep what it inherited open long after.
int run(std::vector<std::string> args, std::string& output) {
    char name[] = "/tmp/board-command-XXXXXX";
    int file = mkstemp(name);
    if (file < 0) {
        throw std::runtime_error("no temporary file");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams share one open file and its offset, so errors and output stay in the order
    // written.
    posix_spawn_file_actions_adddup2(&actions, file, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, file, STDERR_FILENO);
    pid_t pid = 0;
    std::vector<char*> argv = argv_of(args);
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(file);
    // A command that cannot be started answers 127 with empty output, so callers only have to test
    // for a nonzero status.
    int status = failed != 0 ? 127 : wait_for(pid);
    output = read_bytes(name);
    unlink(name);
    return status;
}

// Binds to port 0 on the loopback, which lets the kernel choose, and reads the choice back.
int free_port() {
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    close(sock);
    return ntohs(address.sin_port);
}

std::filesystem::path postgres_bin() {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // With the error code a missing folder gives an empty loop instead of an exception, and the
    // empty path then means not installed.
    for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        if (std::filesystem::exists(version.path() / "bin" / "initdb")) {
            found.push_back(version.path() / "bin");
        }
    }
    std::sort(found.begin(), found.end());
    return found.empty() ? std::filesystem::path() : found.back();
}

// As the postgres user when run as root: the server refuses to run as root.
std::vector<std::string> as_postgres(std::vector<std::string> args) {
    if (geteuid() != 0) {
        return args;
    }
    // The "--" keeps runuser from reading the command's own options, such as -D, as its own.
    std::vector<std::string> wrapped{"/usr/sbin/runuser", "-u", "postgres", "--"};
    wrapped.insert(wrapped.end(), args.begin(), args.end());
    return wrapped;
}

}  // namespace

BoardProcess::BoardProcess(std::vector<std::string> args) {
    args.insert(args.begin(), BOARD_SERVER);
    args.insert(args.end(), {"--port", "0", "--game", GAME_DIR, "--quiet"});
    int out = -1;
    pid_ = spawn(args, out);
    std::string line;
    char c = 0;
    while (read(out, &c, 1) == 1 && c != '\n') {
        line += c;
    }
    close(out);
    std::smatch match;
    // The child must be ended here, since the destructor does not run for a constructor that
    // throws.
    if (!std::regex_search(line, match, std::regex(R"(http://127\.0\.0\.1:(\d+)/)"))) {
        kill_hard();
        throw std::runtime_error("the board server did not start: " + line);
    }
    port_ = std::stoi(match[1]);
}

BoardProcess::~BoardProcess() {
    // A pid of -1 means already reaped. Passed to kill, -1 would signal every process this user
    // may signal, so stop() and kill_hard() need a live process.
    if (pid_ > 0) {
        stop();
    }
}

httplib::Client BoardProcess::client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(std::chrono::seconds(30));
    return client;
}

void BoardProcess::kill_hard() {
    ::kill(pid_, SIGKILL);
    // Waiting here means the server is gone, with its files and port released, before a test
    // starts another.
    wait_for(pid_);
    pid_ = -1;
}

int BoardProcess::stop() {
    ::kill(pid_, SIGTERM);
    int status = wait_for(pid_);
    pid_ = -1;
    return status;
}

int run_board_command(const std::vector<std::string>& args, std::string& output) {
    std::vector<std::string> command{BOARD_SERVER};
    command.insert(command.end(), args.begin(), args.end());
    return run(command, output);
}

// A file that cannot be opened reads as an empty string.
std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::filesystem::path> taped_replays(const std::string& tape) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(BOARD_TAPES) / tape / "replays", error)) {
        files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes an index mean the same replay in every run.
    std::sort(files.begin(), files.end());
    return files;
}

bool postgres_installed() {
    return !postgres_bin().empty();
}

PostgresCluster::PostgresCluster() : bin_(postgres_bin()), port_(free_port()) {
    std::string output;
    // The folder was made by root, and initdb, running as postgres, has to write in it.
    if (geteuid() == 0) {
        run({"/bin/chown", "postgres", folder_.path().string()}, output);
    }
    if (run(as_postgres({(bin_ / "initdb").string(), "-D", (folder_.path() / "data").string(), "-U",
                         "board", "--auth=trust", "-E", "UTF8", "--no-sync"}),
            output) != 0) {
        throw std::runtime_error("initdb failed: " + output);
    }
    start();
    address_ = "postgresql://board@127.0.0.1:" + std::to_string(port_) + "/postgres";
}

PostgresCluster::~PostgresCluster() {
    stop();
}

void PostgresCluster::start() {
    std::string output;
    // One string, because pg_ctl hands all of it to the server through -o. The Unix socket goes
    // into the cluster's own folder.
    std::string server_options = "-p " + std::to_string(port_) + " -k " + folder_.path().string() +
                                 " -c listen_addresses=127.0.0.1";
    if (run(as_postgres({(bin_ / "pg_ctl").string(), "-D", (folder_.path() / "data").string(), "-l",
                         (folder_.path() / "log").string(), "-w", "-o", server_options, "start"}),
            output) != 0) {
        throw std::runtime_error("pg_ctl start failed: " + output +
                                 read_bytes(folder_.path() / "log"));
    }
}

void PostgresCluster::stop() {
    std::string output;
    // Immediate mode skips the shutdown checkpoint, so the next start goes through crash recovery.
    // The status is ignored, which lets the destructor call this on a cluster a test has already
    // stopped.
    run(as_postgres({(bin_ / "pg_ctl").string(), "-D", (folder_.path() / "data").string(), "-m",
                     "immediate", "-w", "stop"}),
        output);
}
