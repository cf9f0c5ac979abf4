#include "texts.h"

#include <array>

namespace {

// The Japanese column is the game's own, byte for byte, odd ones included. The English is
// written to fit where the Japanese stands, in the same fonts: IPAGothic draws Latin letters
// half as wide as kana, and spaces stand in for the full-width ones that line up the numbers.
constexpr std::array kTexts = {
    TextRow{Text::title_by_line, "☆もるたんの", "☆Morutan's"},
    TextRow{Text::title_first_line, "バンガ", "バンガ"},
    TextRow{Text::title_second_line, "ロッタ！", "ロッタ！"},
    TextRow{Text::title_start, "START", "START"},
    TextRow{Text::title_level_up, "LEVEL UP", "LEVEL UP"},
    TextRow{Text::back_to_title, "右クリックでタイトルへ戻ります",
            "Right-click to go back to the title"},
    TextRow{Text::select_prompt, "対戦相手を選んでください", "Choose your opponent"},
    TextRow{Text::ability_power, "パワー", "Power"},
    TextRow{Text::ability_contact, "ミート", "Contact"},
    TextRow{Text::ability_speed, "スピード", "Speed"},
    TextRow{Text::ability_level, "LEVEL %d", "LEVEL %d"},
    TextRow{Text::raise, "上げる", "Raise"},
    TextRow{Text::points_left, "残りポイント", "Points left"},
    TextRow{Text::level_up_prompt, "能力ををあげてください", "Raise your abilities"},
    TextRow{Text::points_unit, "pt", "pt"},
    // A price at the top level is no price: the Japanese leaves its "pt" alone there.
    TextRow{Text::price_at_top_level, "pt", "MAX"},
    TextRow{Text::hud_norma, "ノルマ　%d　本", "Quota        %d"},
    TextRow{Text::hud_home_runs, "ＨＲ　　%d　本", "Home runs    %d"},
    TextRow{Text::hud_balls_left, "残り　　%d　球", "Pitches left %d"},
    TextRow{Text::hint_skip, "右クリックでスキップできます", "Right-click to skip the rest"},
    TextRow{Text::hint_give_up, "右クリックでギブアップできます", "Right-click to give up"},
    TextRow{Text::arrow_left, "←", "←"},
    TextRow{Text::arrow_right, "→", "→"},
    TextRow{Text::distance, "飛距離　%5.2f　ｍ", "Distance %5.2f m"},
    TextRow{Text::result_norma, "ノルマ　%d本", "Quota      %d"},
    TextRow{Text::result_home_runs, "ＨＲ　　%d本", "Home runs  %d"},
    TextRow{Text::result_clear, "クリア", "Victory"},
    TextRow{Text::result_defeat, "敗　北", "Defeat"},
    TextRow{Text::result_score, "スコア", "Score"},
    TextRow{Text::result_best, "ハイスコア", "Best"},
    // The points the player banks, the derby's score added.
    TextRow{Text::result_points, "ポイント", "Total"},
    TextRow{Text::message_read_error, "read error\n", "read error\n"},
    TextRow{Text::message_unknown_state, "不明なfunc_state\n", "unknown func_state\n"},
    TextRow{Text::message_bad_pad_button, "CheckStatePadに渡した値が不正です\n",
            "CheckStatePad was given a bad value\n"},
    TextRow{Text::message_table_cut,
            "%s: 行が多すぎるか項目が長すぎます。残りは読み込んでいません\n",
            "%s: too many rows or a field too long; the rest was not read\n"},
    TextRow{Text::message_table_empty, "%s: 読み込める行がありません\n",
            "%s: no rows could be read\n"},
    TextRow{Text::message_table_index, "%s: %d は範囲 0..%d の外です。0 を使います\n",
            "%s: %d is out of range 0..%d; 0 is used\n"},
    TextRow{
        Text::message_save_short,
        "%s は %zu バイトしかありません (本来は %zu バイト)。残りの進行状況は 0 から始まります\n",
        "%s is only %zu bytes of %zu; the rest of the progress starts at zero\n"},
    TextRow{Text::message_save_long,
            "%s は %zu バイトより長いので、最初の %zu バイトだけを読みました\n",
            "%s is longer than %zu bytes; only the first %zu were read\n"},
    TextRow{Text::message_save_unwritable, "%s に書き込めません。進行状況は保存されません\n",
            "%s cannot be written; progress is not being saved\n"},
    TextRow{Text::message_save_unreadable, "%s を読み込めません。進行状況は保存されません\n",
            "%s cannot be read; progress is not being saved\n"},
    TextRow{Text::message_not_recording, "%s。リプレイは記録されません\n",
            "%s; replays are not being recorded\n"},
    // Why a replay is not played: said after the file's name, in the terminal or on the page.
    TextRow{Text::replay_too_large, "リプレイにしては大きすぎます (%s バイトを超えています)",
            "too large to be a replay (more than %s bytes)"},
    TextRow{Text::replay_header_cut, "途中で切れています: ヘッダーより前でファイルが終わっています",
            "cut short: the file ends before its header"},
    TextRow{Text::replay_not_a_replay, "リプレイのファイルではありません", "not a replay file"},
    TextRow{Text::replay_newer_format,
            "新しい版のゲームで作られています (リプレイの形式 %s。このゲームが読めるのは形式 %s "
            "まで)",
            "made by a newer version of the game (replay format %s, this game reads up to %s)"},
    TextRow{Text::replay_length_out_of_bounds,
            "壊れています: ファイルの中の長さが範囲を超えています",
            "damaged: a length in the file is out of bounds"},
    TextRow{Text::replay_cut_short, "途中で切れています: リプレイの途中でファイルが終わっています",
            "cut short: the file ends in the middle of the replay"},
    TextRow{Text::replay_bytes_after_end,
            "壊れています: リプレイの終わりの後に余分なバイトがあります",
            "damaged: bytes after the end of the replay"},
    TextRow{Text::replay_checksum, "壊れています: チェックサムが合いません",
            "damaged: the checksum does not match"},
    TextRow{Text::replay_impossible_start, "壊れています: 試合の始まりにありえない値があります",
            "damaged: the derby's start holds impossible values"},
    TextRow{Text::replay_bad_frame, "壊れています: フレーム %s: %s", "damaged: frame %s: %s"},
    TextRow{Text::replay_extra_frames,
            "壊れています: リプレイに書かれている数より多くのフレームがあります",
            "damaged: more frames than the replay says it holds"},
    TextRow{Text::replay_unreadable, "読み込めません", "cannot be read"},
    TextRow{Text::replay_other_tables,
            "このゲームとは違う表で記録されています (dat/csv/*.csv が違います)",
            "recorded with other tables than this game's (dat/csv/*.csv differ)"},
    TextRow{Text::frames_end_early, "フレームが途中で終わっています", "the frames end early"},
    TextRow{Text::frames_number_too_long, "フレームの中の数が長すぎます",
            "a number in the frames is too long"},
    TextRow{Text::frames_too_many_keys, "キーの数より多くのキーを変えるフレームがあります",
            "a frame changes more keys than there are"},
    TextRow{Text::frames_unknown_move, "フレームに知らない動きがあります",
            "a frame holds an unknown move"},
    TextRow{Text::frames_empty_run, "フレームに長さ 0 の繰り返しがあります",
            "a frame holds an empty run"},
    TextRow{Text::frames_unknown_change, "フレームに知らない変化があります",
            "a frame holds an unknown change"},
};

static_assert(rows_in_id_order(kTexts), "each text's row is its id");
static_assert(kTexts.size() == static_cast<std::size_t>(Text::frames_unknown_change) + 1,
              "every text has a row");

}  // namespace

std::span<const TextRow> text_table() {
    return kTexts;
}

const char* text_in(Language language, Text id) {
    return in_language(kTexts[static_cast<std::size_t>(id)], language);
}
