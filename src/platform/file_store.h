#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Plain file access below one root folder, shared by every platform. Writes go to a temporary
// file beside the target, are flushed to disk and renamed over it, so a crash or a full disk
// never leaves a cut-off file behind. Written once for each system: posix/file_store_posix.cpp
// (Linux, and the browser's files packed with the game), windows/file_store_windows.cpp.
// Who may read a file written: the player alone for a secret (a board's key), anyone for the rest.
// Windows keeps the player's application data to the player already, and the game leaves a
// folder's rights as Windows sets them.
enum class FileReaders { anyone, owner };

class FileStore {
  public:
    explicit FileStore(std::filesystem::path root) : root_(std::move(root)) {}

    std::optional<std::string> read(const std::string& path, std::size_t max_bytes) const;
    bool write(const std::string& path, std::string_view bytes,
               FileReaders readers = FileReaders::anyone) const;
    bool exists(const std::string& path) const;
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};
