#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/language.h"

// The folder of kept replays on the desktop. Each is named for its date, then what the game
// names it for (opponent, home runs, score), so that names sort by date; the newest are kept,
// and every one that set a best score.
inline constexpr int kNewestReplaysKept = 30;
inline constexpr std::string_view kReplayExtension = ".replay";
inline constexpr std::string_view kBestScoreMark = "_best";

// Writes the replay as the progress file is written (whole or not at all), then lets go of the
// oldest beyond those kept. Answers why, in `language`, when it cannot write.
std::optional<std::string> keep_replay_in(const std::filesystem::path& folder,
                                          const std::string& name, bool best_score,
                                          std::string_view bytes, std::time_t now,
                                          Language language);

// "2026-12-17_09-42-00": local time, in a form every file system takes.
std::string replay_date(std::time_t now);
