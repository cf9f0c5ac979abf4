#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "playtest/batter.h"
#include "playtest/skill.h"

struct BalanceOptions {
    std::filesystem::path game_dir = "build/game";
    std::vector<int> opponents;
    std::array<int, 3> levels{};
    Skill skill;
    Hand hand = Hand::mouse;
    int derbies = 200;
    std::uint32_t seed = 1;
    int jobs = 1;
};

// One opponent's derbies, summed.
struct OpponentReport {
    int opponent = 0;
    int derbies = 0;
    int won = 0;
    long long home_runs = 0;
    int norma = 0;
    double home_run_metres_sum = 0;
    double home_run_metres_max = 0;
    ContactCounts contacts;
    // Derbies played only to open this opponent: they count for nothing above.
    int opening_derbies = 0;
    // Set when the opponent could not be played; the figures above are then empty.
    std::string error;

    void add(const DerbyResult& derby);
    double won_share() const;
    double mean_home_runs() const;
    double mean_home_run_metres() const;
    double share(int contacts_of_a_kind) const;
};

struct BalanceRun {
    std::vector<OpponentReport> reports;
    long long frames_played = 0;
    long long frames_looked_ahead = 0;
    double seconds = 0;
};

// Plays `derbies` derbies against one opponent in a game of its own, from a fresh progress file
// with the given levels. An opponent that is not open at start is opened first by beating the
// ones before it, played without error and left as soon as the verdict is sure.
OpponentReport play_opponent(const BalanceOptions& options, int opponent, long long& frames_played,
                             long long& frames_looked_ahead);

// Every listed opponent, `jobs` games at a time; the reports in the order of the list.
BalanceRun run_balance(const BalanceOptions& options);

void print_report(std::ostream& out, const BalanceOptions& options, const BalanceRun& run);
void write_csv(std::ostream& out, const std::vector<OpponentReport>& reports);
