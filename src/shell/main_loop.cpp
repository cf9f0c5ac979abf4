/*
 * Carries out one frame at a time: messages and screen, input, the state's handler, the wait, and
 * then presenting. The wait comes before presenting so that pictures appear at the pacer's times.
 * Each way out of the loop closes the recording first.
 */
#include "shell/main_loop.h"

#include "format_text.h"
#include "input/keys.h"
#include "replay/derby_recorder.h"
#include "shell/game_flow.h"

int begin_frame(Game& g) {
    if (g.platform->pump_messages()) {
        return -1;
    }
    if (!g.platform->clear_screen()) {
        return -1;
    }
    update_keys(g);
    update_pad1(g);
    update_pad2(g);
    return 0;
}

// Deadlines are counted from the start of the cycle, not from the frame before, so one late frame
// does not push back the rest of its cycle.
std::optional<int> frame_deadline_ms(const FramePacer& p) {
    if (p.frame_index != 0) {
        return static_cast<int>(p.cycle_start_ms + p.frame_index * kFramePeriodMs);
    }
    if (p.last_frame_ms != 0) {
        return p.cycle_start_ms + kCycleMs;
    }
    return std::nullopt;
}

void wait_frame(Game& g) {
    FramePacer& p = g.pacer;
    std::optional<int> deadline = frame_deadline_ms(p);
    int wait = deadline ? *deadline - g.platform->tick_ms() : 0;
    if (wait > 0) {
        g.platform->sleep_ms(wait);
    }
    int t = g.platform->tick_ms();
    if (p.frame_index == 0) {
        p.cycle_start_ms = t;
    }
    p.frame_ms[static_cast<std::size_t>(p.frame_index)] = t - p.last_frame_ms;
    p.last_frame_ms = t;
    if (p.frame_index == kCycleFrames - 1) {
        double sum = 0;
        for (std::int32_t ms : p.frame_ms) {
            sum += ms;
        }
        p.average_ms = sum / kCycleFrames;
    }
    p.frame_index = (p.frame_index + 1) % kCycleFrames;
}

void restart_pacer(FramePacer& p, int now_ms) {
    p.frame_index = 0;
    // frame_deadline_ms adds kCycleMs back and gets now_ms, which leaves nothing to wait for.
    p.cycle_start_ms = now_ms - kCycleMs;
    p.last_frame_ms = now_ms - static_cast<int>(kFramePeriodMs);
}

void draw_frame_rate(const Game& g, int x, int y) {
    // The average stays 0 until a first cycle is complete, which also guards the division. An
    // average of 20 ms shows as [50.0].
    if (g.pacer.average_ms != 0) {
        g.platform->draw_default_text(x, y, g.assets.colour[kWhite],
                                      format_text("[%.1f]", 1000 / g.pacer.average_ms));
    }
}

bool run_frame(Game& g) {
    if (begin_frame(g) != 0) {
        end_recording(g);
        return false;
    }
    read_frame_input(g);
    snapshot_controls(g);
    return finish_frame(g);
}

bool finish_frame(Game& g) {
    run_state(g);
    wait_frame(g);
    // The frame on which Escape goes down has run its handler but is neither noted nor presented.
    if (key_count(g, kKeyEscape) == 1) {
        end_recording(g);
        return false;
    }
    note_frame_end(g);
    g.platform->present();
    return true;
}

void run_game(Game& g) {
    while (run_frame(g)) {
    }
}
