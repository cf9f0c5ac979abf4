#pragma once

#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/language.h"

// What a platform tells the player itself, in both languages, beside the game's own texts: on
// the screen, on the page, and in the terminal (or the browser's console) where a line on the
// screen sends the player for the details.
enum class PlatformText {
    window_caption,
    no_home,
    save_folder_unmade,
    not_saving,
    no_sound,
    no_font,
    broken_file_terminal,
    broken_file_browser,
    web_font_missing,
    replay_bar,
    replay_paused,
    no_window,
    no_screen_picture,
    no_window_drawing,
    no_font_renderer,
    no_controllers,
    font_unopenable,
    bad_font_size,
    image_refused,
    image_unreadable,
    image_unconvertible,
    no_texture,
    sheet_too_small,
    sound_unloadable,
    sound_unconvertible,
    picture_too_many_pixels,
    picture_chunk_past_end,
    picture_no_png_header,
    picture_no_end_chunk,
    picture_no_header,
    picture_not_bmp_or_png,
    picture_no_pixels,
    picture_file_too_large,
    browser_could_not_decode,
    no_replay_folder,
    replays_unwritable,
    browser_refused_file,
    browser_refused_replays,
    no_web_audio,
    web_audio_unopenable,
    web_audio_kept_off,
    settings_not_used,
    settings_line,
    settings_unreadable,
    settings_too_large,
    settings_unwritable,
    board_placed,
    board_placed_behind,
    board_joined,
    board_no_name,
    board_no_key_folder,
    board_unreachable,
    board_out_of_reach,
    board_refused,
    board_refused_for_now,
    board_broken,
    board_key_unknown,
    board_key_unkept,
    board_name_refused,
    board_waiting,
    board_top_heading,
    board_top_rank,
    board_top_name,
    board_top_score,
    board_top_home_runs,
    board_top_day,
    board_top_empty,
    board_top_you,
    board_key_shown,
    board_no_key,
    board_key_asked,
    board_key_malformed,
    board_key_taken,
    board_answer_not_object,
    board_answer_status,
    board_answer_submission,
    board_answer_key,
    board_answer_other_board,
    board_answer_levels,
    board_answer_row,
    board_answer_player,
};

// The text, in `language`, with each "%s" replaced by the next of `values` (fill_in).
std::string platform_text(Language language, PlatformText id,
                          std::initializer_list<std::string_view> values = {});

// A path as UTF-8, for a line a player reads: string() gives Windows' ANSI code page, which
// mangles a folder such as C:\Users\田中.
std::string path_text(const std::filesystem::path& path);

// A line made before it is said, in whichever language reads it then: the row and its values.
struct PlatformSaying {
    PlatformText id;
    std::vector<std::string> values;
};
std::string platform_text(Language language, const PlatformSaying& saying);

// Row i is the text whose id is i.
std::span<const Translated<PlatformText>> platform_text_table();
