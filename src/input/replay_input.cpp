/*
 * Turns frames of input into a byte stream and back. Each record opens with a lead byte: the top
 * bit marks a small pointer move, zero a run of still frames with its length after it, and
 * otherwise the low four bits tell which fields follow, in the order pointer, buttons, keys, pads.
 * Both sides start from an all-zero frame and apply the same changes, so a frame can be read only
 * after those before it. A run is held back until a changed frame or finish_inputs writes it.
 */
#include "input/replay_input.h"

#include <optional>

namespace {

// A move of at most this many pixels each way fits one byte with the top bit set.
constexpr int kSmallMoveReach = 5;
// 11 steps an axis make 121 cells, which fit the seven bits under the top one; a reach of 6 would
// make 169 and spill into it.
constexpr int kSmallMoveSpan = 2 * kSmallMoveReach + 1;
constexpr std::uint8_t kSmallMoveBit = 0x80;
constexpr std::uint8_t kRunOfStillFrames = 0x00;
constexpr std::uint8_t kMouseMoved = 0x01;
constexpr std::uint8_t kButtonsChanged = 0x02;
constexpr std::uint8_t kKeysChanged = 0x04;
constexpr std::uint8_t kPadsChanged = 0x08;
constexpr std::uint8_t kEveryChange = 0x0f;
constexpr int kVarintMostBytes = 5;

// Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes 0xAC
// 0x02.
void put_varint(std::string& out, std::uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Folds the sign into the lowest bit so that small moves either way stay short: 0, -1, 1, -2
// become 0, 1, 2, 3.
std::uint32_t zigzag(std::int32_t value) {
    return (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
}

std::int32_t unzigzag(std::uint32_t value) {
    // The right side is all ones for an odd value and zero for an even one: 3 halves to 1, and
    // flipping its bits gives -2.
    return static_cast<std::int32_t>((value >> 1) ^ (~(value & 1) + 1));
}

// The difference of two int32 values as the wrapped 32-bit difference, so that any pair
// round-trips.
std::int32_t wrapped_difference(std::int32_t to, std::int32_t from) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(to) -
                                     static_cast<std::uint32_t>(from));
}

std::int32_t wrapped_sum(std::int32_t from, std::int32_t by) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(from) +
                                     static_cast<std::uint32_t>(by));
}

void flush_run(InputEncoder& e) {
    if (e.unchanged != 0) {
        e.bytes.push_back(static_cast<char>(kRunOfStillFrames));
        put_varint(e.bytes, e.unchanged);
        e.unchanged = 0;
    }
}

std::optional<std::uint8_t> next_byte(InputDecoder& d) {
    if (d.at >= d.bytes.size()) {
        d.error = Text::frames_end_early;
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(d.bytes[d.at++]);
}

std::optional<std::uint32_t> next_varint(InputDecoder& d) {
    std::uint32_t value = 0;
    for (int i = 0; i < kVarintMostBytes; ++i) {
        std::optional<std::uint8_t> byte = next_byte(d);
        if (!byte) {
            return std::nullopt;
        }
        // The fifth byte has room for bits 28 to 31 only; above 0x0f it would overflow 32 bits or
        // announce a sixth byte.
        if (i == kVarintMostBytes - 1 && *byte > 0x0f) {
            break;
        }
        value |= static_cast<std::uint32_t>(*byte & 0x7f) << (7 * i);
        if ((*byte & 0x80) == 0) {
            return value;
        }
    }
    d.error = Text::frames_number_too_long;
    return std::nullopt;
}

bool read_change(InputDecoder& d, std::uint8_t flags) {
    ReplayInput& c = d.current;
    if ((flags & kMouseMoved) != 0) {
        std::optional<std::uint32_t> dx = next_varint(d);
        std::optional<std::uint32_t> dy = dx ? next_varint(d) : std::nullopt;
        if (!dy) {
            return false;
        }
        c.mouse_x = wrapped_sum(c.mouse_x, unzigzag(*dx));
        c.mouse_y = wrapped_sum(c.mouse_y, unzigzag(*dy));
    }
    if ((flags & kButtonsChanged) != 0) {
        std::optional<std::uint32_t> buttons = next_varint(d);
        if (!buttons) {
            return false;
        }
        c.buttons = static_cast<std::int32_t>(*buttons);
    }
    if ((flags & kKeysChanged) != 0) {
        std::optional<std::uint32_t> count = next_varint(d);
        if (!count) {
            return false;
        }
        if (*count > static_cast<std::uint32_t>(kKeyCount)) {
            d.error = Text::frames_too_many_keys;
            return false;
        }
        for (std::uint32_t i = 0; i < *count; ++i) {
            std::optional<std::uint8_t> code = next_byte(d);
            if (!code) {
                return false;
            }
            // The stream lists the keys that changed, not their states, so each listed key flips.
            c.set_key(*code, !c.key_held(*code));
        }
    }
    if ((flags & kPadsChanged) != 0) {
        std::optional<std::uint32_t> pad1 = next_varint(d);
        std::optional<std::uint32_t> pad2 = pad1 ? next_varint(d) : std::nullopt;
        if (!pad2) {
            return false;
        }
        c.pad1 = static_cast<std::int32_t>(*pad1);
        c.pad2 = static_cast<std::int32_t>(*pad2);
    }
    return true;
}

}  // namespace

