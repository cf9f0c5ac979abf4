#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/board_terms.h"
#include "game.h"
#include "platform/test/test_platform.h"
#include "playtest/skill.h"
#include "playtest/swing_planner.h"

// The game stopped going where the batter steers it: stuck in a state, a state without a
// handler, or the loop ended.
class PlaytestError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How the batter's hand reaches the game. By mouse, the cursor goes anywhere at any time and the
// button goes down where it is. By touch, as on a phone: the pointer stays where the last finger
// left it until another lands, the left button is pressed only by lifting a finger, and while
// the game says the pointer aims the bat it stands above the finger by the platform's offset.
enum class Hand { mouse, touch };

// How the batter treats a derby: play every ball, or leave as soon as the verdict is sure
// (skip once the norma is met, give up once it can no longer be).
enum class DerbyAim { play_out, settle_early };

// What became of the balls put in play.
struct ContactCounts {
    int foul = 0;
    int fence = 0;
    int field = 0;
    int home_run = 0;
    int total() const { return foul + fence + field + home_run; }
};

struct DerbyResult {
    int opponent = 0;
    int norma = 0;
    int home_runs = 0;
    int score = 0;
    bool won = false;
    ContactCounts contacts;
    std::vector<double> home_run_metres;
};

// An automatic player: it runs the real game on a test platform whose files live in
// `runtime_dir`, and gives it nothing but a cursor position and the mouse buttons each frame.
// After each release it plans its swing on copies of the game, then misses that plan by the
// skill's errors.
class Batter {
  public:
    Batter(const std::filesystem::path& runtime_dir, const Skill& skill, std::uint32_t seed);

    // Hears every frame played: the input it was given and the random values it drew.
    using FrameListener = std::function<void(const FrameInput&, std::span<const int>)>;
    void set_frame_listener(FrameListener listener) { listener_ = std::move(listener); }

    void set_skill(const Skill& skill) { skill_ = skill; }
    void set_hand(Hand hand);
    const Skill& skill() const { return skill_; }

    // The boards' levels in the runtime folder's table; a broken table throws the reader's line.
    BoardLevelTable board_levels();
    // Plays the board's derbies, in memory, instead of the player's own: before start().
    void open_board(const BoardTerms& board);
    // Boot to the title screen, or for a board straight to the opponent screen.
    void start();
    // Title to the opponent select screen, and back.
    void open_select();
    void back_to_title();
    // From the select screen, one derby against an unlocked opponent, the result closed; back on
    // the select screen.
    DerbyResult play_derby(int opponent, DerbyAim aim);
    // From the title, raises each ability toward its target level while the points pay for it,
    // power, contact and speed in turn; back on the title.
    void buy_levels(int power, int contact, int speed);

    const Game& game() const { return *game_; }
    const TestPlatform& platform() const { return platform_; }
    long long frames_played() const { return frames_; }
    long long frames_looked_ahead() const { return planner_.frames_simulated(); }

  private:
    void frame(int mouse_x, int mouse_y, int buttons);
    void frame_neutral(int buttons = 0);
    void check_state();
    void pitching_frame(DerbyAim aim);
    void plan_swing();
    void expect_state(std::int32_t state, const char* where) const;
    void close_result();

    TestPlatform platform_;
    std::unique_ptr<Game> game_;
    SwingPlanner planner_;
    Skill skill_;
    std::mt19937 hands_;
    std::optional<PlannedSwing> plan_;
    Hand hand_ = Hand::mouse;
    // By touch: a finger rests on the screen, and where the last one was.
    bool finger_down_ = false;
    int finger_x_ = 0;
    int finger_y_ = 0;
    int frames_since_plan_ = 0;
    long long frames_ = 0;
    std::size_t console_seen_ = 0;
    FrameListener listener_;
};
