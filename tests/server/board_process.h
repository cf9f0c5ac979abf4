#pragma once

#include <httplib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

// The real board server as a process of its own, on a free loopback port, and the folders and
// databases it runs on. Every test starts its own and stops it.

class BoardProcess {
  public:
    // Starts build/bangarotta-board with `args` and waits for the address it prints.
    explicit BoardProcess(std::vector<std::string> args);
    ~BoardProcess();
    BoardProcess(const BoardProcess&) = delete;
    BoardProcess& operator=(const BoardProcess&) = delete;

    int port() const { return port_; }
    int pid() const { return pid_; }
    httplib::Client client() const;
    void kill_hard();  // SIGKILL, as a machine that loses its power
    int stop();        // SIGTERM; answers the exit status

  private:
    int pid_ = -1;
    int port_ = 0;
};

// Runs build/bangarotta-board to its end (a command: --check, --hide...); answers its exit
// status and what it printed.
int run_board_command(const std::vector<std::string>& args, std::string& output);

// A replay file's bytes.
std::string read_bytes(const std::filesystem::path& file);
// The replays the test's tapes hold, sorted by name.
std::vector<std::filesystem::path> taped_replays(const std::string& tape);

// A PostgreSQL cluster of its own, from Debian's package, on a free loopback port; made by
// initdb, run by pg_ctl as the postgres user when the test runs as root, stopped at the end.
class PostgresCluster {
  public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;
    // postgresql://... of a database of its own.
    const std::string& address() const { return address_; }
    // The database going away and coming back, on the same port.
    void stop();
    void start();

  private:
    TempDir folder_;
    std::filesystem::path bin_;
    int port_;
    std::string address_;
};

// Whether Debian's PostgreSQL server is installed (./test installs it).
bool postgres_installed();
