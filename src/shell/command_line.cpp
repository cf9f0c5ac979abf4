#include "shell/command_line.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

// The command line is UTF-8 on every platform (SDL hands Windows' wide one over so). A path made
// from a plain string would be read in Windows' ANSI code page, which mangles a folder such as
// C:\Users\田中.
std::filesystem::path utf8_path(std::string_view text) {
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
    {"--help", Option::help, Takes::nothing},
    {"--version", Option::version, Takes::nothing},
};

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
    return value - 1;
}

using RefusalRow = Translated<Refusal>;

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
};
static_assert(rows_in_id_order(kRefusals), "each refusal's row is its id");

// The usage that follows the refusal is in the language asked for before the fault, if any.
CommandLine refuse(const CommandLine& so_far, Refusal refusal, std::vector<std::string> words) {
    CommandLine refused;
    refused.language = so_far.language;
    refused.action = CommandAction::refuse;
    refused.refusal = refusal;
    refused.refused_words = std::move(words);
    return refused;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view word = args[i];
        // Both "--scale 3" and "--scale=3", as players type either.
        std::optional<std::string_view> attached;
        if (std::size_t equals = word.find('='); word.starts_with("--") && equals != word.npos) {
            attached = word.substr(equals + 1);
            word = word.substr(0, equals);
        }
        const OptionName* option = find_option(word);
        if (option == nullptr) {
            return word.starts_with("-")
                       ? refuse(line, Refusal::unknown_option, {std::string(word)})
                       : refuse(line, Refusal::unexpected_argument, {args[i]});
        }
        std::string_view value;
        if (option->takes == Takes::value) {
            if (attached) {
                value = *attached;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return refuse(line, Refusal::needs_value, {std::string(word)});
            }
            if (value.empty()) {
                return refuse(line, Refusal::needs_value, {std::string(word)});
            }
        } else if (option->takes == Takes::maybe_value) {
            if (attached) {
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
                line.full_screen = option->option == Option::full_screen;
                break;
            case Option::scale:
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
                if (!date && (attached || !value.empty())) {
                    return refuse(line, Refusal::bad_date,
                                  {std::to_string(kFirstBoardYear), std::to_string(kLastBoardYear),
                                   std::string(value)});
                }
                line.board = BoardAsked{BoardKind::daily, 0, date};
                break;
            }
            case Option::help:
                line.action = CommandAction::help;
                break;
            case Option::version:
                if (line.action != CommandAction::help) {
                    line.action = CommandAction::version;
                }
                break;
        }
    }
    // One game at a time: a board's, or a replay watched.
    if (line.board && line.replay_file && line.action == CommandAction::play) {
        return refuse(
            line, Refusal::cannot_combine,
            {line.board->kind == BoardKind::daily ? "--daily" : "--board-derby", "--replay"});
    }
    return line;
}

