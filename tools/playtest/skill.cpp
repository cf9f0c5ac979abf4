#include "playtest/skill.h"

#include <array>

namespace {

// A good player lands the cursor within a few pixels of the ball and presses on the right frame
// two times in three; a casual one strays twice as far.
const std::array<Skill, 3> kSkills = {{
    {"perfect", 0.0, 0.0},
    {"good", 2.0, 0.5},
    {"casual", 4.0, 1.0},
}};

}  // namespace

std::optional<Skill> find_skill(const std::string& name) {
    for (const Skill& skill : kSkills) {
        if (skill.name == name) {
            return skill;
        }
    }
    return std::nullopt;
}
