/*
 * Makes and removes the temporary folder that tests use as the game's runtime folder, and moves
 * whole files in and out of it as raw bytes.
 */
#include "test_support.h"

#include <fstream>
#include <random>
#include <sstream>

TempDir::TempDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("bangarotta-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_ / "save");
    std::filesystem::create_directories(path_ / "dat/csv");
}

TempDir::~TempDir() {
    // remove_all reports into this instead of throwing, since an exception leaving a destructor
    // ends the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path target = path_ / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << bytes;
}

std::string TempDir::read(const std::string& relative) const {
    // A missing file gives an empty string, not an error.
    std::ifstream file(path_ / relative, std::ios::binary);
    std::stringstream buffer;
    buffer << file.rdbuf();
    return buffer.str();
}
