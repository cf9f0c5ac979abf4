/*
 * Reads the game's CSV tables into fixed arrays of records and reports trouble on the console.
 * read_table feeds bytes through CharSource and read_field, and hands each field with its column
 * number to the store overload for the record type. Most tables are read leniently, with bad
 * numbers becoming whatever strtoll or strtod makes of them and bad indices reset to 0. The boards
 * table is strict: one bad row refuses it whole.
 */
#include "data/table_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "format_text.h"
#include "texts.h"

namespace {

// One less than the text field's size, so a name of full length still ends in a zero.
constexpr int kFieldCapacity = kTextField - 1;
// Far beyond any real table; a larger file is read up to here and the rest counts as cut.
constexpr std::size_t kMaxTableBytes = std::size_t{4} << 20;
constexpr int kEndOfFile = -1;

std::int32_t parse_int(const std::string& field) {
    // Text without a leading number gives 0, and trailing text such as a carriage return is
    // ignored. Values beyond 32 bits stop at the limit: "3000000000" becomes 2147483647.
    long long value = std::strtoll(field.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double parse_real(const std::string& field) {
    return std::strtod(field.c_str(), nullptr);
}

void copy_text(TextField& target, const std::string& field) {
    // Clearing first removes the tail of a longer earlier name and supplies the closing zero.
    target.fill(0);
    std::memcpy(target.data(), field.data(), std::min<std::size_t>(field.size(), kFieldCapacity));
}

void store(NormaRecord& r, int column, const std::string& f) {
    // Indexed by the file's column, so the order here is the file's order, and the column count
    // given to read_table must not exceed it.
    std::int32_t* fields[] = {&r.balls, &r.norma, &r.pitcher, &r.select_x, &r.select_y};
    *fields[column] = parse_int(f);
}

void store(BatterRecord& r, int column, const std::string& f) {
    switch (column) {
        case 0:
            copy_text(r.name, f);
            return;
        case 2:
            r.lift = parse_real(f);
            return;
        default:
            break;
    }
    std::int32_t value = parse_int(f);
    // Columns 7 to 15 fill entries 1 to 9 of the list; entry 0 is not written from the file.
    if (column >= 7 && column <= 15) {
        r.extra_list[static_cast<std::size_t>(column - 6)] = value;
        return;
    }
    // The null entries stand for columns that have already returned above. They keep each later
    // pointer at its own column number, such as zone_base at 16.
    std::int32_t* fields[] = {nullptr,    &r.id,        nullptr,    &r.reach,   &r.bat_speed,
                              &r.extra_a, &r.extra_b,   nullptr,    nullptr,    nullptr,
                              nullptr,    nullptr,      nullptr,    nullptr,    nullptr,
                              nullptr,    &r.zone_base, &r.side,    &r.extra_c, &r.extra_d,
                              &r.extra_e, &r.extra_f,   &r.extra_g, &r.extra_h};
    *fields[column] = value;
}

void store(PitcherRecord& r, int column, const std::string& f) {
    if (column == 0) {
        copy_text(r.name, f);
        return;
    }
    std::int32_t value = parse_int(f);
    // Columns 6 to 12 fill repertoire entries 0 to 6, each a row number in the breaking ball table
    // that read_pitchers bounds afterwards.
    if (column >= 6 && column <= 12) {
        r.repertoire[static_cast<std::size_t>(column - 6)] = value;
        return;
    }
    // The release point and the height reference are written as whole numbers.
    switch (column) {
        case 13:
            r.release_x = value;
            return;
        case 14:
            r.release_y = value;
            return;
        case 15:
            r.height_ref = value;
            return;
        default:
            break;
    }
    std::int32_t* fields[] = {nullptr, &r.id, &r.weight, &r.speed, &r.extra, &r.gauge_scale};
    *fields[column] = value;
}

void store(BreakingBallRecord& r, int column, const std::string& f) {
    switch (column) {
        case 0:
            copy_text(r.name, f);
            return;
        case 1:
            r.break_x = parse_real(f);
            return;
        case 2:
            r.break_y = parse_real(f);
            return;
        default:
            break;
    }
    // Columns 0 to 2 were stored above as text and reals, so their places stay null.
    std::int32_t* fields[] = {nullptr,       nullptr,    nullptr,    &r.pitch_power,
                              &r.speed_drop, &r.extra_a, &r.extra_b, &r.break_start};
    *fields[column] = parse_int(f);
}

// The boards' levels decide who wins a board: a field that is not plainly a whole number breaks
// its row rather than reading as whatever its first digits say.
void store(BoardRecord& r, int column, const std::string& f) {
    // Blanks and a carriage return around the number are allowed: " 12\r" reads as 12. A field of
    // blanks alone becomes an empty view and breaks the row.
    std::size_t begin = f.find_first_not_of(" \t\r");
    std::size_t end = f.find_last_not_of(" \t\r");
    std::string_view digits = begin == std::string::npos
                                  ? std::string_view()
                                  : std::string_view(f).substr(begin, end - begin + 1);
    std::int32_t value = 0;
    auto [stop, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Once set, the mark stays set, so a good later field cannot hide a bad earlier one. Requiring
    // stop at the very end refuses "12x", and the status refuses a number too large for 32 bits.
    r.broken = r.broken || digits.empty() || status != std::errc{} ||
               stop != digits.data() + digits.size();
    std::int32_t* fields[] = {&r.opponent, &r.power, &r.contact, &r.speed};
    *fields[column] = value;
}

// Reads the bytes one at a time; a byte 255 reads like the end of the file, as it always has.
class CharSource {
  public:
    // Only a reference is kept: the string must outlive the source and be trimmed to its final
    // size beforehand.
    explicit CharSource(const std::string& bytes) : bytes_(bytes) {}
    int next() {
        if (pos_ >= bytes_.size()) {
            return kEndOfFile;
        }
        // Bytes from 128 up come out negative, and read_field's cast back to char restores them,
        // so text outside ASCII passes unchanged.
        return static_cast<signed char>(bytes_[pos_++]);
    }

  private:
    const std::string& bytes_;
    std::size_t pos_ = 0;
};

bool skip_line(CharSource& source) {
    for (;;) {
        int c = source.next();
        if (c == kEndOfFile) {
            return false;
        }
        if (c == '\n') {
            return true;
        }
    }
}

// One field into `field`; false at the end of the file, whose unfinished field is dropped.
bool read_field(CharSource& source, std::string& field, bool& cut) {
    field.clear();
    for (;;) {
        int c = source.next();
        if (c == kEndOfFile) {
            return false;
        }
        // A single slash starts a remark up to the end of the line and also discards the field
        // begun before it. "5,12/note" followed by a line "7,8" yields 5, 7, 8.
        if (c == '/') {
            if (!skip_line(source)) {
                return false;
            }
            field.clear();
            continue;
        }
        // A comma and a line end separate fields alike, so rows are told apart by counting columns
        // alone. A blank line counts as one empty field and shifts what follows.
        if (c == ',' || c == '\n') {
            return true;
        }
        // Extra characters are dropped but still consumed, so the next field starts in the right
        // place.
        if (field.size() < kFieldCapacity) {
            field.push_back(static_cast<char>(c));
        } else {
            cut = true;
        }
    }
}

// Answers the rows read whole: a row whose last fields the file lacks is not counted.
template <typename Record, std::size_t Rows>
std::size_t read_table(Game& g, const char* path, int columns, std::array<Record, Rows>& table) {
    // One byte more than the limit is asked for, so that a file exactly at the limit can be told
    // from a longer one.
    std::optional<std::string> bytes = g.platform->read_file(path, kMaxTableBytes + 1);
    if (!bytes) {
        g.platform->print_console(text(*g.platform, Text::message_read_error));
        return 0;
    }
    std::size_t rows = 0;
    bool cut = bytes->size() > kMaxTableBytes;
    if (cut) {
        bytes->resize(kMaxTableBytes);
    }
    CharSource source(*bytes);
    bool stored = false;
    // The first two lines are headings. If either lacks its line end, no field is read and the
    // table counts as empty.
    if (skip_line(source) && skip_line(source)) {
        std::size_t row = 0;
        int column = 0;
        std::string field;
        while (read_field(source, field, cut)) {
            // Tested only after another field was found, so a table that exactly fills the array
            // is not reported as cut.
            if (row >= Rows) {
                cut = true;
                break;
            }
            // Fields go straight into the table, so an unfinished last row leaves its values there
            // although it is not counted. Rows the file does not reach keep what they held before.
            store(table[row], column, field);
            stored = true;
            if (++column == columns) {
                column = 0;
                ++row;
            }
        }
        rows = row;
    }
    if (cut) {
        g.platform->print_console(format_text(text(*g.platform, Text::message_table_cut), path));
    } else if (!stored) {
        // An emptied or cut-off table leaves every screen showing zeros: worth a word.
        g.platform->print_console(format_text(text(*g.platform, Text::message_table_empty), path));
    }
    return rows;
}

// Rows that name a pitcher or a pitch type index the game's fixed tables; a hand-edited value
// outside them is replaced by the first row, with a message, instead of reaching past the end.
void bound_index(Game& g, std::int32_t& value, int limit, const char* path) {
    if (value < 0 || value >= limit) {
        // The message gives the highest index allowed, hence limit - 1, and must come before value
        // is overwritten.
        g.platform->print_console(
            format_text(text(*g.platform, Text::message_table_index), path, value, limit - 1));
        value = 0;
    }
}

}  // namespace

void clear_tables(Game& g) {
    // Records go back to their defaults, since reading overwrites only the rows present in the
    // file. The norma and level cost tables are left alone.
    g.tables.batters.fill(BatterRecord{});
    g.tables.pitchers.fill(PitcherRecord{});
    g.tables.breaking_balls.fill(BreakingBallRecord{});
}

void read_breaking_balls(Game& g) {
    // The column count has to match the store overload for the record: 8 here means columns 0 to
    // 7.
    read_table(g, "dat/csv/henkakyuu.csv", 8, g.tables.breaking_balls);
}

void read_pitchers(Game& g) {
    read_table(g, "dat/csv/pitcher.csv", 16, g.tables.pitchers);
    // All rows are checked, including those the file did not fill; their zeros pass the test.
    for (PitcherRecord& pitcher : g.tables.pitchers) {
        for (std::int32_t& pitch_type : pitcher.repertoire) {
            bound_index(g, pitch_type, kBreakingBallRows, "dat/csv/pitcher.csv");
        }
    }
}

void read_batters(Game& g) {
    read_table(g, "dat/csv/batter.csv", 24, g.tables.batters);
}

void read_norma(Game& g) {
    read_table(g, "dat/csv/norma.csv", 5, g.tables.norma);
    for (NormaRecord& opponent : g.tables.norma) {
        // The limit is the 30 rows an opponent may name, not the 40 the pitcher table holds.
        bound_index(g, opponent.pitcher, kOpponentPitcherRows, "dat/csv/norma.csv");
    }
}

bool read_boards(Game& g, std::array<BoardRecord, kNormaRows>& rows) {
    constexpr const char* kPath = "dat/csv/boards.csv";
    // Removes any broken mark from an earlier read, which store would otherwise carry over.
    rows.fill(BoardRecord{});
    std::size_t read = read_table(g, kPath, 4, rows);
    for (std::size_t i = 0; i < std::min<std::size_t>(read, kNormaRows); ++i) {
        const BoardRecord& r = rows[i];
        auto level_ok = [](std::int32_t level) { return level >= 0 && level <= kMaxLevel; };
        auto number = static_cast<int>(i) + 1;
        // Row 3 of the data must hold 3 in its first column, so a missing or swapped row is caught
        // where it happens. A 13th complete row fails here too, as its number exceeds kOpponents.
        if (r.broken || r.opponent != number || number > kOpponents || !level_ok(r.power) ||
            !level_ok(r.contact) || !level_ok(r.speed)) {
            g.platform->print_console(
                format_text(text(*g.platform, Text::message_board_row), kPath, number, number));
            return false;
        }
    }
    // Catches tables that are too short, longer ones having failed in the loop. A last row without
    // a line end loses its final field and is not counted, so 12 such rows read as 11 and are
    // refused.
    if (read != static_cast<std::size_t>(kOpponents)) {
        g.platform->print_console(format_text(text(*g.platform, Text::message_board_rows), kPath,
                                              kOpponents, static_cast<int>(read)));
        return false;
    }
    return true;
}
