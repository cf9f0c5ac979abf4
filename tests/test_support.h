#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game.h"
#include "platform/test/test_platform.h"

// A fresh temporary runtime folder, removed when the fixture goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;

  private:
    std::filesystem::path path_;
};

// A zeroed game on a test platform whose files live in a temporary folder.
struct TestGame {
    TempDir dir;
    TestPlatform platform{dir.path()};
    std::unique_ptr<Game> game = std::make_unique<Game>();
    TestGame() { game->platform = &platform; }
    Game& g() { return *game; }
};

// Colours as the test platform makes them.
inline int test_colour(int r, int g, int b) {
    return (r << 16) | (g << 8) | b;
}
