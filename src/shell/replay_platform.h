#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "input/replay_input.h"
#include "platform/forwarding_platform.h"
#include "replay/replay_file.h"

struct Game;

// Plays a replay on another platform: the input and the seed are the replay's, frame by frame,
// and the player's progress and key files are neither read nor written (the derby runs on the
// replay's progress, in memory). Drawing, sound, files of the game's data and time go to the
// platform underneath.
class ReplayPlatform : public ForwardingPlatform {
  public:
    ReplayPlatform(Platform& inner, const ReplayFile& replay);

    int frame() const { return frame_; }
    // The first frame goes on from the records taken mid-frame, without reading input again.
    bool started = false;
    // Every frame has been played: the loop ended for that, not on a frame of its own.
    bool out_of_frames() const { return out_of_frames_; }
    int frames() const { return static_cast<int>(frames_); }

    bool pump_messages() override;
    int mouse_buttons() override { return input_.buttons; }
    void mouse_position(int& x, int& y) override {
        x = input_.mouse_x;
        y = input_.mouse_y;
    }
    // The replay's pointer is where the player's was; nothing the viewer holds aims the bat.
    void pointer_aims_bat(bool) override {}
    void key_states(KeyStates& keys) override;
    int pad_buttons(int pad) override { return pad == 1 ? input_.pad1 : input_.pad2; }
    std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes) override;
    bool write_file(const std::string& path, std::string_view bytes) override;
    bool file_exists(const std::string& path) override;
    std::uint32_t random_seed() override { return seed_; }
    std::optional<std::string> keep_replay(const std::string&, bool, std::string_view) override {
        return std::nullopt;
    }
    // A derby played again is never sent again, and its result panel stands on no board's word.
    void send_board_derby(std::string_view) override {}
    std::optional<BoardStanding> board_standing() const override { return std::nullopt; }

  private:
    InputDecoder decoder_;
    ReplayInput input_;
    std::uint32_t seed_;
    std::uint32_t frames_;
    int frame_ = 0;
    bool out_of_frames_ = false;
};

// Boots the game on its replay platform to play replays on, recording none of them: the tables,
// pictures and sounds of the game underneath, the player's files untouched.
void boot_for_replay(Game& g);
// Boots the game on its replay platform (the tables, pictures and sounds of the game underneath)
// and puts it where the replay's derby started. Answers why not, in one line, when the replay
// was recorded with other tables.
std::optional<std::string> begin_replay(Game& g, const ReplayFile& replay);
// Plays the replay's next frame; false once it is over.
bool play_replay_frame(Game& g, ReplayPlatform& platform);
// Plays the replay begun on `g` headless, frame after frame, to its end. After each frame played,
// `after_frame` is told its number, counted from the derby's first frame at 0, and may stop the
// replay there by answering false. Answers the frames played.
int play_replay(Game& g, ReplayPlatform& platform, const std::function<bool(int)>& after_frame);