void encode_input(InputEncoder& e, const ReplayInput& input) {
    ++e.frames;
    // The first frame is compared with an all-zero one, so it may itself count as still.
    if (input == e.last) {
        ++e.unchanged;
        return;
    }
    // The still frames came before this one, so their run must be written ahead of its record.
    flush_run(e);
    const ReplayInput& last = e.last;
    std::int32_t dx = wrapped_difference(input.mouse_x, last.mouse_x);
    std::int32_t dy = wrapped_difference(input.mouse_y, last.mouse_y);
    bool only_moved = input.buttons == last.buttons && input.keys == last.keys &&
                      input.pad1 == last.pad1 && input.pad2 == last.pad2;
    if (only_moved && dx >= -kSmallMoveReach && dx <= kSmallMoveReach && dy >= -kSmallMoveReach &&
        dy <= kSmallMoveReach) {
        // Cells run row by row from 0 to 120: dx 2 and dy -1 give 4 * 11 + 7 = 51, written as
        // 0xB3.
        int cell = (dy + kSmallMoveReach) * kSmallMoveSpan + (dx + kSmallMoveReach);
        e.bytes.push_back(static_cast<char>(kSmallMoveBit | cell));
        e.last = input;
        return;
    }
    std::uint8_t flags = 0;
    flags |= dx != 0 || dy != 0 ? kMouseMoved : 0;
    flags |= input.buttons != last.buttons ? kButtonsChanged : 0;
    flags |= input.keys != last.keys ? kKeysChanged : 0;
    flags |= input.pad1 != last.pad1 || input.pad2 != last.pad2 ? kPadsChanged : 0;
    // Never zero, since the frame differs from the last one somewhere, so it cannot be taken for a
    // run.
    e.bytes.push_back(static_cast<char>(flags));
    if ((flags & kMouseMoved) != 0) {
        put_varint(e.bytes, zigzag(dx));
        put_varint(e.bytes, zigzag(dy));
    }
    if ((flags & kButtonsChanged) != 0) {
        put_varint(e.bytes, static_cast<std::uint32_t>(input.buttons));
    }
    if ((flags & kKeysChanged) != 0) {
        std::string codes;
        for (int code = 0; code < kKeyCount; ++code) {
            if (input.key_held(code) != last.key_held(code)) {
                codes.push_back(static_cast<char>(code));
            }
        }
        put_varint(e.bytes, static_cast<std::uint32_t>(codes.size()));
        e.bytes += codes;
    }
    if ((flags & kPadsChanged) != 0) {
        put_varint(e.bytes, static_cast<std::uint32_t>(input.pad1));
        put_varint(e.bytes, static_cast<std::uint32_t>(input.pad2));
    }
    e.last = input;
}

void finish_inputs(InputEncoder& e) {
    flush_run(e);
}

// The stream does not mark its end: asking for a frame past the last one sets an error too, so the
// caller must know the number of frames. On failure input is left as it was.
bool decode_input(InputDecoder& d, ReplayInput& input) {
    // A failed record may have changed part of current already, so reading never resumes after an
    // error.
    if (d.error) {
        return false;
    }
    if (d.unchanged_left == 0) {
        std::optional<std::uint8_t> lead = next_byte(d);
        if (!lead) {
            return false;
        }
        if ((*lead & kSmallMoveBit) != 0) {
            int cell = *lead & ~kSmallMoveBit;
            if (cell >= kSmallMoveSpan * kSmallMoveSpan) {
                d.error = Text::frames_unknown_move;
                return false;
            }
            d.current.mouse_x =
                wrapped_sum(d.current.mouse_x, cell % kSmallMoveSpan - kSmallMoveReach);
            d.current.mouse_y =
                wrapped_sum(d.current.mouse_y, cell / kSmallMoveSpan - kSmallMoveReach);
        } else if (*lead == kRunOfStillFrames) {
            std::optional<std::uint32_t> run = next_varint(d);
            if (!run) {
                return false;
            }
            // Let through, a run of zero would still yield one frame below.
            if (*run == 0) {
                d.error = Text::frames_empty_run;
                return false;
            }
            d.unchanged_left = *run;
        } else if ((*lead & ~kEveryChange) != 0) {
            d.error = Text::frames_unknown_change;
            return false;
        } else if (!read_change(d, *lead)) {
            return false;
        }
    }
    // The run counts the frame being returned: a run of 3 serves this call and the next two
    // without reading a byte.
    if (d.unchanged_left != 0) {
        --d.unchanged_left;
    }
    input = d.current;
    return true;
}
