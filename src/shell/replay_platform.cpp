/*
 * Feeds a recorded derby through the ordinary frame loop. Each pump_messages decodes the input of
 * one frame, and the input overrides answer from it until the next. When the frames run out it
 * answers as a closed window does, which ends the loop.
 */
#include "shell/replay_platform.h"

#include "game.h"
#include "platform/game_folders.h"
#include "replay/tables_digest.h"
#include "shell/game_flow.h"
#include "shell/main_loop.h"
#include "texts.h"

ReplayPlatform::ReplayPlatform(Platform& inner, const ReplayFile& replay)
    : ForwardingPlatform(inner), seed_(replay.seed), frames_(replay.frames) {
    decoder_.bytes = replay.input_bytes;
    // The first frame's input was read before the derby's records were taken.
    if (frames_ > 0) {
        decode_input(decoder_, input_);
    }
    out_of_frames_ = frames_ == 0;
}

bool ReplayPlatform::pump_messages() {
    if (inner().pump_messages()) {
        return true;
    }
    // With 3 frames, the constructor decodes frame 0, two calls decode 1 and 2, and the third call
    // ends the replay. Input that fails to decode ends it the same way.
    if (static_cast<std::uint32_t>(frame_ + 1) >= frames_ || !decode_input(decoder_, input_)) {
        out_of_frames_ = true;
        return true;
    }
    ++frame_;
    return false;
}

void ReplayPlatform::key_states(KeyStates& keys) {
    for (int code = 0; code < kKeyCount; ++code) {
        keys[static_cast<std::size_t>(code)] = input_.key_held(code) ? 1 : 0;
    }
}

std::optional<std::string> ReplayPlatform::read_file(const std::string& path,
                                                     std::size_t max_bytes) {
    if (is_progress_file(path)) {
        return std::nullopt;
    }
    return inner().read_file(path, max_bytes);
}

bool ReplayPlatform::write_file(const std::string& path, std::string_view bytes) {
    // A progress file is reported as written though nothing is, so the game carries on as after a
    // successful save.
    return is_progress_file(path) || inner().write_file(path, bytes);
}

bool ReplayPlatform::file_exists(const std::string& path) {
    return !is_progress_file(path) && inner().file_exists(path);
}

void boot_for_replay(Game& g) {
    g.recording.off = true;
    g.func_state = kStateBoot;
    run_state(g);
}

std::optional<std::string> begin_replay(Game& g, const ReplayFile& replay) {
    boot_for_replay(g);
    if (g.recording.tables_digest != replay.tables_digest) {
        return text(*g.platform, Text::replay_other_tables);
    }
    // Has to follow the boot, which sets the state and loads the progress itself and would
    // overwrite these records.
    put_derby_start(g, replay.start);
    return std::nullopt;
}

bool play_replay_frame(Game& g, ReplayPlatform& platform) {
    if (platform.out_of_frames()) {
        return false;
    }
    if (!platform.started) {
        platform.started = true;
        return finish_frame(g);
    }
    return run_frame(g);
}

// A replay of 3 frames calls after_frame with 0, 1 and 2 and answers 3. A frame that ends on
// Escape is still reported and counted.
int play_replay(Game& g, ReplayPlatform& platform, const std::function<bool(int)>& after_frame) {
    int frames = 0;
    for (;;) {
        bool going_on = play_replay_frame(g, platform);
        // The loop ended for want of frames, not on a frame of its own.
        if (platform.out_of_frames()) {
            break;
        }
        bool wanted = after_frame(frames);
        ++frames;
        if (!going_on || !wanted) {
            break;
        }
    }
    return frames;
}
