#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/test/test_platform.h"

// The test platform, with files served from memory so a fuzzer can hand the game any bytes.
class FuzzPlatform : public TestPlatform {
  public:
    FuzzPlatform() { set_recording(false); }
    std::map<std::string, std::string> files_in_memory;

    std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes) override {
        auto it = files_in_memory.find(path);
        if (it == files_in_memory.end()) {
            return std::nullopt;
        }
        return it->second.substr(0, max_bytes);
    }
    bool write_file(const std::string& path, std::string_view bytes) override {
        files_in_memory[path] = std::string(bytes);
        return true;
    }
};
