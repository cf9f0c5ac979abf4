#pragma once

#include <cstdint>

// What the board made of the board derby just played, as its result panel says it. The platform
// that sends derbies to a board tells it at a frame; nothing of the game's records holds it, so a
// derby plays the same whatever the board answers, or whether it answers at all.
enum class BoardSending {
    sending,      // on its way, or being played again by the board
    placed,       // on the board, at `rank`
    not_sent,     // kept, not sent: no name for a first submission, or nowhere to keep a key
    unreachable,  // the board could not be reached: kept, to send later
    refused,      // the board did not take it: its reason is said in the console
    broken,       // the board's answer could not be read
};

struct BoardStanding {
    BoardSending sending = BoardSending::sending;
    // Placed: the player's place on the board, and whether this derby is the one it counts (a
    // better one sent before keeps the place otherwise).
    std::int32_t rank = 0;
    bool counts = true;
};
