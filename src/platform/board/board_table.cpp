/*
 * Lays out a board listing as aligned text columns. board_table turns each place into cells with
 * cells_of, measures headings and cells with terminal_width, and prints the rows once the widest
 * cell of each column is known. padded fills by the same measure, so names in kana or hangul line
 * up with plain ASCII ones.
 */
#include "platform/board/board_table.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/platform_texts.h"

namespace {

constexpr std::string_view kGap = "  ";
constexpr std::string_view kSkipped = "...";
// The last second of the year 9999: a day past it is no board's.
constexpr std::int64_t kLastSecond = 253402300799;

struct Column {
    std::string heading;
    bool right = true;
    std::size_t width = 0;
};

// The smaller of the two widths is subtracted, since a text wider than its column would wrap the
// unsigned difference to a huge fill. In a right-aligned column of width 6, "980" gets three
// spaces before it.
std::string padded(const std::string& text, const Column& column) {
    std::string fill(column.width - std::min(column.width, terminal_width(text)), ' ');
    return column.right ? fill + text : text + fill;
}

// The day is counted in UTC: 86400 gives 1970-01-02. The range check keeps the year to four
// digits, so the text fits the buffer.
std::string day_of(std::int64_t seconds) {
    if (seconds < 0 || seconds > kLastSecond) {
        return "?";
    }
    using namespace std::chrono;
    year_month_day day{floor<days>(sys_seconds{std::chrono::seconds{seconds}})};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

// The cells stand in the order of board_table's columns, which are matched to them by index alone.
std::vector<std::string> cells_of(const BoardPlace& place, Language language) {
    auto number = [language](std::int64_t value) {
        return language == Language::english ? grouped_number(value) : std::to_string(value);
    };
    return {std::to_string(place.rank), place.name, number(place.score),
            std::to_string(place.home_runs), day_of(place.submitted)};
}

}  // namespace

std::size_t terminal_width(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        unsigned code = byte;
        // A sequence cut off at the end of the text keeps its lead byte as the code, so no byte
        // past the end is read and it counts one column.
        if (length > 1 && i + length <= text.size()) {
            // The mask leaves the lead byte's payload bits. For E3 81 82 the code goes 3, 0xC1,
            // 0x3042, a kana in a wide range, so two columns.
            code = byte & (0xFFu >> (length + 1));
            for (std::size_t k = 1; k < length; ++k) {
                code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
            }
        }
        bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                    (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                    (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                    (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
        width += wide ? 2 : 1;
        i += length;
    }
    return width;
}

std::string board_table(const BoardListing& listing, Language language) {
    // The caller must have made sure that the listing has a top; it is read here without a check.
    const BoardTop& top = *listing.top;
    std::string out =
        platform_text(language, PlatformText::board_top_heading,
                      {top.board, std::to_string(top.levels[0]), std::to_string(top.levels[1]),
                       std::to_string(top.levels[2])}) +
        "\n";
    if (top.places.empty() && !listing.own) {
        return out + platform_text(language, PlatformText::board_top_empty) + "\n";
    }
    std::vector<Column> columns = {
        {platform_text(language, PlatformText::board_top_rank), true},
        {platform_text(language, PlatformText::board_top_name), false},
        {platform_text(language, PlatformText::board_top_score), true},
        {platform_text(language, PlatformText::board_top_home_runs), true},
        {platform_text(language, PlatformText::board_top_day), false},
    };
    std::vector<const BoardPlace*> rows;
    for (const BoardPlace& place : top.places) {
        rows.push_back(&place);
    }
    // The player's own row is measured with the rest, though it is printed apart, so that it keeps
    // to the same columns.
    if (listing.own) {
        rows.push_back(&*listing.own);
    }
    for (Column& column : columns) {
        column.width = terminal_width(column.heading);
    }
    for (const BoardPlace* row : rows) {
        std::vector<std::string> cells = cells_of(*row, language);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            columns[i].width = std::max(columns[i].width, terminal_width(cells[i]));
        }
    }
    // Appended piece by piece: GCC 12 at -O3 misreads the sums of strings here as overlaps.
    auto line = [&](const std::vector<std::string>& cells, bool own) {
        std::string text;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) {
                text += kGap;
            }
            text += padded(cells[i], columns[i]);
        }
        if (own) {
            text += kGap;
            text += platform_text(language, PlatformText::board_top_you);
        }
        // The last column is left-aligned, so on rows without the marker its padding would trail
        // at the line's end.
        while (text.ends_with(' ')) {
            text.pop_back();
        }
        return text + "\n";
    };
    std::vector<std::string> headings;
    for (const Column& column : columns) {
        headings.push_back(column.heading);
    }
    out += '\n';
    out += line(headings, false);
    for (const BoardPlace& place : top.places) {
        out += line(cells_of(place, language), listing.player && place.player == *listing.player);
    }
    if (listing.own) {
        out += padded(std::string(kSkipped), columns[0]) + "\n";
        out += line(cells_of(*listing.own, language), true);
    }
    return out;
}
