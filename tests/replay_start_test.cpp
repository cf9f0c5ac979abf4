#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "input/replay_input.h"
#include "play/swing.h"
#include "replay/crafted_starts.h"
#include "replay/replay.h"
#include "replay/replay_file.h"
#include "replay/start_bounds.h"
#include "shell/main_loop.h"
#include "test_support.h"

// A replay comes from anyone. Its start holds every record the derby reads before it sets them
// afresh; a start the game could not have written is refused in one line, and anything the
// reader lets through plays to its end (the sanitizer build runs these too).
namespace {

constexpr int kTrickster = 6;
constexpr int kWobbler = 7;
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

ReplayFile record_derby(int opponent) {
    std::optional<ReplayFile> replay = record_derby_against(opponent, GAME_DIR);
    EXPECT_TRUE(replay) << "no replay kept of the derby against " << opponent;
    return replay.value_or(ReplayFile{});
}

// The replay's frames, each after the choosing frame changed by `change`.
std::string frames_changed(const ReplayFile& replay,
                           const std::function<void(ReplayInput&)>& change) {
    InputDecoder decoder;
    decoder.bytes = replay.input_bytes;
    InputEncoder encoder;
    ReplayInput input;
    for (std::uint32_t f = 0; f < replay.frames; ++f) {
        EXPECT_TRUE(decode_input(decoder, input))
            << (decoder.error ? text_in(Language::english, *decoder.error) : "");
        ReplayInput changed = input;
        if (f > 0) {
            change(changed);
        }
        encode_input(encoder, changed);
    }
    finish_inputs(encoder);
    return encoder.bytes;
}

// Writes the replay as a file and reads it back, as a link or a board would take it.
std::optional<ReplayFile> through_file(const ReplayFile& replay, std::string& error) {
    return read_replay_file(write_replay_file(replay), error);
}

struct PlayedTo {
    int frames = 0;
    std::unique_ptr<Game> game;
};

PlayedTo play_to_end(const ReplayFile& replay) {
    TestGame t;
    std::filesystem::copy(std::filesystem::path(SOURCE_DIR) / "dat", t.dir.path() / "dat",
                          std::filesystem::copy_options::recursive);
    std::string error;
    std::optional<int> frames = run_replay_file(replay, t.platform, t.g(), nullptr, error);
    EXPECT_TRUE(frames) << error;
    return {frames.value_or(-1), std::move(t.game)};
}

TEST(ReplayStart, AStartTheGameCouldNotHaveWrittenIsRefusedInOneLine) {
    for (const CraftedStart& c : crafted_starts()) {
        if (!c.refused) {
            continue;
        }
        ReplayFile replay = crafted(record_derby(c.opponent), c);
        EXPECT_FALSE(start_in_bounds(replay.start)) << c.name;
        std::string error;
        EXPECT_FALSE(through_file(replay, error)) << c.name;
        EXPECT_EQ(error, "damaged: the derby's start holds impossible values") << c.name;
    }
}

// A start the game can reach, or one the reader lets through on purpose, plays to the end it
// was recorded with.
TEST(ReplayStart, AStartTheReaderTakesPlaysToItsEnd) {
    for (const CraftedStart& c : crafted_starts()) {
        if (c.refused) {
            continue;
        }
        ReplayFile replay = crafted(record_derby(c.opponent), c);
        std::string error;
        std::optional<ReplayFile> read = through_file(replay, error);
        ASSERT_TRUE(read) << c.name << ": " << error;
        EXPECT_EQ(play_to_end(*read).frames, static_cast<int>(replay.frames)) << c.name;
    }
}

// The pointer comes with every frame, from anywhere an int reaches; the bat aims as it would at
// the screen's edge.
TEST(ReplayStart, APointerFarOffTheScreenAimsAsTheScreensEdge) {
    struct Far {
        std::int32_t x;
        std::int32_t y;
        double aim_x;
        double aim_y;
    };
    const Far cases[] = {
        {kIntMin, kIntMin, -kAimLimitX, -kAimLimitY},
        {kIntMax, kIntMax, kAimLimitX, kAimLimitY},
        {kIntMin, kIntMax, -kAimLimitX, kAimLimitY},
    };
    ReplayFile recorded = record_derby(kTrickster);
    for (const Far& c : cases) {
        ReplayFile replay = recorded;
        replay.input_bytes = frames_changed(recorded, [&](ReplayInput& input) {
            input.mouse_x = c.x;
            input.mouse_y = c.y;
        });
        std::string error;
        std::optional<ReplayFile> read = through_file(replay, error);
        ASSERT_TRUE(read) << error;
        PlayedTo played = play_to_end(*read);
        EXPECT_EQ(played.frames, static_cast<int>(replay.frames));
        EXPECT_EQ(played.game->swing.aim_x, c.aim_x) << c.x;
        EXPECT_EQ(played.game->swing.aim_y, c.aim_y) << c.y;
    }
}

// A key or pad button the start says was held as long as a count holds, and held on: its count
// stays at the top.
TEST(ReplayStart, AKeyHeldFromTheTopOfItsCountStaysThere) {
    constexpr int kHeldKey = 30;
    ReplayFile replay = record_derby(kWobbler);
    replay.start.input.key_frames.fill(kIntMax);
    replay.start.input.pad1_frames.fill(kIntMax);
    replay.input_bytes = frames_changed(replay, [](ReplayInput& input) {
        input.set_key(kHeldKey, true);
        input.pad1 = 1;
    });
    std::string error;
    std::optional<ReplayFile> read = through_file(replay, error);
    ASSERT_TRUE(read) << error;
    PlayedTo played = play_to_end(*read);
    EXPECT_EQ(played.frames, static_cast<int>(replay.frames));
    EXPECT_EQ(played.game->input.key_frames[kHeldKey], kIntMax);
    EXPECT_EQ(played.game->input.pad1_frames[0], kIntMax);
}

}  // namespace
