#include "input/keys.h"

#include <algorithm>
#include <limits>

#include "texts.h"

namespace {

// A count stops at its top rather than wrap: held that long, a key is still held.
void count_held(std::int32_t& frames, bool held) {
    if (!held) {
        frames = 0;
    } else if (frames < std::numeric_limits<std::int32_t>::max()) {
        frames += 1;
    }
}

// A key assignment names a pad button bit; one outside 0..15 is not a valid assignment and is
// ignored rather than written past the counters.
void update_pad(Game& g, int pad, std::array<std::int32_t, kPadButtons>& frames,
                const std::array<std::int32_t, kControls>& buttons,
                const std::array<std::int32_t, kControls>& keys) {
    int mask = g.platform->pad_buttons(pad);
    for (int bit = 0; bit < kPadButtons; ++bit) {
        count_held(frames[static_cast<std::size_t>(bit)], (mask >> bit) & 1);
    }
    for (int e = 0; e < kControls; ++e) {
        std::int32_t button = buttons[static_cast<std::size_t>(e)];
        if (button < 0 || button >= kPadButtons) {
            continue;
        }
        // Masking keeps any stored key number inside the 256 counters; 256 itself reads key 0.
        auto key = static_cast<std::uint8_t>(keys[static_cast<std::size_t>(e)] & 0xff);
        std::int32_t& count = frames[static_cast<std::size_t>(button)];
        // The longer hold wins, so a key held for 5 frames gives 5 even with the pad button up.
        count = std::max(count, g.input.key_frames[key]);
    }
}

// Controls in snapshot order: left, right, down, up, then the buttons.
constexpr std::array<int, kControls> kSnapshotOrder = {0, 2, 3, 1, 4, 5, 6, 7, 8};

}  // namespace

void update_keys(Game& g) {
    KeyStates keys{};
    g.platform->key_states(keys);
    for (int k = 0; k < kKeyCount; ++k) {
        count_held(g.input.key_frames[static_cast<std::size_t>(k)],
                   keys[static_cast<std::size_t>(k)] == 1);
    }
}

void update_pad1(Game& g) {
    update_pad(g, 1, g.input.pad1_frames, g.keys.p1_button, g.keys.p1_key);
}

void update_pad2(Game& g) {
    update_pad(g, 2, g.input.pad2_frames, g.keys.p2_button, g.keys.p2_key);
}

std::int32_t key_count(const Game& g, std::uint8_t code) {
    return g.input.key_frames[code];
}

std::int32_t CheckStatePad(Game& g, int pad, std::uint32_t bit) {
    if (bit >= static_cast<std::uint32_t>(kPadButtons)) {
        g.platform->print_console(text(*g.platform, Text::message_bad_pad_button));
        return -1;
    }
    return pad == 1 ? g.input.pad1_frames[bit] : g.input.pad2_frames[bit];
}

void snapshot_controls(Game& g) {
    for (int i = 0; i < kControls; ++i) {
        // Slot i takes the assignment at kSnapshotOrder[i]: slot 1 uses entry 2 and slot 3 uses
        // entry 1. A bad assignment leaves -1 in its slot.
        auto e = static_cast<std::size_t>(kSnapshotOrder[static_cast<std::size_t>(i)]);
        g.input.p1_controls[static_cast<std::size_t>(i)] =
            CheckStatePad(g, 1, static_cast<std::uint32_t>(g.keys.p1_button[e]));
    }
    for (int i = 0; i < kControls; ++i) {
        auto e = static_cast<std::size_t>(kSnapshotOrder[static_cast<std::size_t>(i)]);
        g.input.p2_controls[static_cast<std::size_t>(i)] =
            CheckStatePad(g, 2, static_cast<std::uint32_t>(g.keys.p2_button[e]));
    }
}
