#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "play/derby_start.h"
#include "texts.h"

// The replay file's layouts; a file of a later one is refused, not guessed at. A board derby's
// replay is the one layout with the board's name after the game's version: every other derby's
// file keeps the first layout, byte for byte.
inline constexpr std::uint32_t kReplayFormat = 1;
inline constexpr std::uint32_t kBoardReplayFormat = 2;
inline constexpr std::uint32_t kNewestReplayFormat = kBoardReplayFormat;
// A derby of 40 balls takes about 20 kB; a file much larger than any derby is not read.
inline constexpr std::size_t kMaxReplayBytes = 1 << 20;
// Two hours of frames: a derby left standing on its result panel longer is recorded no further.
inline constexpr std::uint32_t kMaxReplayFrames = 2 * 60 * 60 * 60;
inline constexpr std::size_t kMaxGameVersionBytes = 32;
inline constexpr std::size_t kMaxBoardNameBytes = 32;

// One derby as it was played: what it started from and every frame's input.
struct ReplayFile {
    // As read; written, the layout follows from `board`.
    std::uint32_t format = kReplayFormat;
    std::string game_version;
    // The board a board derby was played for ("daily/2027-01-03"); empty for any other derby.
    std::string board;
    std::uint64_t tables_digest = 0;
    std::uint32_t seed = 0;
    DerbyStart start;
    // How the derby ended, for lists and names, and for the replay to be checked against.
    std::int32_t home_runs = 0;
    std::int32_t score = 0;
    bool best_score = false;
    std::uint32_t frames = 0;
    std::string input_bytes;  // the frames, as input/replay_input.h keeps them
};

std::string write_replay_file(const ReplayFile& replay);
// The checksum a file ends with, over the bytes before it: it tells damage, not tampering.
std::uint32_t replay_checksum(std::string_view bytes);
// Reads and checks a whole file: its size, its format, its checksum, the start's values the game
// uses as indices, and that its frames decode to the count they claim. On refusal, `error` says
// why in one line, in `language`: the player's where a player is told, English in the logs of the
// tools and the server.
std::optional<ReplayFile> read_replay_file(std::string_view bytes, std::string& error,
                                           Language language = Language::english);
// The bytes of the file at `path`: at most one byte more than a replay may hold, for the reader
// to say it is too large; nothing when it cannot be read.
std::optional<std::string> read_replay_bytes(const std::filesystem::path& path);
// Reads the file at `path` as read_replay_bytes, then as read_replay_file.
std::optional<ReplayFile> load_replay_file(const std::filesystem::path& path, std::string& error,
                                           Language language = Language::english);
