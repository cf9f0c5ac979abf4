#include "texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/table_reader.h"
#include "input/keys.h"
#include "menu_fixture.h"
#include "platform/platform_texts.h"
#include "replay/replay.h"
#include "screens/screens.h"
#include "text_checks.h"

namespace {

constexpr Language kLanguages[] = {Language::japanese, Language::english};

const char* name_of(Language language) {
    return language == Language::english ? "english" : "japanese";
}

// A text of the table as a pattern for what it draws: the conversions its formats take stand
// for any value.
std::regex pattern_of(const std::string& text) {
    static const std::regex kConversion("%[-0-9.]*(d|f|zu|s)");
    // Characters with a meaning in a regular expression. They are escaped in the literal parts, so
    // a full stop or bracket in a text matches only itself.
    static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
    std::string out;
    std::size_t at = 0;
    // at marks the end of the previous conversion. Each turn escapes the literal text before the
    // next conversion, then puts a number pattern in its place: the %5.2f in a distance matches a
    // drawn 123.45. The space in that pattern allows for width padding.
    for (std::sregex_iterator it(text.begin(), text.end(), kConversion), end; it != end; ++it) {
        out += std::regex_replace(text.substr(at, it->position() - at), kSpecial, "\\$&");
        out += "[ 0-9.-]+";
        at = it->position() + it->length();
    }
    // The tail after the last conversion, or the whole text when it has none.
    out += std::regex_replace(text.substr(at), kSpecial, "\\$&");
    return std::regex(out);
}

// Which rows of the table a drawn text could have come from, in one language.
std::set<Text> rows_matching(Language language, const std::string& drawn) {
    // A set, because one drawn text may fit several rows, such as two rows with the same wording.
    std::set<Text> rows;
    for (const TextRow& row : text_table()) {
        // regex_match needs the whole drawn text to fit, so a row that is only part of it does not
        // count.
        if (std::regex_match(drawn, pattern_of(text_in(language, row.id)))) {
            rows.insert(row.id);
        }
    }
    return rows;
}

// A number of points: its digits one by one in Japanese, grouped by thousands in English.
bool is_number(const std::string& drawn) {
    return !drawn.empty() && drawn.find_first_not_of("0123456789,") == std::string::npos;
}

// The game's name stays バンガロッタ in every language.
bool is_game_name(Text row) {
    return row == Text::title_first_line || row == Text::title_second_line;
}

// Said on the console or after a file's name, never drawn by a screen.
bool is_message(Text row) {
    return row >= Text::message_read_error;
}

// The Japanese game's own Latin texts, which the English says otherwise.
bool is_latin_in_japanese(Text row) {
    return row == Text::price_at_top_level || row == Text::message_read_error;
}

// Every screen and every state of a screen that changes its words, drawn on the test platform.
struct ScreenWalk {
    Language language;
    // Grows over the whole walk, while the platform's own list is emptied after each screen.
    std::vector<DrawCall> texts;

    void keep(TestPlatform& platform) {
        for (const DrawCall& call : platform.draws) {
            if (call.kind == DrawKind::text) {
                texts.push_back(call);
            }
        }
        platform.draws.clear();
    }

    template <typename Screen, typename Prepare>
    void draw(Screen screen, Prepare prepare) {
        TestGame t;
        t.platform.set_language(language);
        Game& g = t.g();
        prepare_menus(g);
        prepare(g);
        t.platform.draws.clear();
        screen(g);
        keep(t.platform);
    }

