// Records whole derbies as the replay runner's files: the automatic batter plays them against
// the opponents asked for, and every frame's input and every random value the game drew are
// written out, beside a copy of the runtime folder as it stood before the first frame. Replaying
// those files anywhere (the web build's runner among them) must give the batter's game again.
//
// usage: derby_tape --game DIR --out DIR [--opponents LIST] [--seed S]
// Writes OUT/game/ (the starting files), OUT/input.txt, OUT/random.txt, OUT/frames.txt and the
// replay the game kept of each derby in OUT/replays/.
//
// With --board-derby N (the board of opponent N, 1 to 12) or --daily YYYY-MM-DD, it plays
// board derbies instead, on the board's opponent screen and levels, and writes OUT/game/ and
// their replays in OUT/replays/ only: a board derby starts from the board's records, which an
// input script played from boot does not reach.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "format_text.h"
#include "playtest/batter.h"
#include "playtest/board_tape.h"
#include "playtest/scratch_folder.h"

namespace {

constexpr const char* kUsage =
    "usage: derby_tape --game DIR --out DIR [--opponents LIST] [--seed S]\n"
    "       derby_tape --game DIR --out DIR --board-derby N|--daily YYYY-MM-DD\n"
    "                  [--skill perfect|good|casual] [--derbies K] [--seed S]\n";

// Derbies against the open opponent before the one asked for, before giving up on opening it.
constexpr int kOpeningAttempts = 50;

struct Tape {
    std::vector<FrameInput> inputs;
    std::vector<int> random_values;
};

bool same_input(const FrameInput& a, const FrameInput& b) {
    return a.mouse_x == b.mouse_x && a.mouse_y == b.mouse_y && a.buttons == b.buttons &&
           a.keys_down == b.keys_down;
}

// The input script: a row only where the input changes, as a row holds until the next one.
std::string input_script(const std::vector<FrameInput>& inputs) {
    std::ostringstream out;
    out << "# frame,mouse_x,mouse_y,buttons: the automatic batter's derbies\n";
    for (std::size_t frame = 0; frame < inputs.size(); ++frame) {
        const FrameInput& input = inputs[frame];
        if (frame > 0 && same_input(input, inputs[frame - 1])) {
            continue;
        }
        out << frame << ',' << input.mouse_x << ',' << input.mouse_y << ',' << input.buttons;
        for (int key : input.keys_down) {
            out << ",key:" << key;
        }
        out << '\n';
    }
    return out.str();
}

bool write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    return static_cast<bool>(file);
}

bool parse_opponents(const std::string& text, std::vector<int>& opponents) {
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ',')) {
        try {
            std::size_t used = 0;
            int opponent = std::stoi(part, &used);
            if (used != part.size() || opponent < 0 || opponent >= kOpponents) {
                return false;
            }
            opponents.push_back(opponent);
        } catch (const std::exception&) {
            return false;
        }
    }
    return !opponents.empty();
}

void open_opponent(Batter& batter, int opponent) {
    const ProgressData& progress = batter.game().progress;
    for (int attempt = 0; progress.unlocked[static_cast<std::size_t>(opponent)] != 1; ++attempt) {
        int step = opponent;
        while (step > 0 && progress.unlocked[static_cast<std::size_t>(step)] != 1) {
            --step;
        }
        if (attempt == kOpeningAttempts) {
            throw PlaytestError("opponent " + std::to_string(opponent) + " never opened");
        }
        batter.play_derby(step, DerbyAim::settle_early);
    }
}

