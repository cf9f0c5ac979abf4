#pragma once

#include <optional>

#include "board/board_terms.h"
#include "play/derby_start.h"

struct Game;

// The records a board derby starts from: the board's own progress (its opponent alone open, its
// levels, no points, no best scores) and every other record as a game just booted holds it
// before its first derby, zero. Nothing played before in the session reaches it.
DerbyStart board_derby_start(const BoardTerms& board);

// `board_start` with the player's own part of `played`: the part of a start that may differ from
// one board derby to another, and the only part the board does not compare.
// - The key assignment: it only merges keys into the pads' counts, which no derby reads.
// - The frame's input as it was read: the pointer's last position, the frames each key and pad
//   button has been held and the controls snapshot taken from them. The pointer is read afresh
//   by the choosing frame before anything looks at it, and the player moves it on every frame
//   anyway; the held counts only tell when a key went down, which play never asks but for
//   Escape leaving the game, which can only cut a derby short. Made the board's, they would make
//   a key held across the click count as pressed again on the next frame.
// The click latch, though in the input record, is the game's own state (the result panel reads
// it): it is the board's, zero, as after a boot.
DerbyStart with_players_own(DerbyStart board_start, const DerbyStart& played);

// What a part of a derby's start holds, as a board tells a start that is not its own.
enum class StartPart {
    opened,    // which opponents are open
    levels,    // the ability levels
    progress,  // points, best scores, the rest of the progress and the first opponent locked
    counts,    // the derby's counts: balls, home runs, score, streak, norma, its frame counters
    records,   // everything else: the pitch, the ball, the swing, the play, the camera, the latch
};

// The first of the parts above, in that order, in which `actual` holds a number that is not
// `expected`'s bit for bit; nothing when every number is the same.
std::optional<StartPart> start_difference(const DerbyStart& expected, const DerbyStart& actual);

// The boards' levels, read through g's platform by the game's table reader; nothing when the
// table is missing or broken, the reader having said why on the console.
std::optional<BoardLevelTable> read_board_levels(Game& g);

// Sets `g` to play the board's derbies from the opponent screen, in memory: the player's
// progress, best scores and key file are neither read nor written.
void open_board(Game& g, const BoardTerms& board);