    void walk() {
        draw(draw_title_screen, [](Game&) {});
        draw(draw_select_screen, [](Game&) {});
        // Some abilities affordable, one at the top level where only "pt" ("MAX") is left of its
        // price, and points that English groups by thousands.
        draw(draw_level_up_screen, [](Game& g) {
            g.progress.points = 123456;
            g.progress.level[1] = kMaxLevel;
        });
        // The pitch view's screens draw the pitched ball as the frame's step moved it.
        auto pitch_view = [](Game& g) { draw_pitch_view(g, move_pitched_ball(g)); };
        auto pitched_ball = [](Game& g) { draw_pitched_ball(g, move_pitched_ball(g)); };
        auto result_over_pitch = [](Game& g) { draw_result_over_pitch(g, move_pitched_ball(g)); };
        draw(pitch_view, [](Game& g) {
            g.derby.norma = 3;
            g.derby.home_runs = 3;
            g.derby.balls_left = 5;
        });
        draw(pitch_view, [](Game& g) {
            g.derby.norma = 3;
            g.derby.home_runs = 0;
            g.derby.balls_left = 2;
        });
        // The trickster's ball, with its arrow to either side.
        for (int side : {0, 1}) {
            draw(pitched_ball, [side](Game& g) {
                g.tables.breaking_balls[1].break_start = 200;
                g.ball = Ball{.x = 0, .y = 300, .z = 0, .active = 1};
                g.pitch.active = 1;
                g.pitch.pitcher = 8;
                g.pitch.pitch_type = 1;
                g.pitch.frame = 100;
                g.pitch.fake_side = side;
                g.derby.balls_left = 26;
            });
        }
        draw(draw_field_view, [](Game& g) { g.func_state = kStateBallInPlay; });
        draw(draw_home_run_view, [](Game& g) {
            g.func_state = kStateHomeRunShow;
            g.batted.home_run = 1;
            g.batted.distance_x100 = 12345;
            g.derby.hr_show_frames = 100;
        });
        draw(draw_result_over_field, [](Game& g) {
            g.derby.norma = 2;
            g.derby.home_runs = 2;
            g.derby.score = 9000;
        });
        draw(result_over_pitch, [](Game& g) {
            g.derby.norma = 2;
            g.derby.home_runs = 1;
        });
        // A board derby's panel, on either kind of board, in each state of its rank.
        const BoardStanding standings[] = {
            {BoardSending::placed, 3, true},      {BoardSending::placed, 12, false},
            {BoardSending::sending, 0, true},     {BoardSending::not_sent, 0, true},
            {BoardSending::unreachable, 0, true}, {BoardSending::refused, 0, true},
            {BoardSending::broken, 0, true},
        };
        for (const BoardStanding& standing : standings) {
            draw(draw_result_over_field, [standing](Game& g) {
                g.board.on = true;
                g.board.name = standing.counts ? "daily/2027-01-03" : "opponent/8";
                static_cast<TestPlatform*>(g.platform)->standing = standing;
            });
        }
    }
};

TEST(Texts, EveryScreenDrawsOnlyItsLanguagesTexts) {
    for (Language language : kLanguages) {
        SCOPED_TRACE(name_of(language));
        Language other = language == Language::english ? Language::japanese : Language::english;
        ScreenWalk walk{language, {}};
        walk.walk();
        std::set<Text> drawn_rows;
        for (const DrawCall& call : walk.texts) {
            SCOPED_TRACE(call.text);
            if (is_number(call.text)) {
                continue;
            }
            std::set<Text> rows = rows_matching(language, call.text);
            EXPECT_FALSE(rows.empty()) << "a text that is not in the table";
            drawn_rows.insert(rows.begin(), rows.end());
            // Not another language's text, unless this language says the same somewhere: "pt"
            // is the English unit and the Japanese top level alike.
            for (Text row : rows_matching(other, call.text)) {
                bool said_here_too = std::any_of(rows.begin(), rows.end(), [&](Text own) {
                    return std::string(text_in(language, own)) == text_in(other, row);
                });
                EXPECT_TRUE(said_here_too) << "the other language's: " << text_in(other, row);
            }
            if (language == Language::english &&
                !(rows.size() == 1 && is_game_name(*rows.begin()))) {
                EXPECT_FALSE(has_japanese(call.text)) << "Japanese in the English game";
            }
        }
        // The walk reaches every text a screen draws.
        for (const TextRow& row : text_table()) {
            if (!is_message(row.id)) {
                EXPECT_TRUE(drawn_rows.contains(row.id)) << "never drawn: " << row.japanese;
            }
        }
    }
}

// No English row holds Japanese (but the game's name on the title), and no Japanese row pastes
// an English sentence: each language's rows are that language's, in the game's table and the
// platforms'.
TEST(Texts, JapaneseHasNoEnglishAndEnglishHasNoJapanese) {
    for (const TextRow& row : text_table()) {
        SCOPED_TRACE(row.japanese);
        if (!is_game_name(row.id)) {
            EXPECT_FALSE(has_japanese(row.english)) << row.english;
        }
        if (!is_latin_in_japanese(row.id) && std::string(row.japanese) != row.english) {
            EXPECT_TRUE(reads_as_japanese(row.japanese)) << row.english;
        }
    }
    for (const Translated<PlatformText>& row : platform_text_table()) {
        SCOPED_TRACE(row.japanese);
        EXPECT_FALSE(has_japanese(row.english)) << row.english;
        EXPECT_TRUE(reads_as_japanese(row.japanese)) << row.english;
    }
}

// The guard sees what it is there for: a reason pasted in English, a kana in an English line.
TEST(Texts, TheLanguageGuardSeesWhatItGuardsAgainst) {
    EXPECT_FALSE(reads_as_japanese("cannot write replays in /x。リプレイは記録されません"));
    EXPECT_FALSE(reads_as_japanese("cannot load the image"));
    EXPECT_TRUE(reads_as_japanese("画像 image/GAZOU/BG.bmp を読み込めません: BMP の画像でも"));
    EXPECT_TRUE(reads_as_japanese("fonts-ipafont-gothic を入れてください"));
    EXPECT_TRUE(has_japanese("Quota　3"));
    EXPECT_FALSE(has_japanese("Quota   3"));
}

// A format is handed the same values in both languages: its conversions must agree, in order.
TEST(Texts, BothLanguagesTakeTheSameValues) {
    // Group 1 is the type letter alone, so width and precision may differ between languages: %5.2f
    // and %.1f both give f.
    static const std::regex kConversion("%[-0-9.]*(d|f|zu|s)");
    for (const TextRow& row : text_table()) {
        SCOPED_TRACE(row.japanese);
        std::vector<std::string> japanese;
        std::vector<std::string> english;
        std::string ja = row.japanese;
        std::string en = row.english;
        for (std::sregex_iterator it(ja.begin(), ja.end(), kConversion), end; it != end; ++it) {
            japanese.push_back(it->str(1));
        }
        for (std::sregex_iterator it(en.begin(), en.end(), kConversion), end; it != end; ++it) {
            english.push_back(it->str(1));
        }
        // Comparing the vectors checks number, type and order together; a mismatch would make a
        // format read a value as the wrong type.
        EXPECT_EQ(japanese, english);
    }
}

// The Japanese game is the game's own, word for word.
TEST(Texts, JapaneseIsTheGamesOwn) {
    const std::pair<Text, const char*> own[] = {
        {Text::title_by_line, "☆もるたんの"},
        {Text::select_prompt, "対戦相手を選んでください"},
        {Text::back_to_title, "右クリックでタイトルへ戻ります"},
        {Text::level_up_prompt, "能力ををあげてください"},
        {Text::hud_norma, "ノルマ　%d　本"},
        {Text::hud_balls_left, "残り　　%d　球"},
        {Text::result_defeat, "敗　北"},
        {Text::distance, "飛距離　%5.2f　ｍ"},
        {Text::message_unknown_state, "不明なfunc_state\n"},
        {Text::message_bad_pad_button, "CheckStatePadに渡した値が不正です\n"},
        {Text::message_read_error, "read error\n"},
        {Text::points_unit, "pt"},
        {Text::price_at_top_level, "pt"},
        {Text::result_clear, "クリア"},
        {Text::result_points, "ポイント"},
        {Text::hint_skip, "右クリックでスキップできます"},
        {Text::message_not_recording, "%s。リプレイは記録されません\n"},
    };
    for (const auto& [id, japanese] : own) {
        EXPECT_EQ(std::string(text_in(Language::japanese, id)), japanese);
    }
}

struct PlatformCase {
    Language language;
    PlatformText id;
    // The list only refers to its strings. Its backing array lives as long as the cases array it
    // is written in, so a copy of a case must not outlive that array.
    std::initializer_list<std::string_view> values;
    const char* said;
};

// What the platforms say themselves, with the names and reasons they give filled in.
TEST(Texts, PlatformMessagesFillTheirValuesInBothLanguages) {
    // Some values hold a percent sign, as in 100% full and image/%s.bmp. They must come out
    // unchanged, which shows that a filled-in value is not itself read as a format.
    const PlatformCase cases[] = {
        {Language::english,
         PlatformText::save_folder_unmade,
         {"/x/save", "Permission denied"},
         "cannot make the save folder /x/save: Permission denied"},
        {Language::japanese,
         PlatformText::save_folder_unmade,
         {"/x/save", "Permission denied"},
         "セーブフォルダ /x/save を作れません: Permission denied"},
        {Language::english,
         PlatformText::not_saving,
         {"100% full"},
         "100% full; progress is not being saved"},
        {Language::japanese,
         PlatformText::no_sound,
         {"no device"},
         "音を出せないので、音なしで続けます: no device"},
        {Language::english,
         PlatformText::broken_file_terminal,
         {"image/%s.bmp"},
         "cannot load image/%s.bmp (see the terminal)"},
        {Language::english,
         PlatformText::no_home,
         {},
         "there is no home folder (HOME is not set) to keep progress in"},
    };
    for (const PlatformCase& c : cases) {
        EXPECT_EQ(platform_text(c.language, c.id, c.values), c.said);
    }
}

struct MessageCase {
    Language language;
    std::vector<std::string> said;
};

// The console speaks the player's language too, the game's own Japanese lines included.
TEST(Texts, ConsoleMessagesAreInThePlayersLanguage) {
    // Each list is in the order the calls below produce: the bad pad value, the file with headers
    // only, then the removed file. The read error is worded alike in both languages.
    const MessageCase cases[] = {
        {Language::japanese,
         {"CheckStatePadに渡した値が不正です\n", "dat/csv/norma.csv: 読み込める行がありません\n",
          "read error\n"}},
        {Language::english,
         {"CheckStatePad was given a bad value\n", "dat/csv/norma.csv: no rows could be read\n",
          "read error\n"}},
    };
    for (const MessageCase& c : cases) {
        TestGame t;
        t.platform.set_language(c.language);
        // 99 is not an accepted button, which brings out the message about the bad value.
        CheckStatePad(t.g(), 1, 99);
        t.dir.write("dat/csv/norma.csv", "h\nh\n");
        read_norma(t.g());
        // With the file gone, the same call now gives the read error instead of the message about
        // missing rows.
        std::filesystem::remove(t.dir.path() / "dat/csv/norma.csv");
        read_norma(t.g());
        EXPECT_EQ(t.platform.console, c.said) << name_of(c.language);
    }
}

// One input script played in each language: a derby against the first opponent with a swing
// every 37 frames, the result closed, then the level-up screen with a raise bought.
std::vector<InputRow> derby_script() {
    // The InputRow inside shares the lambda's name and hides it there.
    auto row = [](int frame, int x, int y, int buttons) {
        InputRow row;
        row.frame = frame;
        row.input.mouse_x = x;
        row.input.mouse_y = y;
        row.input.buttons = buttons;
        return row;
    };
    // Each press is paired with a later release row, so the next press is a new click and not a
    // held button.
    std::vector<InputRow> rows = {row(0, 0, 0, 0), row(5, 300, 280, kMouseLeft),
                                  row(6, 300, 280, 0), row(10, 110, 100, kMouseLeft),
                                  row(11, 110, 100, 0)};
    constexpr int kSwingEvery = 37;
    constexpr int kDerbyEnds = 4600;
    // Presses fall on frames 20, 57, 94 and so on up to 4571, with the last release at 4573. All
    // of them come before kDerbyEnds, which keeps the rows in frame order.
    for (int frame = 20; frame < kDerbyEnds; frame += kSwingEvery) {
        rows.push_back(row(frame, 355, 320, kMouseLeft));
        rows.push_back(row(frame + 2, 355, 320, 0));
    }
    // Times are relative to kDerbyEnds, so the closing clicks move with it. The last row is at
    // frame 4632, which must stay below the frame count set in play().
    const InputRow after[] = {
        row(kDerbyEnds, 320, 240, kMouseRight),      row(kDerbyEnds + 2, 320, 240, 0),
        row(kDerbyEnds + 10, 300, 320, kMouseLeft),  row(kDerbyEnds + 12, 300, 320, 0),
        row(kDerbyEnds + 20, 550, 125, kMouseLeft),  row(kDerbyEnds + 22, 550, 125, 0),
        row(kDerbyEnds + 30, 550, 125, kMouseRight), row(kDerbyEnds + 32, 550, 125, 0),
    };
    rows.insert(rows.end(), std::begin(after), std::end(after));
    return rows;
}

// Everything compared between the two languages: the replay's trace and the bytes of the two files
// in the save folder.
struct PlayedRun {
    std::string trace;
    std::string progress;
    std::string keys;
};

// Runs on a copy of the real data in a temporary folder, so each run starts without earlier saves
// and writes nothing into the source tree. The files are read back before dir is destroyed on
// return.
PlayedRun play(Language language) {
    TempDir dir;
    std::filesystem::copy(std::filesystem::path(SOURCE_DIR) / "dat", dir.path() / "dat",
                          std::filesystem::copy_options::recursive);
    TestPlatform platform(dir.path());
    platform.set_language(language);
    platform.set_recording(false);
    auto g = std::make_unique<Game>();
    ReplayOptions options;
    // Runs past the script's last row, so the closing clicks take effect before the replay ends.
    options.frames = 4700;
    options.input = derby_script();
    // The same seed for both languages; otherwise chance alone could make the traces differ.
    options.seed = 7;
    std::stringstream trace;
    run_replay(options, platform, *g, &trace);
    return PlayedRun{trace.str(), dir.read("save/save.dat"), dir.read("save/keyconfig.dat")};
}

// The language changes words, never play: the same input gives the same game, frame by frame,
// and the same files.
TEST(Texts, LanguageNeverChangesPlayOrFiles) {
    PlayedRun japanese = play(Language::japanese);
    PlayedRun english = play(Language::english);
    EXPECT_EQ(japanese.trace, english.trace);
    EXPECT_EQ(japanese.progress, english.progress);
    EXPECT_EQ(japanese.keys, english.keys);
    // The script reached the places where it could have differed: a ball in play, the result
    // and the level-up screen.
    for (const char* state : {",90,", ",9[56],", ",4,"}) {
        // The pattern is tied to the start of a trace line and its first number, so the state must
        // be the second column and cannot match elsewhere in the row. 9[56] accepts either 95 or
        // 96.
        EXPECT_TRUE(std::regex_search(japanese.trace, std::regex("\n[0-9]+" + std::string(state))))
            << state;
    }
    // A missing file would read as an empty string in both runs and compare equal; the exact size
    // rules that out.
    EXPECT_EQ(japanese.progress.size(), 200u);
}

}  // namespace
