/*
 * Turns dates, board names and a player's choice into the terms a board is played on, and terms
 * back into names. A name is parsed into a BoardChoice without needing the levels, and board_terms
 * then adds them from the table. A daily board draws its opponent and then its seed from one
 * generator seeded by the date, so the order of those draws is part of the result. Parsing is
 * strict, so that a board answers to one spelling only.
 */
#include "board/board_terms.h"

#include <charconv>

#include "format_text.h"
#include "game_random.h"

namespace {

constexpr std::string_view kOpponentPrefix = "opponent/";
constexpr std::string_view kDailyPrefix = "daily/";
constexpr std::int32_t kSecondsPerDay = 86400;

bool leap_year(std::int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int32_t days_in_month(std::int32_t year, std::int32_t month) {
    constexpr std::array<std::int32_t, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the array directly; parse_date tests it before
    // calling.
    return month == 2 && leap_year(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Exactly `digits` decimal digits, nothing before or after.
std::optional<std::int32_t> digits_value(std::string_view text, std::size_t digits) {
    if (text.size() != digits) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Cannot overflow for the two and four digits parse_date asks for: the largest value is
        // 9999.
        value = value * 10 + (c - '0');
    }
    return value;
}

// The daily derby's draws are seeded by the date written as a number, 20270103: plain to check
// by hand against any other implementation of the game's generator.
std::uint32_t date_seed(const CivilDate& date) {
    return static_cast<std::uint32_t>(date.year * 10000 + date.month * 100 + date.day);
}

}  // namespace

std::optional<CivilDate> parse_date(std::string_view text) {
    // The length is tested first, so the two indexed characters and the substrings below are sure
    // to exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    std::optional<std::int32_t> year = digits_value(text.substr(0, 4), 4);
    std::optional<std::int32_t> month = digits_value(text.substr(5, 2), 2);
    std::optional<std::int32_t> day = digits_value(text.substr(8, 2), 2);
    // The order matters: the missing values are ruled out before they are read, and the month's
    // range before days_in_month uses it. "2027-02-29" fails on the last test, 2027 having 28 days
    // in February.
    if (!year || !month || !day || *year < kFirstBoardYear || *year > kLastBoardYear ||
        *month < 1 || *month > 12 || *day < 1 || *day > days_in_month(*year, *month)) {
        return std::nullopt;
    }
    return CivilDate{*year, *month, *day};
}

std::string date_text(const CivilDate& date) {
    return format_text("%04d-%02d-%02d", date.year, date.month, date.day);
}

// Days since 1970-01-01 to the civil date, for the proleptic Gregorian calendar: eras of 400
// years, each the same 146097 days.
CivilDate utc_date(std::time_t now) {
    long long days = static_cast<long long>(now) / kSecondsPerDay;
    // Division truncates towards zero, so times before 1970 need rounding down: -1 second gives
    // day 0 with a negative remainder, corrected to day -1, 1969-12-31.
    if (static_cast<long long>(now) % kSecondsPerDay < 0) {
        days -= 1;
    }
    // Moves day 0 to March 1 of year 0. With years starting in March the leap day comes last and
    // does not shift the months before it.
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    long long day_of_era = days - era * 146097;
    // The corrections take out the leap days before dividing by 365; the last one keeps day
    // 146096, the end of an era, in year 399 instead of 400.
    long long year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    long long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Months count from March as 0, and five of them in a row from March or August take 153 days.
    // For 2027-01-03, day_of_era is 9804, year_of_era 26 and day_of_year 308, so month_index is
    // 10: January, day 308 - 306 + 1 = 3. January and February belong to the next civil year,
    // hence 2000 + 26 + 1.
    long long month_index = (5 * day_of_year + 2) / 153;
    CivilDate date;
    date.day = static_cast<std::int32_t>(day_of_year - (153 * month_index + 2) / 5 + 1);
    date.month = static_cast<std::int32_t>(month_index < 10 ? month_index + 3 : month_index - 9);
    date.year = static_cast<std::int32_t>(year_of_era + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

std::string board_name(const BoardTerms& board) {
    if (board.kind == BoardKind::daily) {
        return std::string(kDailyPrefix) + date_text(board.date);
    }
    return std::string(kOpponentPrefix) + std::to_string(board.opponent + 1);
}

BoardTerms opponent_board(const BoardLevelTable& levels, std::int32_t opponent) {
    // Kind, date and seed keep their defaults, so two boards of one opponent with the same levels
    // compare equal.
    BoardTerms board;
    board.opponent = opponent;
    board.levels = levels[static_cast<std::size_t>(opponent)];
    return board;
}

BoardTerms daily_board(const BoardLevelTable& levels, const CivilDate& date) {
    GameRandom random;
    seed_random(random, date_seed(date));
    // This draw must stay ahead of the seed's: swapping them would give every day another opponent
    // and seed.
    BoardTerms board = opponent_board(levels, reduce_random(random.engine, kOpponents - 1));
    board.kind = BoardKind::daily;
    board.date = date;
    board.seed = static_cast<std::uint32_t>(random.engine());
    return board;
}

BoardTerms board_terms(const BoardLevelTable& levels, const BoardChoice& choice) {
    return choice.kind == BoardKind::daily ? daily_board(levels, choice.date)
                                           : opponent_board(levels, choice.opponent);
}

std::optional<BoardChoice> board_choice_named(std::string_view name) {
    if (name.starts_with(kDailyPrefix)) {
        std::optional<CivilDate> date = parse_date(name.substr(kDailyPrefix.size()));
        // The 0 only fills the opponent's place; daily_board draws the real one from the date.
        return date ? std::optional(BoardChoice{BoardKind::daily, 0, *date}) : std::nullopt;
    }
    if (!name.starts_with(kOpponentPrefix)) {
        return std::nullopt;
    }
    std::string_view number = name.substr(kOpponentPrefix.size());
    std::int32_t value = 0;
    // An empty number fails with an error status, which the test below checks before
    // number.front() could touch an empty view. "opponent/12" gives index 11, while "opponent/13"
    // is out of range.
    auto [end, status] = std::from_chars(number.data(), number.data() + number.size(), value);
    // "opponent/8" only: no sign, no leading zero, nothing after.
    if (status != std::errc{} || end != number.data() + number.size() || number.front() == '0' ||
        value < 1 || value > kOpponents) {
        return std::nullopt;
    }
    return BoardChoice{BoardKind::opponent, value - 1, CivilDate{}};
}

std::optional<BoardTerms> board_named(const BoardLevelTable& levels, std::string_view name) {
    std::optional<BoardChoice> choice = board_choice_named(name);
    return choice ? std::optional(board_terms(levels, *choice)) : std::nullopt;
}
