#include "progress/save_files.h"

#include <algorithm>
#include <cstring>

#include "format_text.h"
#include "texts.h"

namespace {

constexpr std::size_t kProgressBytes = sizeof(ProgressData);
constexpr std::size_t kKeyConfigBytes = sizeof(KeyConfig);
static_assert(kKeyConfigBytes == 144, "keyconfig.dat is 36 integers");

constexpr std::array<std::int32_t, kOpponents> kOpenAtStart = {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
constexpr int kLevelCostBase = 1000;
constexpr int kLevelCostStep = 500;
constexpr int kUnaffordable = 99999999;

struct DefaultControl {
    std::int32_t p1_button;
    std::int32_t p1_key;
    std::int32_t p2_button;
    std::int32_t p2_key;
};

// Left, up, right, down, then buttons 1, 2, 8, 10 and 3; keys as the keyboard codes name them.
constexpr std::array<DefaultControl, kControls> kDefaultControls = {{
    {1, 203, 1, 33},
    {3, 200, 3, 20},
    {2, 205, 2, 35},
    {0, 208, 0, 34},
    {4, 46, 4, 47},
    {5, 45, 5, 48},
    {11, 2, 11, 5},
    {13, 3, 13, 6},
    {6, 4, 6, 7},
}};

// The files are raw little-endian 32-bit integers; this machine's order is the same.
template <typename Record>
std::string to_bytes(const Record& record) {
    std::string bytes(sizeof(Record), '\0');
    std::memcpy(bytes.data(), &record, sizeof(Record));
    return bytes;
}

// A short file fills only the integers it covers; the rest stays as it was.
template <typename Record>
void from_bytes(std::string_view bytes, Record& record) {
    std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof(Record)));
}

// A progress file of another size was cut short or written over by something else: the player
// should hear why points or levels are missing. What it holds is read all the same.
void say_if_damaged(Game& g, std::size_t size) {
    if (size < kProgressBytes) {
        g.platform->print_console(format_text(text(*g.platform, Text::message_save_short),
                                              kSavePath, size, kProgressBytes));
    } else if (size > kProgressBytes) {
        g.platform->print_console(format_text(text(*g.platform, Text::message_save_long), kSavePath,
                                              kProgressBytes, kProgressBytes));
    }
}

// Play goes on without a progress file, but a player would rather know before a good derby
// than after: said once a run.
void write_progress(Game& g) {
    if (g.save_file_kept || g.board.on) {
        return;
    }
    if (!g.platform->write_file(kSavePath, encode_progress(g.progress)) && !g.save_failure_said) {
        g.save_failure_said = true;
        g.platform->print_console(
            format_text(text(*g.platform, Text::message_save_unwritable), kSavePath));
    }
}

}  // namespace

std::string encode_progress(const ProgressData& progress) {
    return to_bytes(progress);
}

ProgressData decode_progress(std::string_view bytes) {
    ProgressData progress;
    from_bytes(bytes, progress);
    return progress;
}

void set_default_keys(Game& g) {
    for (std::size_t e = 0; e < kControls; ++e) {
        g.keys.p1_button[e] = kDefaultControls[e].p1_button;
        g.keys.p1_key[e] = kDefaultControls[e].p1_key;
        g.keys.p2_button[e] = kDefaultControls[e].p2_button;
        g.keys.p2_key[e] = kDefaultControls[e].p2_key;
    }
}

void fill_level_costs(Game& g) {
    auto& cost = g.tables.level_cost;
    cost[0] = kLevelCostBase;
    for (int i = 1; i < kMaxLevel; ++i) {
        cost[static_cast<std::size_t>(i)] =
            cost[static_cast<std::size_t>(i - 1)] + kLevelCostStep * i;
    }
    cost[kMaxLevel] = kUnaffordable;
}

namespace {

// A board derby plays on the board's progress and the default keys, in memory: the player's
// files are neither read nor written, as when a replay is watched.
void read_saved_state(Game& g) {
    if (g.board.on) {
        set_default_keys(g);
        g.progress = g.board.start.progress;
        return;
    }
    Platform& p = *g.platform;
    if (std::optional<std::string> bytes = p.read_file(kKeyConfigPath, kKeyConfigBytes)) {
        from_bytes(*bytes, g.keys);
    } else {
        set_default_keys(g);
        if (!p.file_exists(kKeyConfigPath)) {
            p.write_file(kKeyConfigPath, to_bytes(g.keys));
        }
    }

    if (std::optional<std::string> bytes = p.read_file(kSavePath, kProgressBytes + 1)) {
        say_if_damaged(g, bytes->size());
        from_bytes(*bytes, g.progress);
    } else {
        g.progress = ProgressData{};
        g.progress.unlocked[0] = 1;
        if (p.file_exists(kSavePath)) {
            g.save_file_kept = true;
            p.print_console(format_text(text(p, Text::message_save_unreadable), kSavePath));
        }
        write_progress(g);
    }
    std::copy(kOpenAtStart.begin(), kOpenAtStart.end(), g.progress.unlocked.begin());
}

}  // namespace

void load_saved_state(Game& g) {
    Platform& p = *g.platform;
    read_saved_state(g);
    // Levels index the price table: a hand-edited level outside 0..20 is brought back inside.
    for (std::int32_t& level : g.progress.level.slots) {
        level = std::clamp(level, 0, kMaxLevel);
    }

    AssetSet& a = g.assets;
    a.font_32 = p.create_font(kFontFace, 32, 8);
    a.font_24 = p.create_font(kFontFace, 24, 8);
    a.font_40 = p.create_font(kFontFace, 40, 8);
    a.font_160 = p.create_font(kFontFace, 160, 8);
    a.font_64 = p.create_font(kFontFace, 64, 8);
    a.font_16 = p.create_font(kFontFace, 16, 8);
    a.font_48 = p.create_font(kFontFace, 48, 8);
    fill_level_costs(g);
}

void save_progress(Game& g) {
    write_progress(g);
}
