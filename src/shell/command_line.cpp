/*
 * Turns the program's arguments into one CommandLine, or into a refusal with the words needed to
 * explain it. parse_command_line goes through the words from left to right, looks each up in
 * kOptions, fetches its value as the row's Takes demands and stores the result. The first fault
 * ends the parse through refuse. When all words are read and the action is still play,
 * checked_together tests which options may stand side by side. refusal_text later turns a refusal
 * into a sentence in the language it is given.
 */
#include "shell/command_line.h"

#include <array>
#include <charconv>
#include <string_view>

#include "platform/board_address.h"

namespace {

// The command line is UTF-8 on every platform (SDL hands Windows' wide one over so). A path made
// from a plain string would be read in Windows' ANSI code page, which mangles a folder such as
// C:\Users\田中.
std::filesystem::path utf8_path(std::string_view text) {
    // Copying into char8_t keeps the bytes and changes only their type, and that type is what
    // makes the path constructor read them as UTF-8.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

enum class Option {
    full_screen,
    windowed,
    scale,
    data,
    save_dir,
    language,
    volume,
    replay,
    board_derby,
    daily,
    board,
    name,
    submit,
    top,
    show_key,
    enter_key,
    help,
    version
};

// A value that may be left out is taken from the next word only when that is no option.
enum class Takes { nothing, value, maybe_value };

struct OptionName {
    std::string_view name;
    Option option;
    Takes takes;
};

// A new option needs a row here, an Option value and a case in parse_command_line. The Takes
// column alone decides whether the following word is consumed.
constexpr OptionName kOptions[] = {
    {"--fullscreen", Option::full_screen, Takes::nothing},
    {"--windowed", Option::windowed, Takes::nothing},
    {"--scale", Option::scale, Takes::value},
    {"--data", Option::data, Takes::value},
    {"--save-dir", Option::save_dir, Takes::value},
    {"--lang", Option::language, Takes::value},
    {"--volume", Option::volume, Takes::value},
    {"--replay", Option::replay, Takes::value},
    {"--board-derby", Option::board_derby, Takes::value},
    {"--daily", Option::daily, Takes::maybe_value},
    {"--board", Option::board, Takes::value},
    {"--name", Option::name, Takes::value},
    {"--submit", Option::submit, Takes::value},
    {"--top", Option::top, Takes::value},
    {"--show-key", Option::show_key, Takes::nothing},
    {"--enter-key", Option::enter_key, Takes::nothing},
    {"--help", Option::help, Takes::nothing},
    {"--version", Option::version, Takes::nothing},
};

// Names must match in full, with no abbreviations and with case counted. The pointer goes into the
// constant table, so it stays valid after the call.
const OptionName* find_option(std::string_view name) {
    for (const OptionName& option : kOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

std::optional<int> read_scale(std::string_view text) {
    int value = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end test is what refuses "3x".
    // It takes no leading space or plus sign, and a number too large for int comes back as an
    // error status.
    if (status != std::errc{} || end != text.data() + text.size() || value < 1 ||
        value > kLargestStartScale) {
        return std::nullopt;
    }
    return value;
}

// The opponent of --board-derby, counted from 1 as the boards count them.
std::optional<std::int32_t> read_opponent(std::string_view text) {
    std::int32_t value = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc{} || end != text.data() + text.size() || value < 1 ||
        value > kOpponents) {
        return std::nullopt;
    }
    // From here on the opponent is an index from 0: "8" on the command line becomes 7.
    return value - 1;
}

// The board of --top: an opponent's number, "opponent/8", "daily" (today's in UTC) or
// "daily/2027-01-03".
std::optional<BoardAsked> read_top_board(std::string_view text) {
    constexpr std::string_view kToday = "daily";
    if (text == kToday) {
        // An empty date stands for today's board; the date is not worked out here.
        return BoardAsked{BoardKind::daily, 0, std::nullopt};
    }
    // A bare number is tried before the named forms, so "8" is read as an opponent and
    // "opponent/8" goes on to board_choice_named.
    if (std::optional<std::int32_t> opponent = read_opponent(text)) {
        return BoardAsked{BoardKind::opponent, *opponent, std::nullopt};
    }
    std::optional<BoardChoice> named = board_choice_named(text);
    if (!named) {
        return std::nullopt;
    }
    // Only a daily board carries a date; for an opponent's board the field is left empty.
    return BoardAsked{named->kind, named->opponent,
                      named->kind == BoardKind::daily ? std::optional(named->date) : std::nullopt};
}

using RefusalRow = Translated<Refusal>;

// refusal_text picks a row by the number of its Refusal, so the rows must stand in the order of
// the enum, which the assertion below holds at compile time. The %s marks are filled from
// refused_words in order, so both languages must use the words in the same order.
constexpr std::array kRefusals = {
    RefusalRow{Refusal::unknown_option, "'%s' というオプションはありません", "unknown option '%s'"},
    RefusalRow{Refusal::unexpected_argument, "余分な引数 '%s' があります",
               "unexpected argument '%s'"},
    RefusalRow{Refusal::needs_value, "%s には値が要ります", "%s needs a value"},
    RefusalRow{Refusal::takes_no_value, "%s は値を取りません", "%s takes no value"},
    RefusalRow{Refusal::bad_scale,
               "--scale には 1 から %s までの整数を指定してください ('%s' は使えません)",
               "--scale needs a whole number from 1 to %s, not '%s'"},
    RefusalRow{Refusal::bad_language, "--lang には en か ja を指定してください ('%s' は使えません)",
               "--lang needs en or ja, not '%s'"},
    RefusalRow{Refusal::bad_volume,
               "--volume には 0 から %s までの整数を指定してください ('%s' は使えません)",
               "--volume needs a whole number from 0 to %s, not '%s'"},
    RefusalRow{Refusal::bad_board_opponent,
               "--board-derby には相手の番号を 1 から %s で指定してください ('%s' は使えません)",
               "--board-derby needs an opponent from 1 to %s, not '%s'"},
    RefusalRow{Refusal::bad_date,
               "--daily には %s から %s 年までの日付を YYYY-MM-DD で指定してください ('%s' "
               "は使えません)",
               "--daily needs a date YYYY-MM-DD from the years %s to %s, not '%s'"},
    RefusalRow{Refusal::cannot_combine, "%s と %s は一緒に使えません",
               "%s and %s cannot be used together"},
    RefusalRow{Refusal::bad_board_address,
               "--board には http:// か https:// で始まるボードのアドレスを指定してください ('%s' "
               "は使えません)",
               "--board needs the board's address, beginning http:// or https://, not '%s'"},
    RefusalRow{Refusal::bad_top,
               "--top には相手の番号 1 から %s か、daily か daily/YYYY-MM-DD を指定してください "
               "('%s' は使えません)",
               "--top needs an opponent from 1 to %s, daily or daily/YYYY-MM-DD, not '%s'"},
    RefusalRow{Refusal::needs_board, "%s にはボードのアドレス (--board URL) が要ります",
               "%s needs the board's address (--board URL)"},
    RefusalRow{Refusal::board_needs_what,
               "--board には --daily、--board-derby、--submit、--top、--show-key か --enter-key "
               "のどれかが要ります",
               "--board needs --daily, --board-derby, --submit, --top, --show-key or "
               "--enter-key"},
};
static_assert(rows_in_id_order(kRefusals), "each refusal's row is its id");

// The usage that follows the refusal is in the language asked for before the fault, if any.
CommandLine refuse(const CommandLine& so_far, Refusal refusal, std::vector<std::string> words) {
    // Starting from a fresh CommandLine drops every option read so far except the language, so a
    // refused line cannot carry half of a request along. A --lang that comes after the fault has
    // not been read and has no effect.
    CommandLine refused;
    refused.language = so_far.language;
    refused.action = CommandAction::refuse;
    refused.refusal = refusal;
    refused.refused_words = std::move(words);
    return refused;
}

// One thing at a time: a board derby played, a replay watched, or one of the board's commands;
// and the board's commands and the name only with a board to ask.
CommandLine checked_together(const CommandLine& line) {
    // `doing` collects everything the line asks the program to do, `asking` only the board's
    // commands, which need an address. They are kept apart until the address test can use `asking`
    // by itself.
    std::vector<std::string> doing;
    if (line.board) {
        // Both options write the same field, so the one given last is the one named here.
        doing.push_back(line.board->kind == BoardKind::daily ? "--daily" : "--board-derby");
    }
    if (line.replay_file) {
        doing.push_back("--replay");
    }
    std::vector<std::string> asking;
    if (line.submit_file) {
        asking.push_back("--submit");
    }
    if (line.top) {
        asking.push_back("--top");
    }
    if (line.show_key) {
        asking.push_back("--show-key");
    }
    if (line.enter_key) {
        asking.push_back("--enter-key");
    }
    doing.insert(doing.end(), asking.begin(), asking.end());
    // Only the first two are reported, in the order of the tests above and not in that of the
    // command line: "--top 8 --daily" gives "--daily and --top cannot be used together".
    if (doing.size() > 1) {
        return refuse(line, Refusal::cannot_combine, {doing[0], doing[1]});
    }
    // Without an address a board derby may still be played; only the board's commands and --name
    // are refused.
    if (!line.board_address) {
        if (!asking.empty()) {
            return refuse(line, Refusal::needs_board, {asking[0]});
        }
        if (line.player_name) {
            return refuse(line, Refusal::needs_board, {"--name"});
        }
    } else if (doing.empty() || line.replay_file) {
        // With an address there must be something to use it for, and a replay does not count. At
        // most one thing is in `doing` by now, so a replay here is the only thing asked for.
        return doing.empty() ? refuse(line, Refusal::board_needs_what, {})
                             : refuse(line, Refusal::cannot_combine, {"--board", "--replay"});
    }
    return line;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view word = args[i];
        // Both "--scale 3" and "--scale=3", as players type either.
        std::optional<std::string_view> attached;
        // Only words that begin with "--" are split, and at the first equals sign: "--name=a=b"
        // gives the name "--name" and the value "a=b". `word` is cut down to the name, so the
        // refusals below quote the option without its value.
        if (std::size_t equals = word.find('='); word.starts_with("--") && equals != word.npos) {
            attached = word.substr(equals + 1);
            word = word.substr(0, equals);
        }
        const OptionName* option = find_option(word);
        if (option == nullptr) {
            // A leading dash tells a mistyped option from a stray word: "-x" is an unknown option,
            // "x" an unexpected argument.
            return word.starts_with("-")
                       ? refuse(line, Refusal::unknown_option, {std::string(word)})
                       : refuse(line, Refusal::unexpected_argument, {args[i]});
        }
        std::string_view value;
        if (option->takes == Takes::value) {
            if (attached) {
                value = *attached;
            } else if (i + 1 < args.size()) {
                // The next word is taken whatever it looks like, so "--name -x" sets the name to
                // "-x". Advancing i here keeps the loop from reading the value again as an option.
                value = args[++i];
            } else {
                return refuse(line, Refusal::needs_value, {std::string(word)});
            }
            // Catches both "--scale=" and an empty word after the option, so the cases below for
            // options that require a value can rely on having some text.
            if (value.empty()) {
                return refuse(line, Refusal::needs_value, {std::string(word)});
            }
        } else if (option->takes == Takes::maybe_value) {
            if (attached) {
                // An attached value is taken even if it starts with a dash; a separate word is
                // not. In "--daily --lang en" the date is left out and --lang is read as the next
                // option.
                value = *attached;
            } else if (i + 1 < args.size() && !args[i + 1].starts_with("-")) {
                value = args[++i];
            }
        } else if (attached) {
            return refuse(line, Refusal::takes_no_value, {std::string(word)});
        }
        switch (option->option) {
            case Option::full_screen:
            case Option::windowed:
                // Both options set one field, so the later of the two wins.
                line.full_screen = option->option == Option::full_screen;
                break;
            case Option::scale:
                // The result is stored before it is tested. That does no harm on failure, because
                // refuse copies nothing but the language.
                line.scale = read_scale(value);
                if (!line.scale) {
                    return refuse(line, Refusal::bad_scale,
                                  {std::to_string(kLargestStartScale), std::string(value)});
                }
                break;
            case Option::data:
                line.data_dir = utf8_path(value);
                break;
            case Option::save_dir:
                line.save_dir = utf8_path(value);
                break;
            case Option::language:
                line.language = language_named(value);
                if (!line.language) {
                    return refuse(line, Refusal::bad_language, {std::string(value)});
                }
                break;
            case Option::volume:
                line.volume = volume_percent_named(value);
                if (!line.volume) {
                    return refuse(line, Refusal::bad_volume,
                                  {std::to_string(kLoudest), std::string(value)});
                }
                break;
            case Option::replay:
                line.replay_file = utf8_path(value);
                break;
            case Option::board_derby: {
                std::optional<std::int32_t> opponent = read_opponent(value);
                if (!opponent) {
                    return refuse(line, Refusal::bad_board_opponent,
                                  {std::to_string(kOpponents), std::string(value)});
                }
                line.board = BoardAsked{BoardKind::opponent, *opponent, std::nullopt};
                break;
            }
            case Option::daily: {
                std::optional<CivilDate> date = parse_date(value);
                // A missing date is fine only when none was offered: plain "--daily" passes with
                // the date unset. Testing `attached` as well as the text lets "--daily=" be told
                // from plain "--daily", though the value is empty in both.
                if (!date && (attached || !value.empty())) {
                    return refuse(line, Refusal::bad_date,
                                  {std::to_string(kFirstBoardYear), std::to_string(kLastBoardYear),
                                   std::string(value)});
                }
                line.board = BoardAsked{BoardKind::daily, 0, date};
                break;
            }
            case Option::board:
                line.board_address = board_address(value);
                if (!line.board_address) {
                    return refuse(line, Refusal::bad_board_address, {std::string(value)});
                }
                break;
            case Option::name:
                line.player_name = std::string(value);
                break;
            case Option::submit:
                line.submit_file = utf8_path(value);
                break;
            case Option::top:
                line.top = read_top_board(value);
                if (!line.top) {
                    return refuse(line, Refusal::bad_top,
                                  {std::to_string(kOpponents), std::string(value)});
                }
                break;
            case Option::show_key:
                line.show_key = true;
                break;
            case Option::enter_key:
                line.enter_key = true;
                break;
            case Option::help:
                line.action = CommandAction::help;
                break;
            case Option::version:
                // Help wins over version in either order: it overwrites version when it comes
                // later and is kept when it came first.
                if (line.action != CommandAction::help) {
                    line.action = CommandAction::version;
                }
                break;
        }
    }
    // Help and version skip the test of combinations, so "--help --daily --replay x" still shows
    // the help. Each word has been read by then, so an unknown option after --help is refused all
    // the same.
    return line.action == CommandAction::play ? checked_together(line) : line;
}

std::string refusal_text(const CommandLine& line, Language language) {
    // Refusals carry from none to three words. A missing one becomes an empty view, so three can
    // be passed every time without reading past the end.
    auto word = [&](std::size_t i) {
        return i < line.refused_words.size() ? std::string_view(line.refused_words[i])
                                             : std::string_view();
    };
    return fill_in(in_language(kRefusals[static_cast<std::size_t>(line.refusal)], language),
                   {word(0), word(1), word(2)});
}
