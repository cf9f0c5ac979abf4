/*
 * Measures how hard each listed opponent is by letting the automatic batter play derbies against
 * it and summing the results. run_balance shares the opponents among threads; for each one
 * play_opponent builds a scratch folder and a Batter, opens the opponent if need be, then adds the
 * measured derbies to an OpponentReport. The report holds plain sums, which become shares and
 * means when print_report or write_csv asks for them.
 */
#include "playtest/balance.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "playtest/scratch_folder.h"

namespace {

// Attempts at each opponent on the way to the one asked for, before giving it up.
constexpr int kOpeningAttempts = 100;

// Each opponent gets its own stream of random numbers, so its figures do not depend on which
// other opponents share the run.
std::uint32_t seed_for(std::uint32_t seed, int opponent) {
    // Unsigned arithmetic wraps modulo 2^32. With seed 1, opponent 0 gets 2654435762 and opponent
    // 1 gets 2654476265.
    return seed * 2654435761u + static_cast<std::uint32_t>(opponent) * 40503u + 1u;
}

// Walks back from the wanted opponent to the nearest open one, then plays forward until each next
// one opens. With 0 and 1 open and 3 wanted, it plays 1 until 2 opens, then 2 until 3 opens. An
// opponent already open costs no derbies.
int open_opponent(Batter& batter, int opponent, const Skill& skill) {
    // A reference into the running game, so is_open sees the change as soon as a derby opens an
    // opponent.
    const ProgressData& progress = batter.game().progress;
    auto is_open = [&](int i) { return progress.unlocked[static_cast<std::size_t>(i)] == 1; };
    int from = opponent;
    while (from > 0 && !is_open(from)) {
        --from;
    }
    int derbies = 0;
    Skill perfect = *find_skill("perfect");
    batter.set_skill(perfect);
    for (int step = from; step < opponent; ++step) {
        for (int attempt = 0; !is_open(step + 1); ++attempt) {
            if (attempt == kOpeningAttempts) {
                throw PlaytestError("opponent " + std::to_string(step) + " was not beaten in " +
                                    std::to_string(kOpeningAttempts) + " derbies, so opponent " +
                                    std::to_string(step + 1) + " never opened");
            }
            batter.play_derby(step, DerbyAim::settle_early);
            ++derbies;
        }
    }
    batter.set_skill(skill);
    return derbies;
}

std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100);
    return text;
}

}  // namespace

void OpponentReport::add(const DerbyResult& derby) {
    derbies += 1;
    won += derby.won ? 1 : 0;
    home_runs += derby.home_runs;
    norma = derby.norma;
    for (double metres : derby.home_run_metres) {
        home_run_metres_sum += metres;
        home_run_metres_max = std::max(home_run_metres_max, metres);
    }
    contacts.foul += derby.contacts.foul;
    contacts.fence += derby.contacts.fence;
    contacts.field += derby.contacts.field;
    contacts.home_run += derby.contacts.home_run;
}

double OpponentReport::won_share() const {
    return derbies == 0 ? 0 : static_cast<double>(won) / derbies;
}

double OpponentReport::mean_home_runs() const {
    return derbies == 0 ? 0 : static_cast<double>(home_runs) / derbies;
}

// Divides by contacts.home_run, not home_runs, because play_derby records one distance for each
// home run it counts there; home_runs is the game's own tally.
double OpponentReport::mean_home_run_metres() const {
    return contacts.home_run == 0 ? 0 : home_run_metres_sum / contacts.home_run;
}

// A share of the balls put in play, not of the pitches: 3 fouls among 12 contacts give 0.25.
double OpponentReport::share(int contacts_of_a_kind) const {
    int total = contacts.total();
    return total == 0 ? 0 : static_cast<double>(contacts_of_a_kind) / total;
}

