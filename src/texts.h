#pragma once

#include <span>

#include "platform/language.h"
#include "platform/platform.h"

// Every text the game shows the player, named by what it is for: the screens' words, the console's
// messages, and why a replay is refused. Formats take the same conversions in both languages.
enum class Text {
    title_by_line,
    title_first_line,
    title_second_line,
    title_start,
    title_level_up,
    back_to_title,
    select_prompt,
    ability_power,
    ability_contact,
    ability_speed,
    ability_level,
    raise,
    points_left,
    level_up_prompt,
    points_unit,
    price_at_top_level,
    hud_norma,
    hud_home_runs,
    hud_balls_left,
    hint_skip,
    hint_give_up,
    arrow_left,
    arrow_right,
    distance,
    result_norma,
    result_home_runs,
    result_clear,
    result_defeat,
    result_score,
    result_best,
    result_points,
    result_board,
    result_board_daily,
    result_board_opponent,
    result_rank,
    result_rank_value,
    result_sending,
    result_not_sent,
    result_unreachable,
    result_refused,
    result_broken,
    result_rank_behind,
    result_board_banks_nothing,
    message_read_error,
    message_unknown_state,
    message_bad_pad_button,
    message_table_cut,
    message_table_empty,
    message_table_index,
    message_save_short,
    message_save_long,
    message_save_unwritable,
    message_save_unreadable,
    message_not_recording,
    message_board_row,
    message_board_rows,
    board_playing,
    // Why the board refused a derby sent to it: one line each, said by the board's clients.
    refused_unreadable,
    refused_not_a_board_derby,
    refused_unknown_board,
    refused_other_version,
    refused_other_tables,
    refused_other_opponent,
    refused_other_seed,
    refused_start_levels,
    refused_start_progress,
    refused_start_counts,
    refused_start_records,
    refused_no_derby_start,
    refused_no_result,
    refused_past_result,
    refused_claim_differs,
    replay_too_large,
    replay_header_cut,
    replay_not_a_replay,
    replay_newer_format,
    replay_length_out_of_bounds,
    replay_cut_short,
    replay_bytes_after_end,
    replay_checksum,
    replay_impossible_start,
    replay_bad_frame,
    replay_extra_frames,
    replay_unreadable,
    replay_other_tables,
    frames_end_early,
    frames_number_too_long,
    frames_too_many_keys,
    frames_unknown_move,
    frames_empty_run,
    frames_unknown_change,
    replay_board_missing,
};

using TextRow = Translated<Text>;

// Row i is the text whose id is i.
std::span<const TextRow> text_table();

const char* text_in(Language language, Text id);

// The text in the language the player reads.
inline const char* text(const Platform& platform, Text id) {
    return text_in(platform.language(), id);
}
