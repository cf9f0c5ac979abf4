/*
 * Feeds argument lists, without the program's name, to parse_command_line and checks the
 * CommandLine that comes back. A good list gives an action and optional fields that stay empty for
 * options not given; a bad one gives the refuse action, and refusal_text then words the reason in
 * the language it is passed. Tables hold the cases, so a new option usually means new rows here
 * and a new entry in the usage test at the end. The expected messages are compared whole, so
 * rewording one means changing its row.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace {

// One argument list and the fields it must produce. An empty optional is itself an expectation:
// the parser must leave that field unset, not fill in a default.
struct Accepted {
    const char* what;
    std::vector<std::string> args;
    CommandAction action;
    // Three states: true for full screen, false for windowed, empty when neither was asked for.
    std::optional<bool> full_screen;
    std::optional<int> scale;
    std::optional<std::string> data;
    std::optional<std::string> save;
    // Has a default so that rows without --lang can leave it out; it must stay the last member for
    // that to work.
    std::optional<Language> language = {};
};

TEST(CommandLine, AcceptsEachOptionAsPlayersTypeIt) {
    // An option that needs a value takes the next argument whatever it looks like, so --data
    // followed by --help names a folder and shows no help. When both --version and --help are
    // given, help wins even though it comes second; for the window mode and the language, the
    // later one wins.
    const Accepted cases[] = {
        {"nothing: as always", {}, CommandAction::play, {}, {}, {}, {}},
        {"full screen", {"--fullscreen"}, CommandAction::play, true, {}, {}, {}},
        {"windowed", {"--windowed"}, CommandAction::play, false, {}, {}, {}},
        {"the last of the two wins",
         {"--fullscreen", "--windowed"},
         CommandAction::play,
         false,
         {},
         {},
         {}},
        {"scale apart", {"--scale", "3"}, CommandAction::play, {}, 3, {}, {}},
        {"scale joined", {"--scale=1"}, CommandAction::play, {}, 1, {}, {}},
        {"largest scale", {"--scale", "8"}, CommandAction::play, {}, 8, {}, {}},
        {"data", {"--data", "../my data"}, CommandAction::play, {}, {}, "../my data", {}},
        {"save folder joined", {"--save-dir=/tmp/s"}, CommandAction::play, {}, {}, {}, "/tmp/s"},
        {"a folder named like an option",
         {"--data", "--help"},
         CommandAction::play,
         {},
         {},
         "--help",
         {}},
        {"all at once",
         {"--save-dir", "s", "--fullscreen", "--scale", "2", "--data", "d"},
         CommandAction::play,
         true,
         2,
         "d",
         "s"},
        {"help", {"--help"}, CommandAction::help, {}, {}, {}, {}},
        {"version", {"--version"}, CommandAction::version, {}, {}, {}, {}},
        {"help before version", {"--version", "--help"}, CommandAction::help, {}, {}, {}, {}},
        {"english", {"--lang", "en"}, CommandAction::play, {}, {}, {}, {}, Language::english},
        {"japanese joined", {"--lang=ja"}, CommandAction::play, {}, {}, {}, {}, Language::japanese},
        {"the last language wins",
         {"--lang", "ja", "--lang", "en"},
         CommandAction::play,
         {},
         {},
         {},
         {},
         Language::english},
        {"english help",
         {"--lang", "en", "--help"},
         CommandAction::help,
         {},
         {},
         {},
         {},
         Language::english},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.what);
        CommandLine line = parse_command_line(c.args);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.full_screen, c.full_screen);
        EXPECT_EQ(line.scale, c.scale);
        // The row holds plain text and the parser a path, so the text is converted first; an empty
        // optional stays empty, which is not the same as an empty path.
        EXPECT_EQ(line.data_dir,
                  c.data ? std::optional<std::filesystem::path>(*c.data) : std::nullopt);
        EXPECT_EQ(line.save_dir,
                  c.save ? std::optional<std::filesystem::path>(*c.save) : std::nullopt);
        EXPECT_EQ(line.language, c.language);
    }
}

// An argument list and the whole message it must bring, shared by the English and the Japanese
// tables.
struct Refused {
    std::vector<std::string> args;
    const char* error;
};

// Besides bad values, this covers options that clash or lack a partner. A clash is worded in a
// fixed order, not the typed one: --replay before --board-derby still reads "--board-derby and
// --replay". An unknown option is refused even after --help, though --help does excuse a clash, as
// a later test shows.
TEST(CommandLine, RefusesWhatItCannotDoInOneLine) {
    // An empty value counts as missing for --scale= and for --save-dir with an empty argument.
    // --daily is different because its value is optional: --daily= gives a value, the empty one,
    // and so fails as a date. The eleven-digit scale is too big for a 32-bit int and must get the
    // ordinary range message, with the digits quoted as typed.
    const Refused cases[] = {
        {{"--fulscreen"}, "unknown option '--fulscreen'"},
        {{"-h"}, "unknown option '-h'"},
        {{"--scale"}, "--scale needs a value"},
        {{"--scale="}, "--scale needs a value"},
        {{"--scale", "0"}, "--scale needs a whole number from 1 to 8, not '0'"},
        {{"--scale", "9"}, "--scale needs a whole number from 1 to 8, not '9'"},
        {{"--scale", "-2"}, "--scale needs a whole number from 1 to 8, not '-2'"},
        {{"--scale", "2x"}, "--scale needs a whole number from 1 to 8, not '2x'"},
        {{"--scale", "1.5"}, "--scale needs a whole number from 1 to 8, not '1.5'"},
        {{"--scale", "99999999999"}, "--scale needs a whole number from 1 to 8, not '99999999999'"},
        {{"--data"}, "--data needs a value"},
        {{"--save-dir", ""}, "--save-dir needs a value"},
        {{"--fullscreen=yes"}, "--fullscreen takes no value"},
        {{"game.dat"}, "unexpected argument 'game.dat'"},
        {{"--help", "--bogus"}, "unknown option '--bogus'"},
        {{"--scale", "2", "extra"}, "unexpected argument 'extra'"},
        {{"--lang"}, "--lang needs a value"},
        {{"--lang", "fr"}, "--lang needs en or ja, not 'fr'"},
        {{"--lang=EN"}, "--lang needs en or ja, not 'EN'"},
        {{"--lang", "en_US"}, "--lang needs en or ja, not 'en_US'"},
        {{"--board-derby"}, "--board-derby needs a value"},
        {{"--board-derby", "0"}, "--board-derby needs an opponent from 1 to 12, not '0'"},
        {{"--board-derby", "13"}, "--board-derby needs an opponent from 1 to 12, not '13'"},
        {{"--board-derby", "8x"}, "--board-derby needs an opponent from 1 to 12, not '8x'"},
        {{"--daily", "2027-02-30"},
         "--daily needs a date YYYY-MM-DD from the years 2000 to 9999, not '2027-02-30'"},
        {{"--daily", "today"},
         "--daily needs a date YYYY-MM-DD from the years 2000 to 9999, not 'today'"},
        {{"--daily="}, "--daily needs a date YYYY-MM-DD from the years 2000 to 9999, not ''"},
        {{"--daily", "--replay", "a.replay"}, "--daily and --replay cannot be used together"},
        {{"--replay", "a.replay", "--board-derby", "3"},
         "--board-derby and --replay cannot be used together"},
        {{"--volume"}, "--volume needs a value"},
        {{"--volume", "101"}, "--volume needs a whole number from 0 to 100, not '101'"},
        {{"--volume", "-1"}, "--volume needs a whole number from 0 to 100, not '-1'"},
        {{"--volume=50%"}, "--volume needs a whole number from 0 to 100, not '50%'"},
        {{"--board"}, "--board needs a value"},
        {{"--board", "board.example.org", "--daily"},
         "--board needs the board's address, beginning http:// or https://, not "
         "'board.example.org'"},
        {{"--board=ftp://example.org", "--daily"},
         "--board needs the board's address, beginning http:// or https://, not "
         "'ftp://example.org'"},
        {{"--board", "http://127.0.0.1:8080"},
         "--board needs --daily, --board-derby, --submit, --top, --show-key or --enter-key"},
        {{"--submit", "a.replay"}, "--submit needs the board's address (--board URL)"},
        {{"--top", "daily"}, "--top needs the board's address (--board URL)"},
        {{"--show-key"}, "--show-key needs the board's address (--board URL)"},
        {{"--daily", "--name", "Taro"}, "--name needs the board's address (--board URL)"},
        {{"--board", "http://h", "--top", "13"},
         "--top needs an opponent from 1 to 12, daily or daily/YYYY-MM-DD, not '13'"},
        {{"--board", "http://h", "--top", "daily/2027-02-30"},
         "--top needs an opponent from 1 to 12, daily or daily/YYYY-MM-DD, not 'daily/2027-02-30'"},
        {{"--board", "http://h", "--top", "opponent/0"},
         "--top needs an opponent from 1 to 12, daily or daily/YYYY-MM-DD, not 'opponent/0'"},
        {{"--board", "http://h", "--daily", "--submit", "a.replay"},
         "--daily and --submit cannot be used together"},
        {{"--board", "http://h", "--top", "3", "--show-key"},
         "--top and --show-key cannot be used together"},
        {{"--board", "http://h", "--replay", "a.replay"},
         "--board and --replay cannot be used together"},
        {{"--name"}, "--name needs a value"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.error);
        CommandLine line = parse_command_line(c.args);
        EXPECT_EQ(line.action, CommandAction::refuse);
        // The text is a std::string, so this compares characters with the row's literal, not
        // pointers.
        EXPECT_EQ(refusal_text(line, Language::english), c.error);
        EXPECT_EQ(refusal_text(line, Language::english).find('\n'), std::string::npos);
    }
}

// The refusal is said in the language the usage after it is in.
TEST(CommandLine, RefusalsAreSaidInThePlayersLanguage) {
    const Refused cases[] = {
        {{"--fulscreen"}, "'--fulscreen' というオプションはありません"},
        {{"game.dat"}, "余分な引数 'game.dat' があります"},
        {{"--data"}, "--data には値が要ります"},
        {{"--fullscreen=yes"}, "--fullscreen は値を取りません"},
        {{"--scale", "9"}, "--scale には 1 から 8 までの整数を指定してください ('9' は使えません)"},
        {{"--lang", "fr"}, "--lang には en か ja を指定してください ('fr' は使えません)"},
        {{"--volume", "loud"},
         "--volume には 0 から 100 までの整数を指定してください ('loud' は使えません)"},
    };
    for (const Refused& c : cases) {
        // The language is chosen when the text is made, not while parsing: these argument lists
        // are refused the same way whichever language is asked for afterwards.
        EXPECT_EQ(refusal_text(parse_command_line(c.args), Language::japanese), c.error);
    }
}

TEST(CommandLine, VolumeStartsTheSoundAtAWholePercent) {
    // Zero is a real setting and must not be confused with no --volume at all, which leaves the
    // field empty. The limits 0 and 100 are both allowed; -1 and 101 are refused above.
    EXPECT_EQ(parse_command_line({"--volume", "0"}).volume, 0);
    EXPECT_EQ(parse_command_line({"--volume=100"}).volume, 100);
    EXPECT_EQ(parse_command_line({"--volume", "35", "--volume", "70"}).volume, 70);
    EXPECT_EQ(parse_command_line({}).volume, std::nullopt);
}

TEST(CommandLine, ReplayNamesTheFileToWatch) {
    CommandLine line = parse_command_line({"--replay", "kept/vs01.replay", "--scale=2"});
    // Watching a replay has no action of its own. It is still play, and replay_file being set is
    // what marks it.
    EXPECT_EQ(line.action, CommandAction::play);
    EXPECT_EQ(line.replay_file, std::filesystem::path("kept/vs01.replay"));
    EXPECT_EQ(parse_command_line({"--replay"}).action, CommandAction::refuse);
}

// The board is named as the boards name it: opponents from 1; the daily derby of a day, or of
// today when no day follows.
TEST(CommandLine, ABoardDerbyIsAskedForByItsOpponentOrItsDay) {
    CommandLine opponent = parse_command_line({"--board-derby", "8", "--scale=2"});
    // Stops the test here if there is no board, since the lines below dereference the optional.
    ASSERT_TRUE(opponent.board);
    EXPECT_EQ(opponent.action, CommandAction::play);
    EXPECT_EQ(opponent.board->kind, BoardKind::opponent);
    // Opponents are typed from 1 and stored from 0, so 8 becomes 7, and the allowed 1 to 12 become
    // 0 to 11.
    EXPECT_EQ(opponent.board->opponent, 7);
    EXPECT_EQ(parse_command_line({"--board-derby=1"}).board->opponent, 0);
    EXPECT_EQ(parse_command_line({"--board-derby", "12"}).board->opponent, 11);
    // A leading zero is accepted and read as decimal, unlike in a board's name, where opponent/08
    // is refused.
    EXPECT_EQ(parse_command_line({"--board-derby", "08"}).board->opponent, 7);

    CommandLine day = parse_command_line({"--daily", "2027-01-03"});
    ASSERT_TRUE(day.board);
    EXPECT_EQ(day.board->kind, BoardKind::daily);
    EXPECT_EQ(day.board->date, (CivilDate{2027, 1, 3}));
    EXPECT_EQ(parse_command_line({"--daily=2028-02-29"}).board->date, (CivilDate{2028, 2, 29}));
    // Two ways of giving no day: nothing follows --daily, or the next argument is another option.
    // A word that is not an option is taken as the date, which is why "--daily today" is refused.
    for (const std::vector<std::string>& today :
         {std::vector<std::string>{"--daily"}, {"--daily", "--lang", "en"}}) {
        CommandLine line = parse_command_line(today);
        ASSERT_TRUE(line.board);
        EXPECT_EQ(line.board->kind, BoardKind::daily);
        // Today is left as an empty date, so the parsed result does not depend on the clock.
        EXPECT_FALSE(line.board->date);
    }
    // Shows that --daily left --lang to be read as an option and did not swallow it.
    EXPECT_EQ(parse_command_line({"--daily", "--lang", "en"}).language, Language::english);
    EXPECT_FALSE(parse_command_line({}).board);
    // Asking for help needs nothing else to agree.
    EXPECT_EQ(parse_command_line({"--daily", "--replay", "a", "--help"}).action,
              CommandAction::help);
}

// A board is named by its address; its commands and the player's name go with it.
TEST(CommandLine, TheBoardsAddressGoesWithItsDerbiesAndCommands) {
    CommandLine daily = parse_command_line(
        {"--board", "https://Board.Example.org/", "--daily", "--name", "タロウ 2"});
    EXPECT_EQ(daily.action, CommandAction::play);
    // The address is stored in one form: the host's capitals become small letters and the slash at
    // the end goes.
    EXPECT_EQ(daily.board_address, "https://board.example.org");
    // The name keeps its blank and its non-ASCII letters just as given.
    EXPECT_EQ(daily.player_name, "タロウ 2");
    ASSERT_TRUE(daily.board);
    EXPECT_EQ(daily.board->kind, BoardKind::daily);

    CommandLine submit =
        parse_command_line({"--board=http://127.0.0.1:8080", "--submit", "replays/a b.replay"});
    // Submitting is also a play action, so a caller has to look at submit_file to tell it from a
    // game; no derby is set alongside it.
    EXPECT_EQ(submit.action, CommandAction::play);
    EXPECT_EQ(submit.submit_file, std::filesystem::path("replays/a b.replay"));
    EXPECT_FALSE(submit.board);

    // What --top must be read as. The kind has to be looked at before the opponent, because a
    // daily board leaves opponent at 0, which is also the index of the first opponent.
    struct Top {
        const char* given;
        BoardKind kind;
        std::int32_t opponent;
        std::optional<CivilDate> date;
    };
    // An opponent can be given as a bare number or by its board name, and both count from 1. A
    // plain "daily" leaves the date empty, as --daily does.
    const Top tops[] = {
        {"8", BoardKind::opponent, 7, std::nullopt},
        {"opponent/12", BoardKind::opponent, 11, std::nullopt},
        {"daily", BoardKind::daily, 0, std::nullopt},
        {"daily/2027-01-03", BoardKind::daily, 0, CivilDate{2027, 1, 3}},
    };
    for (const Top& c : tops) {
        CommandLine line = parse_command_line({"--board", "http://h", "--top", c.given});
        ASSERT_TRUE(line.top) << c.given;
        EXPECT_EQ(line.top->kind, c.kind) << c.given;
        EXPECT_EQ(line.top->opponent, c.opponent) << c.given;
        EXPECT_EQ(line.top->date, c.date) << c.given;
    }
    EXPECT_TRUE(parse_command_line({"--board", "http://h", "--show-key"}).show_key);
    EXPECT_TRUE(parse_command_line({"--board", "http://h", "--enter-key"}).enter_key);
}

// Arguments are read from left to right and reading ends at the first bad one, but what was read
// before it is kept. So the refusal can be worded in the language given earlier, while a --lang
// after the bad argument has no effect.
TEST(CommandLine, ARefusalKeepsTheLanguageAskedForBeforeIt) {
    EXPECT_EQ(parse_command_line({"--lang", "en", "--scale", "0"}).language, Language::english);
    EXPECT_EQ(parse_command_line({"--lang=ja", "--bogus"}).language, Language::japanese);
    EXPECT_EQ(parse_command_line({"--bogus", "--lang", "en"}).language, std::nullopt);
}

TEST(CommandLine, UsageNamesEveryOptionInBothLanguages) {
    for (Language language : {Language::japanese, Language::english}) {
        std::string usage = usage_text(language);
        // Each entry is searched for with its placeholder, so "--scale N" fails if the usage shows
        // --scale alone. The list is kept by hand: an option missing from it is not checked.
        for (const char* option :
             {"--fullscreen", "--windowed", "--scale N", "--data DIR", "--save-dir DIR",
              "--lang en|ja", "--volume N", "--replay FILE", "--board-derby N", "--daily [DATE]",
              "--board URL", "--name NAME", "--submit FILE", "--top N|daily", "--show-key",
              "--enter-key", "board-keys.txt", "--help", "--version"}) {
            EXPECT_NE(usage.find(option), std::string::npos) << option;
        }
    }
    EXPECT_NE(usage_text(Language::english).find("Usage: bangarotta"), std::string::npos);
    EXPECT_NE(usage_text(Language::japanese).find("使い方: bangarotta"), std::string::npos);
    // Guards against the Japanese heading turning up in the English text.
    EXPECT_EQ(usage_text(Language::english).find("使い方"), std::string::npos);
}

}  // namespace
