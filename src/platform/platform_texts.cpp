/*
 * Keeps the platform's messages in Japanese and English in one compile-time table, and turns an id
 * and its values into a finished line. The id itself is the index into the table, so the rows must
 * stand in the order of the ids without a gap; the two assertions after the table hold the build
 * to that. Both forms of platform_text do the same lookup and differ in who holds the values: the
 * caller, or a PlatformSaying made earlier. The same values in the same order serve either
 * language, so both texts of a row must use their slots in one order.
 */
#include "platform/platform_texts.h"

#include <array>

namespace {

using PlatformTextRow = Translated<PlatformText>;

// The Japanese reads as the game's own lines do; the English is what a player of the English
// game reads in the same place. Names, paths and the system's own reasons fill the slots as they
// come.
constexpr std::array kTexts = {
    PlatformTextRow{PlatformText::window_caption, "バンガロッタ", "Bangarotta"},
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
    // Why there is no window: said in the terminal, and the game ends.
    PlatformTextRow{PlatformText::no_window, "ウィンドウを開けません: %s",
                    "cannot open a window: %s"},
    PlatformTextRow{PlatformText::no_screen_picture, "画面の絵を作れません: %s",
                    "cannot make the screen picture: %s"},
    PlatformTextRow{PlatformText::no_window_drawing, "ウィンドウに描けません: %s",
                    "cannot draw in the window: %s"},
    PlatformTextRow{PlatformText::no_font_renderer, "文字を描く仕組みを始められません: %s",
                    "cannot start the font renderer: %s"},
    PlatformTextRow{PlatformText::no_controllers, "ゲームコントローラーは使えません: %s",
                    "no game controllers: %s"},
    PlatformTextRow{PlatformText::font_unopenable, "フォント %s を開けません: %s",
                    "cannot open the font %s: %s"},
    PlatformTextRow{PlatformText::bad_font_size, "フォントの大きさ %s は作れません (%s)",
                    "font size %s asked for %s"},
    // The details of a broken file, in the terminal or the browser's console, one line a file.
    PlatformTextRow{PlatformText::image_refused, "画像 %s を読み込めません: %s",
                    "cannot load the image %s: %s"},
    PlatformTextRow{PlatformText::image_unreadable, "画像 %s を読めません",
                    "cannot read the image %s"},
    PlatformTextRow{PlatformText::image_unconvertible, "画像 %s を変換できません: %s",
                    "cannot convert the image %s: %s"},
    PlatformTextRow{PlatformText::no_texture, "テクスチャを作れません: %s",
                    "cannot make a texture: %s"},
    PlatformTextRow{PlatformText::sheet_too_small,
                    "画像 %s は %s x %s で、%s 個のセル (%s x %s が %s x %s に並ぶ) には小さすぎ"
                    "ます。%s 個のセルは空のままです",
                    "the image %s is %s x %s, too small for %s cells of %s x %s in %s x %s; %s "
                    "cells left empty"},
    PlatformTextRow{PlatformText::sound_unloadable, "音 %s を読み込めません: %s",
                    "cannot load the sound %s: %s"},
    PlatformTextRow{PlatformText::sound_unconvertible, "音 %s を変換できません: %s",
                    "cannot convert the sound %s: %s"},
    // What is wrong with a picture file, after its name.
    PlatformTextRow{PlatformText::picture_too_many_pixels,
                    "ヘッダーが %s x %s ピクセルを求めています (1 辺 %s までです)",
                    "its header asks for %s x %s pixels, more than %s a side"},
    PlatformTextRow{PlatformText::picture_chunk_past_end,
                    "途中で切れているか壊れています (%s チャンクがファイルの終わりを越えています)",
                    "it is cut off or damaged (a %s chunk runs past the end)"},
    PlatformTextRow{PlatformText::picture_no_png_header, "PNG のヘッダーで始まっていません",
                    "it does not start with a PNG header"},
    PlatformTextRow{PlatformText::picture_no_end_chunk,
                    "途中で切れています (終わりのチャンクがありません)",
                    "it is cut off (no end chunk)"},
    PlatformTextRow{PlatformText::picture_no_header,
                    "途中で切れています (画像のヘッダーがありません)",
                    "it is cut off (no picture header)"},
    PlatformTextRow{PlatformText::picture_not_bmp_or_png, "BMP の画像でも PNG の画像でもありません",
                    "it is not a BMP or PNG picture"},
    PlatformTextRow{PlatformText::picture_no_pixels, "ピクセルがありません", "it has no pixels"},
    PlatformTextRow{PlatformText::picture_file_too_large, "%s MB より大きいファイルです",
                    "it is larger than %s MB"},
    PlatformTextRow{PlatformText::browser_could_not_decode, "ブラウザが画像にできませんでした",
                    "the browser could not decode it"},
    // Why a derby's replay cannot be kept: said before "replays are not being recorded".
    PlatformTextRow{PlatformText::no_replay_folder, "リプレイを残すフォルダがありません",
                    "there is no folder to keep replays in"},
    PlatformTextRow{PlatformText::replays_unwritable, "%s にリプレイを書き込めません",
                    "cannot write replays in %s"},
    // The page's own notices, shown beside the game.
    PlatformTextRow{PlatformText::browser_refused_file,
                    "ブラウザが %s を保存しませんでした (%s)。次に開いたときには残っていません。",
                    "The browser refused to keep %s (%s); it will not be there on the next visit."},
    PlatformTextRow{PlatformText::browser_refused_replays,
                    "ブラウザがリプレイを保存しませんでした (%s)",
                    "the browser refused to keep replays (%s)"},
    PlatformTextRow{PlatformText::no_web_audio,
                    "音が出ません: このブラウザには Web Audio がありません。音なしで続けます。",
                    "No sound: this browser has no Web Audio. The game plays on silently."},
    PlatformTextRow{PlatformText::web_audio_unopenable, "音が出ません (%s)。音なしで続けます。",
                    "No sound (%s). The game plays on silently."},
    PlatformTextRow{PlatformText::web_audio_kept_off, "音は止まったままです: %s",
                    "Sound stays off: %s"},
    // The desktop's settings file (the volume): never fatal, said once.
    PlatformTextRow{PlatformText::settings_not_used, "%s を使いません: %s。音量は既定の 100 です",
                    "%s is not used: %s; the volume is the default, 100"},
    PlatformTextRow{PlatformText::settings_line, "%s 行目「%s」が読めません",
                    "line %s (\"%s\") is not understood"},
    PlatformTextRow{PlatformText::settings_unreadable, "読み込めません", "it cannot be read"},
    PlatformTextRow{PlatformText::settings_too_large, "%s バイトより大きいファイルです",
                    "it is larger than %s bytes"},
    PlatformTextRow{PlatformText::settings_unwritable,
                    "%s に書き込めません。音量は次に起動したときには元に戻ります",
                    "%s cannot be written; the volume will not be kept for the next start"},
    // The board: what became of a board derby sent to it, in the terminal, and on the screen's
    // console where something went wrong. The board's own reasons fill the slots in the
    // player's language, as the board sends them.
    PlatformTextRow{PlatformText::board_placed, "%s: ボードの %s 位です (スコア %s pt、ＨＲ %s 本)",
                    "%s: rank %s on the board (score %s pt, %s home runs)"},
    PlatformTextRow{PlatformText::board_placed_behind,
                    "%s: ボードの %s 位です。前の試合のほうが上で、この試合は %s pt でした",
                    "%s: rank %s on the board, with an earlier derby; this one scored %s pt"},
    PlatformTextRow{PlatformText::board_joined,
                    "ボードに「%s」として加わりました。キーは %s にあります",
                    "you are on the board as \"%s\"; your key is kept in %s"},
    PlatformTextRow{PlatformText::board_no_name,
                    "ボードに送っていません: 最初は --name で名前を付けてください。リプレイは %s "
                    "にあります",
                    "not sent to the board: the first time, give a name with --name; the replay "
                    "is kept in %s"},
    PlatformTextRow{PlatformText::board_no_key_folder,
                    "ボードに送っていません: ボードのキーを残すセーブフォルダがありません",
                    "not sent to the board: there is no save folder to keep its key in"},
    PlatformTextRow{PlatformText::board_unreachable,
                    "ボード %s に届きません (%s)。リプレイは %s にあり、あとで --submit で送れます",
                    "cannot reach the board %s (%s); the replay is kept in %s, to send later "
                    "with --submit"},
    PlatformTextRow{PlatformText::board_out_of_reach, "ボード %s に届きません (%s)",
                    "cannot reach the board %s (%s)"},
    PlatformTextRow{PlatformText::board_refused, "ボードが受け付けませんでした: %s",
                    "the board did not take it: %s"},
    PlatformTextRow{
        PlatformText::board_refused_for_now,
        "ボードが今は受け付けません: %s リプレイは %s にあり、あとで --submit で送れます",
        "the board cannot take it now: %s The replay is kept in %s, to send later "
        "with --submit"},
    PlatformTextRow{PlatformText::board_broken, "ボード %s の答えが読めません (%s)",
                    "the board %s gave an answer that cannot be read (%s)"},
    PlatformTextRow{PlatformText::board_key_unknown,
                    "このボードは %s にあるキーのプレイヤーを知りません",
                    "this board has no player of the key kept in %s"},
    PlatformTextRow{PlatformText::board_key_unkept,
                    "ボードのキーを %s に残せません。このプレイヤーとしてはもう送れません",
                    "cannot keep the board's key in %s; no later derby can be sent as this "
                    "player"},
    PlatformTextRow{PlatformText::board_name_refused, "名前を「%s」にできません: %s",
                    "cannot take the name \"%s\": %s"},
    PlatformTextRow{PlatformText::board_waiting, "ボードの答えを待っています…",
                    "waiting for the board's answer..."},
    // `bangarotta --board URL --top`: a board as a table in the terminal.
    PlatformTextRow{PlatformText::board_top_heading,
                    "%s (レベル パワー %s・ミート %s・スピード %s)",
                    "%s (levels: Power %s, Contact %s, Speed %s)"},
    PlatformTextRow{PlatformText::board_top_rank, "順位", "Rank"},
    PlatformTextRow{PlatformText::board_top_name, "名前", "Name"},
    PlatformTextRow{PlatformText::board_top_score, "スコア", "Score"},
    PlatformTextRow{PlatformText::board_top_home_runs, "ＨＲ", "Home runs"},
    PlatformTextRow{PlatformText::board_top_day, "日付 (UTC)", "Date (UTC)"},
    PlatformTextRow{PlatformText::board_top_empty, "このボードにはまだ誰もいません",
                    "nobody is on this board yet"},
    PlatformTextRow{PlatformText::board_top_you, "← あなた", "<- you"},
    // The player's key, shown only when asked for.
    PlatformTextRow{PlatformText::board_key_shown,
                    "%s のキー: %s\nパスワードと同じように、人に見せないでください。別のブラウザや"
                    "マシンで入れると、同じプレイヤーとして送れます。\n",
                    "Your key to %s: %s\nKeep it as you would a password. Entered in another "
                    "browser or on another machine, it sends derbies as the same player.\n"},
    PlatformTextRow{PlatformText::board_no_key,
                    "%s のキーはまだありません (最初に試合を送ったときにできます)",
                    "no key to %s is kept yet (the first derby sent makes one)"},
    PlatformTextRow{PlatformText::board_key_asked,
                    "%s のキーを入れてください: ", "Enter your key to %s: "},
    PlatformTextRow{PlatformText::board_key_malformed,
                    "キーは 16 進数 32 桁です。残したキーはそのままです",
                    "a key is 32 hexadecimal digits; the key kept is left as it was"},
    PlatformTextRow{PlatformText::board_key_taken,
                    "「%s」のキーを %s に残しました。このマシンからも同じプレイヤーとして送れます",
                    "the key is \"%s\"'s, kept in %s: derbies sent from here are that player's"},
    // What is wrong with an answer no board gives, in the line that says the board is broken.
    PlatformTextRow{PlatformText::board_answer_not_object, "JSON のオブジェクトではありません",
                    "not a JSON object"},
    PlatformTextRow{PlatformText::board_answer_status,
                    "HTTP の状態 %s で、ボードのエラーがありません",
                    "HTTP status %s without the board's error"},
    PlatformTextRow{PlatformText::board_answer_submission,
                    "送った試合の答えに欠けた項目か、型か範囲の違う項目があります",
                    "the submission's answer lacks a field or holds one of another type or out "
                    "of bounds"},
    PlatformTextRow{PlatformText::board_answer_key, "答えのキーが 16 進数 32 桁ではありません",
                    "the key in the answer is not 32 hexadecimal digits"},
    PlatformTextRow{PlatformText::board_answer_other_board, "頼んだボードの答えではありません",
                    "not the answer for the board asked for"},
    PlatformTextRow{PlatformText::board_answer_levels, "ボードのレベルが 0 から 20 ではありません",
                    "a level on the board is not 0 to 20"},
    PlatformTextRow{PlatformText::board_answer_row,
                    "ボードの行に欠けた項目か、型か範囲の違う項目があります",
                    "a row of the board lacks a field or holds one of another type or out of "
                    "bounds"},
    PlatformTextRow{PlatformText::board_answer_player, "プレイヤーの答えに番号か名前がありません",
                    "the player's answer lacks its number or name"},
};

// The lookups below never compare a row's id with the one asked for, so a misplaced row would
// silently give another message. If picture_no_pixels and picture_file_too_large changed places, a
// picture without pixels would be called too large, with no value for the megabytes. A new row
// therefore goes where its id stands in the enum, not merely beside related texts.
static_assert(rows_in_id_order(kTexts), "each text's row is its id");
// Rows can be in order and still stop short, so the count is checked as well; the array takes its
// size from the rows written. Ids count from 0, hence the + 1. The id named here has to be the
// last one of the enum: when another is added after it, put the new one here, or an id without a
// row would go unnoticed and index past the table.
static_assert(kTexts.size() == static_cast<std::size_t>(PlatformText::board_answer_player) + 1,
              "every text has a row");

}  // namespace

