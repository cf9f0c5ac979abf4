#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "input/input_state.h"
#include "texts.h"

// What the game read from the player on one frame: the pointer, its buttons, every key held
// and the two pads' buttons.
struct ReplayInput {
    std::int32_t mouse_x = 0;
    std::int32_t mouse_y = 0;
    std::int32_t buttons = 0;
    std::int32_t pad1 = 0;
    std::int32_t pad2 = 0;
    std::array<std::uint8_t, kKeyCount / 8> keys{};  // one bit a key, set while it is held

    bool key_held(int code) const { return (keys[code / 8] >> (code % 8) & 1) != 0; }
    void set_key(int code, bool held) {
        auto bit = static_cast<std::uint8_t>(1 << (code % 8));
        keys[code / 8] = held ? keys[code / 8] | bit : keys[code / 8] & ~bit;
    }
    bool operator==(const ReplayInput&) const = default;
};

// Frames are kept as their changes from the frame before, and runs of unchanged frames as a
// count: a pointer that moves a few pixels takes one byte, a still frame a fraction of one.
struct InputEncoder {
    ReplayInput last;
    std::uint32_t unchanged = 0;
    std::uint32_t frames = 0;
    std::string bytes;
};

void encode_input(InputEncoder& encoder, const ReplayInput& input);
// Writes the run still being counted; the bytes are then whole.
void finish_inputs(InputEncoder& encoder);

// Reads the frames back one by one. Every call checks what it reads: a damaged stream ends the
// reading with `error` set to why, in words for whoever is told, never a read past the bytes.
struct InputDecoder {
    std::string_view bytes;
    std::size_t at = 0;
    ReplayInput current;
    std::uint32_t unchanged_left = 0;
    std::optional<Text> error;
};

bool decode_input(InputDecoder& decoder, ReplayInput& input);
