#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>

#include "replay/replay_file.h"

// Replays whose start was changed by hand after the game wrote it, as anyone can change a file
// or a link: each number the derby uses as an index, a divisor, a count or a measure, at the
// worst values, alone and together. The tests, the page's tests and the replay fuzzer's seeds
// all take them from here.
struct CraftedStart {
    const char* name;  // also the file's name: lower case and underscores
    int opponent;
    bool refused;  // refused by the reader; otherwise it plays to its end
    std::function<void(DerbyStart&)> change;
};

std::span<const CraftedStart> crafted_starts();

// A derby against `opponent` with every opponent open, played from the title on the tables of
// `game_dir` with a few swings and ended by Escape after some pitches: the replay the game kept.
// Nothing when the game kept none.
std::optional<ReplayFile> record_derby_against(int opponent, const std::filesystem::path& game_dir);

// The replay as the game keeps it, with the start changed as the case says.
ReplayFile crafted(const ReplayFile& recorded, const CraftedStart& c);