int fail(const std::string& message) {
    std::fprintf(stderr, "derby_tape: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// The replays the game kept, numbered in the order they were played, in OUT/replays/.
bool write_replays(const std::filesystem::path& out_dir,
                   const std::vector<TestPlatform::KeptReplay>& kept) {
    std::error_code error;
    std::filesystem::create_directories(out_dir / "replays", error);
    int nth = 0;
    for (const TestPlatform::KeptReplay& replay : kept) {
        std::string name = format_text("%02d_%s.replay", ++nth, replay.name.c_str());
        if (!write_text(out_dir / "replays" / name, replay.bytes)) {
            return false;
        }
    }
    return true;
}

bool copy_starting_files(const std::filesystem::path& from, const std::filesystem::path& out_dir) {
    std::error_code error;
    std::filesystem::remove_all(out_dir / "game", error);
    std::filesystem::create_directories(out_dir, error);
    std::filesystem::copy(from, out_dir / "game", std::filesystem::copy_options::recursive, error);
    return !error;
}

struct BoardTape {
    std::optional<BoardChoice> choice;
    std::string skill = "good";
    int derbies = 1;
};

int record_board(const std::filesystem::path& game_dir, const std::filesystem::path& out_dir,
                 const BoardTape& tape, std::uint32_t seed) {
    std::optional<Skill> skill = find_skill(tape.skill);
    if (!skill) {
        return fail("unknown skill " + tape.skill);
    }
    try {
        ScratchFolder folder(game_dir, {0, 0, 0});
        if (!copy_starting_files(folder.path(), out_dir)) {
            return fail("cannot copy the starting files into " + (out_dir / "game").string());
        }
        std::vector<TestPlatform::KeptReplay> kept =
            record_board_derbies(game_dir, *tape.choice, *skill, seed, tape.derbies);
        if (!write_replays(out_dir, kept)) {
            return fail("cannot write into " + (out_dir / "replays").string());
        }
        std::printf("%zu board derby replays\n", kept.size());
    } catch (const PlaytestError& error) {
        std::fprintf(stderr, "derby_tape: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path game_dir;
    std::filesystem::path out_dir;
    std::vector<int> opponents;
    std::uint32_t seed = 1;
    BoardTape board;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        std::string value = argv[i + 1];
        if (arg == "--game") {
            game_dir = value;
        } else if (arg == "--out") {
            out_dir = value;
        } else if (arg == "--opponents") {
            if (!parse_opponents(value, opponents)) {
                return fail("--opponents takes a list of opponents 0 to 11, like 0,3,11");
            }
        } else if (arg == "--seed") {
            seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (arg == "--board-derby") {
            int number = std::atoi(value.c_str());
            if (value != std::to_string(number) || number < 1 || number > kOpponents) {
                return fail("--board-derby takes an opponent from 1 to 12");
            }
            board.choice = BoardChoice{BoardKind::opponent, number - 1, {}};
        } else if (arg == "--daily") {
            std::optional<CivilDate> date = parse_date(value);
            if (!date) {
                return fail("--daily takes a date YYYY-MM-DD");
            }
            board.choice = BoardChoice{BoardKind::daily, 0, *date};
        } else if (arg == "--skill") {
            board.skill = value;
        } else if (arg == "--derbies") {
            board.derbies = std::atoi(value.c_str());
            if (value != std::to_string(board.derbies) || board.derbies < 1) {
                return fail("--derbies takes a positive number");
            }
        } else {
            return fail("unknown option " + arg);
        }
    }
    if (argc % 2 == 0 || game_dir.empty() || out_dir.empty()) {
        return fail("--game and --out are needed");
    }
    if (board.choice) {
        return opponents.empty()
                   ? record_board(game_dir, out_dir, board, seed)
                   : fail("--opponents plays the player's own derbies, not a board's");
    }
    if (opponents.empty()) {
        opponents = {0, 1, 2, 3};
    }
    try {
        ScratchFolder folder(game_dir, {0, 0, 0});
        if (!copy_starting_files(folder.path(), out_dir)) {
            return fail("cannot copy the starting files into " + (out_dir / "game").string());
        }
        Tape tape;
        // Misses, fouls and fences as well as home runs: the good batter's derbies are counted,
        // the perfect one's open the opponents on the way.
        Batter batter(folder.path(), *find_skill("good"), seed);
        batter.set_frame_listener([&tape](const FrameInput& input, std::span<const int> drawn) {
            tape.inputs.push_back(input);
            tape.random_values.insert(tape.random_values.end(), drawn.begin(), drawn.end());
        });
        batter.start();
        batter.open_select();
        for (int opponent : opponents) {
            batter.set_skill(*find_skill("perfect"));
            open_opponent(batter, opponent);
            batter.set_skill(*find_skill("good"));
            batter.play_derby(opponent, DerbyAim::play_out);
        }
        std::ostringstream random_text;
        for (int value : tape.random_values) {
            random_text << value << '\n';
        }
        if (!write_text(out_dir / "input.txt", input_script(tape.inputs)) ||
            !write_text(out_dir / "random.txt", random_text.str()) ||
            !write_text(out_dir / "frames.txt", std::to_string(tape.inputs.size()) + "\n")) {
            return fail("cannot write into " + out_dir.string());
        }
        // The game kept a replay of each derby, as a player's game does.
        const std::vector<TestPlatform::KeptReplay>& kept = batter.platform().kept_replays;
        if (!write_replays(out_dir, kept)) {
            return fail("cannot write into " + (out_dir / "replays").string());
        }
        std::printf("%zu frames, %zu random values, %zu replays\n", tape.inputs.size(),
                    tape.random_values.size(), kept.size());
    } catch (const PlaytestError& error) {
        std::fprintf(stderr, "derby_tape: %s\n", error.what());
        return 1;
    }
    return 0;
}
