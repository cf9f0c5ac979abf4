#pragma once

#include <optional>
#include <set>
#include <string>

#include "platform/board/board_sender.h"
#include "platform/forwarding_platform.h"

// The desktop's platform with a board: a board derby that reaches its result is handed to the
// sender, and at each frame what came of it is taken, shown on the result panel
// (board_standing) and said: the rank in the terminal, and what went wrong on the screen's
// console (and so in the terminal), once for each kind of fault: a board out of reach is said
// once however many derbies it misses, each of whose panels shows it.
class BoardPlatform : public ForwardingPlatform {
  public:
    BoardPlatform(Platform& inner, BoardSender& sender)
        : ForwardingPlatform(inner), sender_(sender) {}

    bool pump_messages() override;
    void send_board_derby(std::string_view replay) override;
    std::optional<BoardStanding> board_standing() const override { return standing_; }

  private:
    void tell(const BoardSender::Outcome& outcome);

    BoardSender& sender_;
    std::optional<BoardStanding> standing_;
    int last_sent_ = 0;
    std::set<BoardSending> faults_said_;
};
