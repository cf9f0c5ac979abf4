#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "replay/replay_file.h"

// A fuzzer's bytes as a replay file: the first byte picks whether the checksum is stamped afresh
// (odd) over the bytes after it, so that changes reach past the checksum to what it guards.
inline std::string stamped_replay(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kChecksumBytes = 4;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) != 0 && bytes.size() >= kChecksumBytes) {
        bytes.resize(bytes.size() - kChecksumBytes);
        std::uint32_t sum = replay_checksum(bytes);
        for (std::size_t i = 0; i < kChecksumBytes; ++i) {
            bytes.push_back(static_cast<char>(sum >> (8 * i)));
        }
    }
    return bytes;
}
