/*
 * Writes a finished replay into the folder under a dated name, then thins the folder out. The name
 * is made unique before the write, so an earlier replay of the same second is not replaced.
 * Thinning comes only after a write that succeeded, so a failed one costs no older replay.
 */
#include "platform/replay_shelf.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/file_store.h"
#include "platform/platform_texts.h"

namespace {

namespace fs = std::filesystem;

// The leading digit stands for the date, so a file with the extension but another kind of name is
// neither counted nor removed.
bool kept_replay_name(const std::string& name) {
    return name.size() > kReplayExtension.size() && name.ends_with(kReplayExtension) &&
           name.front() >= '0' && name.front() <= '9';
}

void let_go_of_oldest(const fs::path& folder) {
    std::error_code error;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (kept_replay_name(name) && entry.is_regular_file(error)) {
            names.push_back(name);
        }
    }
    // Sorting through reverse iterators puts the newest date first. With 32 names, only those at
    // 30 and 31 are then up for removal.
    std::sort(names.rbegin(), names.rend());
    for (std::size_t i = kNewestReplaysKept; i < names.size(); ++i) {
        // A best score takes up one of the newest places like any other, but is passed over here.
        if (names[i].find(kBestScoreMark) == std::string::npos) {
            fs::remove(folder / names[i], error);
        }
    }
}

}  // namespace

std::string replay_date(std::time_t now) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

std::optional<std::string> keep_replay_in(const fs::path& folder, const std::string& name,
                                          bool best_score, std::string_view bytes, std::time_t now,
                                          Language language) {
    if (folder.empty()) {
        return platform_text(language, PlatformText::no_replay_folder);
    }
    std::error_code error;
    // A failure here is not looked at: the write below then fails and is reported.
    fs::create_directories(folder, error);
    std::string stem =
        replay_date(now) + "_" + name + (best_score ? std::string(kBestScoreMark) : "");
    std::string file = stem + std::string(kReplayExtension);
    for (int copy = 2; fs::exists(folder / file, error); ++copy) {
        file = stem + "-" + std::to_string(copy) + std::string(kReplayExtension);
    }
    if (!FileStore(folder).write(file, bytes)) {
        return platform_text(language, PlatformText::replays_unwritable, {path_text(folder)});
    }
    let_go_of_oldest(folder);
    return std::nullopt;
}
