#pragma once

#include <optional>
#include <string>

// How far a batter's hands stray from the swing it meant: the cursor lands off the chosen aim
// point by a Gaussian error in pixels (across and down alike), and the button goes down off the
// chosen frame by a Gaussian error in frames.
struct Skill {
    std::string name;
    double aim_error_px = 0;
    double timing_error_frames = 0;
};

// perfect, good or casual.
std::optional<Skill> find_skill(const std::string& name);
