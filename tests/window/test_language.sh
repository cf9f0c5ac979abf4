#!/usr/bin/env bash
# The game's language in the real window: --lang en shows the select screen in English, read
# back from a screenshot by OCR; an English locale does the same without the option, and so does
# a German one (a language the game does not speak is English); with no option in the C locale
# the same screen is the game's own Japanese. --help follows suit, LANGUAGE first. The caption is
# the language's.
# Screenshots are kept in the build folder to look at.
# Usage: test_language.sh GAME_DIR BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_lib.sh
. "$here/window_lib.sh"

# The select screen's two lines: the prompt at (20, 420) and the way back at (20, 0).
readonly kPromptBox="20 416 600 40"
readonly kBackBox="20 0 600 40"

# The white text of a picture rectangle as tesseract reads it: the text alone, black on white,
# enlarged as the window shows it.
read_text() {
    local file=$1 x=$2 y=$3 w=$4 h=$5
    convert "$file" -crop "$((w * 2))x$((h * 2))+$((x * 2))+$((y * 2))" +repage \
        -colorspace gray -threshold 99% -negate -bordercolor white -border 20 "$file.ocr.png"
    tesseract "$file.ocr.png" - --psm 7 -l eng 2>/dev/null | tr -s ' \n' ' '
}

# Starts the game in the given environment and language options, opens the select screen and
# keeps a screenshot of it as `shot`.
select_screen_as() {
    local shot=$1
    shift
    start_game env -u LC_ALL -u LC_MESSAGES -u LANGUAGE "$@"
    point_at 300 280
    wait_for_screen "$shot.title.png" "title" title_shown
    click 1
    wait_for_screen "$shot" "opponent select" select_shown
    quit_game
}

expect_english() {
    local shot=$1 prompt back
    prompt=$(read_text "$shot" $kPromptBox)
    back=$(read_text "$shot" $kBackBox)
    echo "$shot reads: '$prompt' / '$back'"
    [[ "$prompt" == *"Choose your opponent"* ]] || fail "the prompt reads '$prompt' (see $shot)"
    [[ "$back" == *"Right-click to go back to the title"* ]] ||
        fail "the way back reads '$back' (see $shot)"
}

inside() {
    local work=$1 build_dir=$2
    cd "$work"

    select_screen_as "$build_dir/language_en.png" LANG=C ./bangarotta --lang en
    expect_english "$build_dir/language_en.png"

    select_screen_as "$build_dir/language_locale.png" LANG=en_GB.UTF-8 ./bangarotta
    expect_english "$build_dir/language_locale.png"

    select_screen_as "$build_dir/language_german.png" LANG=de_DE.UTF-8 ./bangarotta
    expect_english "$build_dir/language_german.png"

    local shot=$build_dir/language_ja.png prompt
    select_screen_as "$shot" LANG=C ./bangarotta
    prompt=$(read_text "$shot" $kPromptBox)
    echo "$shot reads: '$prompt'"
    [[ "$prompt" != *"Choose"* && "$prompt" != *"opponent"* ]] ||
        fail "the C locale shows English: '$prompt' (see $shot)"
    # Japanese, not merely something else: the prompt is the Japanese build's own pixels,
    # twelve full-width characters of 32 pixels each, so its white reaches past x = 20 + 360.
    text_in "$shot" 360 420 40 32 "$kWhite" || fail "no Japanese prompt's width (see $shot)"
    ! text_in "$build_dir/language_en.png" 360 420 40 32 "$kWhite" ||
        fail "the English prompt is as wide as the Japanese one (see $build_dir/language_en.png)"

    env -u LC_ALL -u LC_MESSAGES LANG=C ./bangarotta --help | head -n 1 | grep -q '^使い方: bangarotta' ||
        fail "--help in the C locale: $(./bangarotta --help | head -n 1)"
    env -u LC_ALL -u LC_MESSAGES LANG=C ./bangarotta --lang en --help | head -n 1 |
        grep -q '^Usage: bangarotta' || fail "--lang en --help is not English"
    # Each variable alone, then LANGUAGE over the others; --lang over everything.
    local env_case options expected
    while IFS='|' read -r env_case options expected; do
        local said
        # shellcheck disable=SC2086 # the case is words for env and for the game
        said=$(env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE $env_case ./bangarotta $options \
            --help | head -n 1 | cut -d: -f1)
        [ "$said" = "$expected" ] ||
            fail "--help with $env_case $options begins '$said', not '$expected'"
    done <<'CASES'
LANG=fr_FR.UTF-8||Usage
LANG=ja_JP.UTF-8||使い方
LC_MESSAGES=en_US.UTF-8 LANG=ja_JP.UTF-8||Usage
LC_ALL=C LANG=en_US.UTF-8||使い方
LANGUAGE=en LANG=ja_JP.UTF-8||Usage
LANGUAGE=fr:ja LC_ALL=en_US.UTF-8||使い方
LANGUAGE=en LANG=ja_JP.UTF-8|--lang ja|使い方
CASES
    start_game env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C ./bangarotta --lang en
    expect_caption Bangarotta
    quit_game
    echo "language test passed; screenshots in $build_dir/language_*.png"
}

if [ "${1:-}" = "--inside" ]; then
    inside "$2" "$3"
    exit 0
fi

[ $# -eq 2 ] || fail "usage: $0 GAME_DIR BUILD_DIR"
command -v tesseract >/dev/null || fail "tesseract is not installed (tesseract-ocr)"
run_in_xvfb "$0" "$(cd "$1" && pwd)" "$(cd "$2" && pwd)"
