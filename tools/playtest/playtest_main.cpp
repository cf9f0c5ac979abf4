/*
 * Turns the command line into a BalanceOptions, runs the derbies and hands out the results.
 * Options come as a name followed by a value, a later one replacing an earlier one, and are
 * checked before a derby is played. The report goes to standard output, errors and timing to
 * standard error, and the optional CSV to its own file. The exit status is 2 for a bad command
 * line, 1 for a file or an opponent that failed, and 0 otherwise.
 */
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "playtest/balance.h"

namespace {

constexpr const char* kUsage =
    "usage: playtest [--game DIR] [--opponents all|LIST] [--levels P,C,S] [--skill NAME]\n"
    "                [--hand mouse|touch] [--derbies N] [--seed S] [--csv FILE] [--jobs N]\n"
    "  LIST like 0,3,11; levels 0 to 20 each; NAME perfect, good or casual\n";

constexpr int kOpponentCount = 12;
constexpr int kLevelLimit = 20;

int fail(const std::string& message) {
    std::fprintf(stderr, "playtest: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// A whole number from `low` to `high`, the whole text and nothing else.
bool parse_number(const std::string& text, long long low, long long high, long long& value) {
    // std::stoll throws when the text holds no number or one too large for long long, and both
    // become false. It stops at the first character it cannot use, so "12x" uses 2 of 3 characters
    // and fails the length test. The caller may use value only when the result is true.
    try {
        std::size_t used = 0;
        value = std::stoll(text, &used);
        return used == text.size() && value >= low && value <= high;
    } catch (const std::exception&) {
        return false;
    }
}

bool parse_list(const std::string& text, int low, int high, std::vector<int>& values) {
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ',')) {
        long long value = 0;
        if (!parse_number(part, low, high, value)) {
            return false;
        }
        values.push_back(static_cast<int>(value));
    }
    // std::getline yields no piece after a trailing comma, so "0,3," is caught by its last
    // character. Empty text is refused by the first test, which must stay first because back() on
    // an empty string is undefined. A gap as in "0,,3" already failed in parse_number(); repeated
    // numbers are kept.
    return !values.empty() && text.back() != ',';
}

}  // namespace

int main(int argc, char** argv) {
    BalanceOptions options;
    options.skill = *find_skill("good");
    std::string opponents = "all";
    std::string csv_path;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Help is tested ahead of the missing-value check because it takes no value.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= argc) {
            return fail("missing value for " + arg);
        }
        std::string value = argv[++i];
        long long number = 0;
        if (arg == "--game") {
            options.game_dir = value;
        } else if (arg == "--opponents") {
            opponents = value;
        } else if (arg == "--levels") {
            std::vector<int> levels;
            if (!parse_list(value, 0, kLevelLimit, levels) || levels.size() != 3) {
                return fail("--levels takes three levels from 0 to 20, like 6,6,6");
            }
            options.levels = {levels[0], levels[1], levels[2]};
        } else if (arg == "--skill") {
            std::optional<Skill> skill = find_skill(value);
            if (!skill) {
                return fail("unknown skill " + value);
            }
            options.skill = *skill;
        } else if (arg == "--hand") {
            if (value != "mouse" && value != "touch") {
                return fail("--hand takes mouse or touch");
            }
            options.hand = value == "touch" ? Hand::touch : Hand::mouse;
        } else if (arg == "--derbies") {
            if (!parse_number(value, 1, 1000000, number)) {
                return fail("--derbies takes a positive number");
            }
            options.derbies = static_cast<int>(number);
        } else if (arg == "--seed") {
            if (!parse_number(value, 0, 0xffffffffLL, number)) {
                return fail("--seed takes a number from 0 to 4294967295");
            }
            options.seed = static_cast<std::uint32_t>(number);
        } else if (arg == "--csv") {
            csv_path = value;
        } else if (arg == "--jobs") {
            if (!parse_number(value, 1, 64, number)) {
                return fail("--jobs takes a number from 1 to 64");
            }
            options.jobs = static_cast<int>(number);
        } else {
            return fail("unknown option " + arg);
        }
    }
    if (opponents == "all") {
        for (int i = 0; i < kOpponentCount; ++i) {
            options.opponents.push_back(i);
        }
    } else if (!parse_list(opponents, 0, kOpponentCount - 1, options.opponents)) {
        return fail("--opponents takes all or a list of opponents 0 to 11, like 0,3,11");
    }
    std::ofstream csv;
    if (!csv_path.empty()) {
        // The file is opened before the run, so a path that cannot be written is reported before
        // time is spent on derbies.
        csv.open(csv_path);
        if (!csv) {
            std::fprintf(stderr, "playtest: cannot write %s\n", csv_path.c_str());
            return 1;
        }
    }

    BalanceRun run = run_balance(options);
    print_report(std::cout, options, run);
    if (csv.is_open()) {
        write_csv(csv, run.reports);
        if (!csv) {
            std::fprintf(stderr, "playtest: writing %s failed\n", csv_path.c_str());
            return 1;
        }
    }
    long long frames = run.frames_played + run.frames_looked_ahead;
    std::fprintf(stderr,
                 "playtest: %lld frames played and %lld looked ahead in %.1f s: %.0f frames/s\n",
                 run.frames_played, run.frames_looked_ahead, run.seconds,
                 run.seconds > 0 ? static_cast<double>(frames) / run.seconds : 0.0);
    // This comes last, so the report and the CSV are already written when one opponent's error
    // turns the exit status to 1.
    for (const OpponentReport& report : run.reports) {
        if (!report.error.empty()) {
            return 1;
        }
    }
    return 0;
}