std::string usage_text(Language language) {
    std::string largest = std::to_string(kLargestStartScale);
    if (language == Language::english) {
        return "Usage: bangarotta [OPTION]...\n"
               "Bangarotta: a home-run derby against twelve pitchers, batted with the mouse.\n"
               "\n"
               "  --fullscreen      start full screen (Alt+Enter or F11 switches while playing)\n"
               "  --windowed        start in a window (the default)\n"
               "  --scale N         start with a window N times 640 x 480, N from 1 to " +
               largest +
               "\n"
               "                    (the default: twice, where the desktop has room)\n"
               "  --data DIR        read the tables, pictures and sounds from DIR\n"
               "  --save-dir DIR    keep save.dat, keyconfig.dat and settings.txt in DIR\n"
               "  --lang en|ja      show the game in English (en) or Japanese (ja)\n"
               "                    (the default: Japanese where the system's language is\n"
               "                    Japanese or none is set, English for any other; LANGUAGE\n"
               "                    first, then LC_ALL, LC_MESSAGES, LANG; on Windows the\n"
               "                    display language)\n"
               "  --volume N        start with the sound at N, from 0 (silent) to 100\n"
               "                    (the default: the volume kept from the last time)\n"
               "  --replay FILE     watch a kept replay (Space pauses, Left and Right change\n"
               "                    the speed, Escape stops); progress is left as it is\n"
               "  --board-derby N   play the board derby of opponent N, 1 to 12: on the board's\n"
               "                    levels, the same for everyone, with no points or best\n"
               "                    scores; progress is left as it is\n"
               "  --daily [DATE]    play the daily derby of DATE (YYYY-MM-DD; today in UTC by\n"
               "                    default): that day's opponent and pitches, the same for\n"
               "                    everyone; progress is left as it is\n"
               "  --help            show this help and quit\n"
               "  --version         show the version and quit\n"
               "\n"
               "Playing: the mouse aims the bat; the left button swings and chooses; the right\n"
               "button goes back, skips the rest once the quota is met, or gives up when it can\n"
               "no longer be. Escape quits. Sound: - and + (or the keypad's) turn it down and\n"
               "up, M mutes and unmutes; the volume is kept in settings.txt beside save.dat.\n"
               "\n"
               "Installed, progress is kept in $XDG_DATA_HOME/bangarotta/save/\n"
               "(~/.local/share/bangarotta/save/; on Windows %APPDATA%\\bangarotta\\save\\); run\n"
               "from a folder holding its data beside it, in that folder's save/. The replays of\n"
               "the last derbies are kept beside it, in replays/ (save/replays/ in that folder).\n";
    }
    return "使い方: bangarotta [オプション]...\n"
           "バンガロッタ: 12 人の投手を相手に、マウスで打つホームラン競争。\n"
           "\n"
           "  --fullscreen      全画面で始める (遊びながら Alt+Enter か F11 で切り替え)\n"
           "  --windowed        ウィンドウで始める (既定)\n"
           "  --scale N         640 x 480 の N 倍のウィンドウで始める。N は 1 から " +
           largest +
           "\n"
           "                    (既定: デスクトップに余裕があれば 2 倍)\n"
           "  --data DIR        表・画像・音を DIR から読む\n"
           "  --save-dir DIR    save.dat、keyconfig.dat と settings.txt を DIR に置く\n"
           "  --lang en|ja      英語 (en) か日本語 (ja) で表示する\n"
           "                    (既定: システムの言語が日本語か、言語の設定がなければ日本語、\n"
           "                    ほかの言語なら英語。LANGUAGE、LC_ALL、LC_MESSAGES、LANG の\n"
           "                    順に見る。Windows では表示言語)\n"
           "  --volume N        音量 N で始める。N は 0 (無音) から 100\n"
           "                    (既定: 前回の音量)\n"
           "  --replay FILE     残したリプレイを見る (スペースで一時停止、← と → で速さを\n"
           "                    変え、Esc で終わる)。進行状況はそのまま\n"
           "  --board-derby N   N 番目 (1 から 12) の相手のボードの試合を、誰でも同じ\n"
           "                    ボードのレベルで遊ぶ。ポイントもハイスコアもなし。\n"
           "                    進行状況はそのまま\n"
           "  --daily [DATE]    DATE (YYYY-MM-DD、既定は UTC の今日) のデイリーを遊ぶ。\n"
           "                    その日は誰でも同じ相手、同じ投球。進行状況はそのまま\n"
           "  --help            このヘルプを表示して終わる\n"
           "  --version         バージョンを表示して終わる\n"
           "\n"
           "遊び方: マウスでバットの狙いを動かし、左ボタンで振り、メニューを選ぶ。右ボタンで\n"
           "戻り、ノルマ達成後は残りを飛ばし、達成できなくなったら諦める。Esc で終了。\n"
           "音: - と + (テンキーのものも) で音量を下げ・上げ、M で消音とその解除。音量は\n"
           "save.dat の横の settings.txt に残す。\n"
           "\n"
           "インストールした場合、進行状況は $XDG_DATA_HOME/bangarotta/save/\n"
           "(~/.local/share/bangarotta/save/、Windows では %APPDATA%\\bangarotta\\save\\) に\n"
           "保存します。データを横に置いたフォルダから実行した場合は、そのフォルダの save/ に\n"
           "保存します。最近の試合のリプレイはその横の replays/ に (データを横に置いた\n"
           "フォルダでは save/replays/ に) 残します。\n";
}

std::string refusal_text(const CommandLine& line, Language language) {
    auto word = [&](std::size_t i) {
        return i < line.refused_words.size() ? std::string_view(line.refused_words[i])
                                             : std::string_view();
    };
    return fill_in(in_language(kRefusals[static_cast<std::size_t>(line.refusal)], language),
                   {word(0), word(1), word(2)});
}
