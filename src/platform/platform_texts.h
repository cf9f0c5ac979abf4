#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/language.h"

// What a platform tells the player itself, in both languages, beside the game's own texts.
enum class PlatformText {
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
};

// The text, in `language`, with each "%s" replaced by the next of `values` (fill_in).
std::string platform_text(Language language, PlatformText id,
                          std::initializer_list<std::string_view> values = {});
