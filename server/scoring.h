#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the server asks of the game about boards, in one place: the game owns the terms, the
// daily derby of a date and the scoring by replay; the server only stores and ranks.

// Why a derby was refused, in the two languages a player reads.
struct Refusal {
    std::string code;
    std::string ja;
    std::string en;
    // What exactly was wrong, for the server's log only.
    std::string detail;
};

// A derby as the game's own run of it ended: nothing here comes from the file's claims.
struct ScoredEntry {
    std::string board;  // "opponent/N" (N from 1) or "daily/YYYY-MM-DD"
    std::int32_t score = 0;
    std::int32_t home_runs = 0;
    std::int32_t balls = 0;
    bool cleared = false;
    std::uint32_t frames = 0;
    // The derby itself (board, seed and every frame's input): the same derby sent twice, or
    // re-wrapped with other keys, is one entry.
    std::string derby_key;
};

struct ScoringAnswer {
    std::optional<ScoredEntry> derby;
    Refusal refusal;  // when derby is empty
};

struct DailyDerby {
    std::string date;           // YYYY-MM-DD
    std::int32_t opponent = 0;  // from 1, as the boards' names count
    std::uint32_t seed = 0;
    std::array<std::int32_t, 3> levels{};
};

struct BoardRules {
    // Plays the replay file's bytes headless; thread-safe.
    std::function<ScoringAnswer(std::string_view replay_bytes)> score;
    // The daily derby of a date, or nothing for a date that is not one.
    std::function<std::optional<DailyDerby>(const std::string& date)> daily;
    // The batter's levels on a board ("opponent/N", "daily/DATE"), or nothing for no such board.
    std::function<std::optional<std::array<std::int32_t, 3>>(const std::string& board)> levels;
};
