// What recording a derby costs a frame: the recorder's work on every frame of a kept derby (the
// frame's input read into the record and encoded as a change), against a whole frame of the same
// derby played headless with nothing recorded; and the size of the derby's replay file.
//
//   recording_cost --game DIR --replay FILE
// prints: recording frames=F replay_bytes=B record_us=R frame_us=W share_pct=P
// (the median of several passes over the derby's frames, microseconds a frame)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game.h"
#include "platform/test/test_platform.h"
#include "replay/derby_recorder.h"
#include "replay/replay_file.h"
#include "shell/replay_platform.h"

namespace {

constexpr const char* kUsage = "usage: recording_cost --game DIR --replay FILE\n";
// The recorder's work is a fraction of a microsecond a frame: enough passes to time it in
// milliseconds. A headless frame takes microseconds: a few passes do.
constexpr int kRecordPasses = 400;
constexpr int kFramePasses = 9;
constexpr double kMicrosecondsPerSecond = 1e6;
constexpr double kPercent = 100;

using Clock = std::chrono::steady_clock;

// The pointer, buttons and pads of one recorded frame, as a platform hands them to the game.
class FrameFeed : public TestPlatform {
  public:
    using TestPlatform::TestPlatform;
    ReplayInput current;

    int mouse_buttons() override { return current.buttons; }
    void mouse_position(int& x, int& y) override {
        x = current.mouse_x;
        y = current.mouse_y;
    }
    int pad_buttons(int pad) override { return pad == 1 ? current.pad1 : current.pad2; }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double microseconds(Clock::duration span) {
    return std::chrono::duration<double>(span).count() * kMicrosecondsPerSecond;
}

std::vector<ReplayInput> frames_of(const ReplayFile& replay) {
    InputDecoder decoder;
    decoder.bytes = replay.input_bytes;
    std::vector<ReplayInput> frames(replay.frames);
    for (ReplayInput& frame : frames) {
        decode_input(decoder, frame);
    }
    return frames;
}

// The recorder's work a frame, as the game does it on each frame of a derby.
double record_us(const ReplayFile& replay, const std::string& game_dir) {
    std::vector<ReplayInput> frames = frames_of(replay);
    FrameFeed feed(game_dir);
    auto g = std::make_unique<Game>();
    g->platform = &feed;
    std::vector<double> passes;
    for (int pass = 0; pass < kRecordPasses; ++pass) {
        g->recording = DerbyRecording{};
        start_recording(*g, replay.start, replay.seed);
        Clock::time_point start = Clock::now();
        for (const ReplayInput& input : frames) {
            feed.current = input;
            read_frame_input(*g);
        }
        passes.push_back(microseconds(Clock::now() - start) / static_cast<double>(frames.size()));
    }
    return median(passes);
}

// A whole headless frame of the derby, from its replay: nothing is recorded while one plays.
double frame_us(const ReplayFile& replay, const std::string& game_dir, std::string& error) {
    std::vector<double> passes;
    for (int pass = 0; pass < kFramePasses; ++pass) {
        TestPlatform platform(game_dir);
        ReplayPlatform replaying(platform, replay);
        auto g = std::make_unique<Game>();
        g->platform = &replaying;
        if (std::optional<std::string> refusal = begin_replay(*g, replay)) {
            error = *refusal;
            return 0;
        }
        int frames = 0;
        Clock::time_point start = Clock::now();
        while (play_replay_frame(*g, replaying)) {
            ++frames;
        }
        passes.push_back(microseconds(Clock::now() - start) / std::max(frames, 1));
    }
    return median(passes);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "recording_cost: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string game_dir;
    std::string replay_path;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--game") {
            game_dir = argv[i + 1];
        } else if (arg == "--replay") {
            replay_path = argv[i + 1];
        } else {
            return fail("unknown option " + arg + "\n" + kUsage);
        }
    }
    if (argc % 2 == 0 || game_dir.empty() || replay_path.empty()) {
        return fail(std::string("--game and --replay are needed\n") + kUsage);
    }
    std::string error;
    std::optional<ReplayFile> replay = load_replay_file(replay_path, error);
    if (!replay) {
        return fail(replay_path + ": " + error);
    }
    double whole = frame_us(*replay, game_dir, error);
    if (!error.empty()) {
        return fail(replay_path + ": " + error);
    }
    double recorder = record_us(*replay, game_dir);
    std::printf(
        "recording frames=%u replay_bytes=%ju record_us=%.3f frame_us=%.2f share_pct=%.2f\n",
        replay->frames, static_cast<std::uintmax_t>(std::filesystem::file_size(replay_path)),
        recorder, whole, kPercent * recorder / whole);
    return 0;
}
