/*
 * Turns a message id into a finished string in the player's language. The id's number is used
 * directly as an index into one constant table, the language picks the wording within that row,
 * and fill_in puts the caller's values into it. Nothing is searched at run time, so the rows must
 * stand in the order of the enum, which is checked while compiling.
 */
#include "platform/platform_texts.h"

#include <array>

namespace {

using PlatformTextRow = Translated<PlatformText>;

// Values are filled in by position, so both wordings of a row need their placeholders in the same
// order: replay_bar takes four in either language.
constexpr std::array kTexts = {
    PlatformTextRow{PlatformText::no_home,
                    "進行状況を保存するホームフォルダがありません (HOME が設定されていません)",
                    "there is no home folder (HOME is not set) to keep progress in"},
    PlatformTextRow{PlatformText::save_folder_unmade, "セーブフォルダ %s を作れません: %s",
                    "cannot make the save folder %s: %s"},
    PlatformTextRow{PlatformText::not_saving, "%s。進行状況は保存されません",
                    "%s; progress is not being saved"},
    PlatformTextRow{PlatformText::no_sound, "音を出せないので、音なしで続けます: %s",
                    "no sound, playing on silently: %s"},
    PlatformTextRow{PlatformText::no_font,
                    "「%s」に使える日本語のフォントがありません (fonts-ipafont-gothic を入れて"
                    "ください)",
                    "no font with Japanese characters found for \"%s\" (install "
                    "fonts-ipafont-gothic)"},
    PlatformTextRow{PlatformText::broken_file_terminal, "%s を読み込めません (端末を見てください)",
                    "cannot load %s (see the terminal)"},
    PlatformTextRow{PlatformText::broken_file_browser,
                    "%s を読み込めません (ブラウザのコンソールを見てください)",
                    "cannot load %s (see the browser's console)"},
    PlatformTextRow{PlatformText::web_font_missing,
                    "ゲームの日本語フォントを読み込めませんでした (ページの横の fonts/)",
                    "the game's Japanese font did not load (fonts/ beside the page)"},
    PlatformTextRow{PlatformText::replay_bar, "リプレイ  %s / %s  %s%s", "REPLAY  %s / %s  %s%s"},
    PlatformTextRow{PlatformText::replay_paused, "  一時停止中 (スペース)", "  PAUSED (Space)"},
};

// The lookup below relies on this order: with two rows swapped, each text would come out under the
// other's id.
static_assert(rows_in_id_order(kTexts), "each text's row is its id");

}  // namespace

std::string platform_text(Language language, PlatformText id,
                          std::initializer_list<std::string_view> values) {
    // The index is not checked here, so the id must be one of the enumerators; replay_paused, the
    // last, reads row 9.
    return fill_in(in_language(kTexts[static_cast<std::size_t>(id)], language), values);
}
