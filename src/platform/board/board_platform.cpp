#include "platform/board/board_platform.h"

#include "platform/game_log.h"

bool BoardPlatform::pump_messages() {
    for (const BoardSender::Outcome& outcome : sender_.take_outcomes()) {
        tell(outcome);
    }
    return ForwardingPlatform::pump_messages();
}

void BoardPlatform::send_board_derby(std::string_view replay) {
    last_sent_ = sender_.send(std::string(replay));
    standing_ = BoardStanding{};
}

void BoardPlatform::tell(const BoardSender::Outcome& outcome) {
    const SentDerby& sent = outcome.sent;
    // A derby sent before the one on the panel is told in the terminal, never on the panel.
    if (outcome.derby == last_sent_) {
        standing_ = sent.standing;
    }
    // The console echoes its lines in the terminal. A fault said before is said no more: the
    // panel shows it for each derby it befalls.
    if (sent.standing.sending == BoardSending::placed) {
        say_in_game_log("%s", sent.line.c_str());
    } else if (faults_said_.insert(sent.standing.sending).second) {
        print_console("bangarotta: " + sent.line + "\n");
    }
    for (const std::string& note : sent.notes) {
        print_console("bangarotta: " + note + "\n");
    }
}
