#include "replay/derby_recorder.h"

#include <algorithm>

#include "format_text.h"
#include "game.h"
#include "replay/replay_file.h"
#include "texts.h"

namespace {

bool in_derby(std::int32_t state) {
    return state >= kStateBallInPlay && state <= kStatePitching;
}

bool in_result(std::int32_t state) {
    return state == kStateResultField || state == kStateResultPitch;
}

void finish(Game& g, bool settled) {
    DerbyRecording& r = g.recording;
    r.on = false;
    finish_inputs(r.encoder);
    ReplayFile replay;
    replay.game_version = GAME_VERSION;
    replay.tables_digest = r.tables_digest;
    replay.seed = r.seed;
    replay.start = r.start;
    replay.home_runs = g.derby.home_runs;
    replay.score = g.derby.score;
    auto opponent = static_cast<std::size_t>(g.derby.opponent);
    // A board derby sets no best score: it is played on the board's progress, not the player's.
    replay.board = g.board.on ? g.board.name : "";
    replay.best_score =
        !g.board.on && settled && g.derby.score > r.start.progress.best_score[opponent];
    replay.frames = r.encoder.frames;
    replay.input_bytes = std::move(r.encoder.bytes);
    r.encoder = InputEncoder{};
    std::string name =
        format_text("vs%02d_%dhr_%d", g.derby.opponent + 1, replay.home_runs, replay.score);
    if (g.board.on) {
        std::string board = replay.board;
        std::replace(board.begin(), board.end(), '/', '-');
        name = board + "_" + name;
    }
    std::string bytes = write_replay_file(replay);
    std::optional<std::string> problem = g.platform->keep_replay(name, replay.best_score, bytes);
    if (problem && !r.failure_said) {
        r.failure_said = true;
        g.platform->print_console(
            "bangarotta: " +
            format_text(text(*g.platform, Text::message_not_recording), problem->c_str()));
    }
    // Only a board derby that reached its result scores on a board; one cut short stays kept.
    if (g.board.on && settled) {
        g.platform->send_board_derby(bytes);
    }
}

}  // namespace

void read_frame_input(Game& g) {
    DerbyRecording& r = g.recording;
    if (r.off || (!r.on && g.func_state != kStateSelect)) {
        return;
    }
    ReplayInput& input = r.frame_input;
    g.platform->mouse_position(input.mouse_x, input.mouse_y);
    input.buttons = g.platform->mouse_buttons();
    input.pad1 = g.platform->pad_buttons(1);
    input.pad2 = g.platform->pad_buttons(2);
    // A byte of eight keys at a time, without a branch: this runs on every frame of a derby.
    constexpr std::size_t kKeysPerByte = 8;
    for (std::size_t byte = 0; byte < input.keys.size(); ++byte) {
        unsigned bits = 0;
        for (std::size_t bit = 0; bit < kKeysPerByte; ++bit) {
            bits |= static_cast<unsigned>(g.input.key_frames[byte * kKeysPerByte + bit] > 0) << bit;
        }
        input.keys[byte] = static_cast<std::uint8_t>(bits);
    }
    if (r.on && r.encoder.frames < kMaxReplayFrames) {
        encode_input(r.encoder, input);
    }
}

void start_recording(Game& g, const DerbyStart& before, std::uint32_t seed) {
    DerbyRecording& r = g.recording;
    if (r.off) {
        return;
    }
    r.on = true;
    r.seed = seed;
    r.start = before;
    r.encoder = InputEncoder{};
    encode_input(r.encoder, r.frame_input);
}

void note_frame_end(Game& g) {
    if (!g.recording.on) {
        return;
    }
    // A board derby is over once its result shows: nothing its panel does counts on a board, and
    // sent at once, the board's answer can come while the panel is still up.
    if (g.board.on && in_result(g.func_state)) {
        finish(g, true);
    } else if (!in_derby(g.func_state)) {
        finish(g, g.func_state == kStateSelectRelease);
    }
}

void end_recording(Game& g) {
    if (g.recording.on) {
        finish(g, false);
    }
}
