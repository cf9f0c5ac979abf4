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
    TextRow{Text::hud_norma, "ノルマ　%d　本", "Quota   %d"},
    TextRow{Text::hud_home_runs, "ＨＲ　　%d　本", "HR      %d"},
    TextRow{Text::hud_balls_left, "残り　　%d　球", "Left    %d balls"},
    TextRow{Text::hint_skip, "右クリックでスキップできます", "Right-click to skip"},
    TextRow{Text::hint_give_up, "右クリックでギブアップできます", "Right-click to give up"},
    TextRow{Text::arrow_left, "←", "←"},
    TextRow{Text::arrow_right, "→", "→"},
    TextRow{Text::distance, "飛距離　%5.2f　ｍ", "Distance %5.2f m"},
    TextRow{Text::result_norma, "ノルマ　%d本", "Quota   %d"},
    TextRow{Text::result_home_runs, "ＨＲ　　%d本", "HR      %d"},
    TextRow{Text::result_clear, "クリア", "Clear!"},
    TextRow{Text::result_defeat, "敗　北", "Defeat"},
    TextRow{Text::result_score, "スコア", "Score"},
    TextRow{Text::result_best, "ハイスコア", "Best"},
    TextRow{Text::result_points, "ポイント", "Points"},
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
            "%s; derbies are not being recorded\n"},
    TextRow{Text::message_board_row,
            "%s: %d 行目が壊れています (相手の番号 %d と、0 から 20 までのレベル三つが要ります)。"
            "ボードの試合はできません\n",
            "%s: row %d is broken (it needs opponent number %d and three levels from 0 to 20); "
            "no board derby can be played\n"},
    TextRow{Text::message_board_rows,
            "%s: 相手 %d 人に一行ずつ要りますが、%d 行しかありません。ボードの試合はできません\n",
            "%s: it needs a row for each of the %d opponents, not %d; no board derby can be "
            "played\n"},
    TextRow{Text::board_playing, "相手 %d、レベル パワー %d・ミート %d・スピード %d",
            "opponent %d, levels: power %d, contact %d, speed %d"},
    TextRow{Text::refused_unreadable,
            "リプレイとして読めないファイルです (壊れているか、途中で切れています)",
            "This file cannot be read as a replay (it is damaged or cut short)"},
    TextRow{Text::refused_not_a_board_derby,
            "自分の進行状況で遊んだ試合で、ボードの試合ではありません",
            "This derby was played on your own progress, not on a board"},
    TextRow{Text::refused_unknown_board, "このボードはありません", "There is no such board"},
    TextRow{Text::refused_other_version, "このサーバーにないバージョンのゲームで遊んだ試合です",
            "This derby was played on a version of the game this board does not have"},
    TextRow{Text::refused_other_tables, "このサーバーにない表 (dat/csv) で遊んだ試合です",
            "This derby was played with tables (dat/csv) this board does not have"},
    TextRow{Text::refused_other_opponent, "ボードとは別の相手と戦った試合です",
            "This derby was played against another opponent than the board's"},
    TextRow{Text::refused_other_seed, "その日のデイリーとは別の投球で遊んだ試合です",
            "This derby was played on other pitches than that day's daily derby"},
    TextRow{Text::refused_start_levels, "ボードとは別の能力レベルで始めた試合です",
            "This derby started with other ability levels than the board's"},
    TextRow{Text::refused_start_progress,
            "ボードにないポイント、ハイスコアか開いた相手を持って始めた試合です",
            "This derby started with points, best scores or opened opponents the board does not "
            "give"},
    TextRow{Text::refused_start_counts,
            "球数、ホームラン、スコアか連続を数えた状態で始めた試合です",
            "This derby started with balls, home runs, a score or a streak already counted"},
    TextRow{Text::refused_start_records, "ボードの始まりとは違う状態で始めた試合です",
            "This derby did not start from the board's start"},
    TextRow{Text::refused_no_derby_start, "最初のフレームでボードの相手を選んでいません",
            "This derby does not choose the board's opponent on its first frame"},
    TextRow{Text::refused_no_result, "試合の結果まで届かずに終わっています",
            "This derby ends before its result"},
    TextRow{Text::refused_past_result, "結果を閉じた後も続いています",
            "This derby goes on after its result was closed"},
    TextRow{Text::refused_claim_differs, "試合が出さないホームラン数かスコアを名乗っています",
            "This file claims home runs or a score its derby does not give"},
};

static_assert(rows_in_id_order(kTexts), "each text's row is its id");
static_assert(kTexts.size() == static_cast<std::size_t>(Text::refused_claim_differs) + 1,
              "every text has a row");

}  // namespace

std::span<const TextRow> text_table() {
    return kTexts;
}

const char* text_in(Language language, Text id) {
    return in_language(kTexts[static_cast<std::size_t>(id)], language);
}