// For values the caller has at hand. They are only viewed, so they must live until the call
// returns; a temporary string in the braces does, as when a refusal's reason is made by an inner
// platform_text call. With image_refused and the values "a.bmp" and "it has no pixels", the
// English line is "cannot load the image a.bmp: it has no pixels". Slots take text only, so
// numbers are turned into strings first.
std::string platform_text(Language language, PlatformText id,
                          std::initializer_list<std::string_view> values) {
    // The index is not checked at run time: an id must be one of the enum's named values, never a
    // number cast to it.
    return fill_in(in_language(kTexts[static_cast<std::size_t>(id)], language), values);
}

// For a message whose id and values were settled before the language was known. check_picture, for
// one, takes no language: it answers with a saying, and the words are chosen here. A BMP header
// asking for 9000 x 480 leaves the values "9000", "480" and "8192", which read in English as "its
// header asks for 9000 x 480 pixels, more than 8192 a side". Such a result can itself be a value
// for another text.
std::string platform_text(Language language, const PlatformSaying& saying) {
    // The same unchecked lookup as in the other form. The span views the saying's own strings
    // without copying them, and is needed only while the line is being filled in.
    return fill_in(in_language(kTexts[static_cast<std::size_t>(saying.id)], language),
                   std::span<const std::string>(saying.values));
}

// Gives a path as UTF-8, so that it can stand in a slot beside the Japanese. path::string() would
// not do everywhere: on Windows it answers in the system's narrow encoding, which need not be
// UTF-8.
std::string path_text(const std::filesystem::path& path) {
    std::u8string text = path.u8string();
    // Since C++20 u8string answers in char8_t, which does not convert to std::string, so the bytes
    // are copied one by one. Their values stay as they are; the length counts bytes, not
    // characters, so a kana in a folder's name adds three.
    return std::string(text.begin(), text.end());
}

// The rows as they are written, in both languages and with their %s slots unfilled, for code that
// needs the texts themselves rather than a finished line. The row at index i is the one whose id
// has the value i.
std::span<const Translated<PlatformText>> platform_text_table() {
    // A view of the constant table, not a copy: it stays valid for the whole run, and nobody has
    // to free it.
    return kTexts;
}