// A PlaytestError becomes the report's error text, so one failed opponent does not end the run.
// Derbies added before the failure stay in the report, which is why both writers look at error
// before the figures.
OpponentReport play_opponent(const BalanceOptions& options, int opponent, long long& frames_played,
                             long long& frames_looked_ahead) {
    OpponentReport report;
    report.opponent = opponent;
    try {
        // Declared before the batter so that the folder is removed only after the batter, whose
        // platform runs on it, is destroyed.
        ScratchFolder folder(options.game_dir, options.levels);
        Batter batter(folder.path(), options.skill, seed_for(options.seed, opponent));
        batter.set_hand(options.hand);
        // The inner try keeps the batter alive past a failure, so the frames it played are still
        // counted; the outer one serves failures in setting up, when there is no batter to ask.
        try {
            batter.start();
            batter.open_select();
            report.opening_derbies = open_opponent(batter, opponent, options.skill);
            for (int i = 0; i < options.derbies; ++i) {
                report.add(batter.play_derby(opponent, DerbyAim::play_out));
            }
        } catch (const PlaytestError& error) {
            report.error = error.what();
        }
        frames_played += batter.frames_played();
        frames_looked_ahead += batter.frames_looked_ahead();
    } catch (const PlaytestError& error) {
        report.error = error.what();
    }
    return report;
}

BalanceRun run_balance(const BalanceOptions& options) {
    BalanceRun run;
    std::size_t count = options.opponents.size();
    // Sized before the threads start and not resized while they run: each worker writes only at
    // the indices it took from next, so no lock is needed.
    run.reports.resize(count);
    std::vector<long long> played(count, 0);
    std::vector<long long> looked(count, 0);
    std::atomic<std::size_t> next{0};
    auto worker = [&]() {
        for (std::size_t i = next++; i < count; i = next++) {
            run.reports[i] = play_opponent(options, options.opponents[i], played[i], looked[i]);
        }
    };
    auto begin = std::chrono::steady_clock::now();
    // 8 jobs for 3 opponents become 3. The inner max keeps the upper bound at 1 for an empty list,
    // because std::clamp needs its bounds in order.
    int jobs = std::clamp(options.jobs, 1, static_cast<int>(std::max<std::size_t>(count, 1)));
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: 3 jobs start 2 threads.
    for (int j = 1; j < jobs; ++j) {
        threads.emplace_back(worker);
    }
    worker();
    for (std::thread& thread : threads) {
        thread.join();
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    for (std::size_t i = 0; i < count; ++i) {
        run.frames_played += played[i];
        run.frames_looked_ahead += looked[i];
    }
    return run;
}

void print_report(std::ostream& out, const BalanceOptions& options, const BalanceRun& run) {
    char line[200];
    std::snprintf(line, sizeof line, "skill %s by %s, levels %d/%d/%d, %d derbies each, seed %u\n",
                  options.skill.name.c_str(), options.hand == Hand::touch ? "touch" : "mouse",
                  options.levels[0], options.levels[1], options.levels[2], options.derbies,
                  options.seed);
    out << line;
    out << "opponent  derbies    won  home runs / quota  HR mean m  HR max m   foul  fence  "
           "field     HR\n";
    for (const OpponentReport& r : run.reports) {
        if (!r.error.empty()) {
            std::snprintf(line, sizeof line, "%8d  not played: %s\n", r.opponent, r.error.c_str());
            out << line;
            continue;
        }
        std::snprintf(
            line, sizeof line, "%8d  %7d %6s  %9.2f / %-5d  %9.1f  %8.1f %6s %6s %6s %6s\n",
            r.opponent, r.derbies, percent(r.won_share()).c_str(), r.mean_home_runs(), r.norma,
            r.mean_home_run_metres(), r.home_run_metres_max,
            percent(r.share(r.contacts.foul)).c_str(), percent(r.share(r.contacts.fence)).c_str(),
            percent(r.share(r.contacts.field)).c_str(),
            percent(r.share(r.contacts.home_run)).c_str());
        out << line;
    }
}

// Opponents with an error get no row, and shares stay fractions: 0.1234 here where print_report
// shows 12.3%.
void write_csv(std::ostream& out, const std::vector<OpponentReport>& reports) {
    out << "opponent,derbies,won_share,mean_home_runs,norma,mean_hr_distance_m,max_hr_distance_m,"
           "foul_share,fence_share,field_share,hr_share\n";
    char line[256];
    for (const OpponentReport& r : reports) {
        if (!r.error.empty()) {
            continue;
        }
        std::snprintf(line, sizeof line, "%d,%d,%.4f,%.3f,%d,%.2f,%.2f,%.4f,%.4f,%.4f,%.4f\n",
                      r.opponent, r.derbies, r.won_share(), r.mean_home_runs(), r.norma,
                      r.mean_home_run_metres(), r.home_run_metres_max, r.share(r.contacts.foul),
                      r.share(r.contacts.fence), r.share(r.contacts.field),
                      r.share(r.contacts.home_run));
        out << line;
    }
}
