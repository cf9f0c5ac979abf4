#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/board/board_client.h"

// Sends board derbies on a thread of its own, one after another, so that no request runs on the
// frame loop: a frame hands a derby over and goes on, and a later frame takes what came of it.
class BoardSender {
  public:
    explicit BoardSender(BoardLink link);
    // Waits for the derbies handed over, each within its requests' time limits.
    ~BoardSender();
    BoardSender(const BoardSender&) = delete;
    BoardSender& operator=(const BoardSender&) = delete;

    struct Outcome {
        int derby = 0;  // as send numbered it
        SentDerby sent;
    };

    // Hands a derby's replay over; answers its number, counted from 1.
    int send(std::string replay);
    // What came of the derbies answered since the last call, in the order sent; never waits.
    std::vector<Outcome> take_outcomes();
    // A derby handed over has not been answered yet.
    bool busy() const;
    // Waits for every derby handed over and answers what came of those not taken yet.
    std::vector<Outcome> finish();

  private:
    void run();

    BoardLink link_;  // the thread's alone
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<int, std::string>> waiting_;
    std::vector<Outcome> done_;
    int handed_ = 0;
    int answered_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything it uses is there
};
