/*
 * Looks up and replaces the key held for one board address in a small text file. Both entry points
 * read the whole file through FileStore, split it with lines_of and let key_line decide which
 * lines hold a key. Keeping a key rebuilds the text line by line and hands it to the store in a
 * single write, so lines that hold no key for that address pass through as they were read.
 */
#include "platform/board/board_keys.h"

#include <sstream>
#include <system_error>
#include <vector>

#include "platform/board_address.h"
#include "platform/file_store.h"

namespace {

// A file of keys is a few lines; one far larger is not the game's.
constexpr std::size_t kLargestKeysFile = 64 * 1024;

// Each heading line starts with '#', which board_address refuses, so key_line passes over it and a
// rewrite copies it unchanged.
constexpr std::string_view kHeading =
    "# バンガロッタのボードのキー: パスワードと同じように、人に見せないでください。\n"
    "# Bangarotta's keys to boards: keep them as you would a password.\n"
    "# ボードのアドレス キー / the board's address, then its key\n";

struct KeyLine {
    std::string address;
    std::string key;
};

// "ADDRESS KEY", with nothing else on the line.
std::optional<KeyLine> key_line(std::string_view line) {
    // getline leaves the '\r' of a file saved with Windows line ends; it would make the key 33
    // characters long and fail is_board_key.
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    std::size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    // The address is brought to board_address's form, so a hand-edited line with a trailing slash
    // still matches the caller's address.
    std::optional<std::string> address = board_address(line.substr(0, space));
    std::string_view key = line.substr(space + 1);
    if (!address || !is_board_key(key)) {
        return std::nullopt;
    }
    return KeyLine{*address, std::string(key)};
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::optional<std::string> kept_board_key(const std::filesystem::path& folder,
                                          const std::string& address) {
    if (folder.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> text =
        FileStore(folder).read(std::string(kBoardKeysFile), kLargestKeysFile);
    if (!text) {
        return std::nullopt;
    }
    for (const std::string& line : lines_of(*text)) {
        std::optional<KeyLine> kept = key_line(line);
        if (kept && kept->address == address) {
            return kept->key;
        }
    }
    return std::nullopt;
}

bool keep_board_key(const std::filesystem::path& folder, const std::string& address,
                    const std::string& key) {
    if (folder.empty() || !is_board_key(key)) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    FileStore store(folder);
    std::optional<std::string> before = store.read(std::string(kBoardKeysFile), kLargestKeysFile);
    std::string text = before && !before->empty() ? std::string() : std::string(kHeading);
    bool written = false;
    for (const std::string& line : lines_of(before.value_or(""))) {
        std::optional<KeyLine> kept = key_line(line);
        if (kept && kept->address == address) {
            // The first line for the address takes the new key and later duplicates are dropped,
            // in step with kept_board_key, which answers the first match.
            if (written) {
                continue;
            }
            text += address + " " + key + "\n";
            written = true;
        } else {
            text += line + "\n";
        }
    }
    if (!written) {
        text += address + " " + key + "\n";
    }
    return store.write(std::string(kBoardKeysFile), text, FileReaders::owner);
}
