#!/usr/bin/env bash
# The real game with its pictures, sounds or devices broken, one fault at a time: pictures
# missing, damaged, or too small for their grid of cells; sounds missing or damaged; no audio
# device; no Japanese font; a pad button out of range in the key file. Each time the game starts,
# says what happened in the lines expected (terminal and screen), plays on into the pitch view of
# a derby, ends with status 0 on Escape, and leaves the progress file as it was. A screenshot of
# each is kept in the build folder.
# Usage: test_fault_assets.sh GAME_DIR BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_lib.sh
. "$here/window_lib.sh"

readonly kTileX=110 kTileY=100
readonly kBootSeconds=2
# The first pitch starts three seconds into the pitch view; the shot waits for it to fly.
readonly kPitchSeconds=4

readonly kScreenLine="bangarotta: cannot load"

# Bytes that are no picture and no sound, the same every run.
garbage() {
    perl -e 'print substr("not a picture, not a sound. " x $ARGV[0], 0, $ARGV[0])' "$1"
}

break_pictures_missing() {
    rm image/GAZOU/TITLE.bmp image/GAZOU/BG.bmp image/P_GAZOU/TORVA_P.bmp
    expected=("cannot read the image image/GAZOU/TITLE.bmp"
        "cannot read the image image/GAZOU/BG.bmp"
        "cannot read the image image/P_GAZOU/TORVA_P.bmp"
        "$kScreenLine image/GAZOU/TITLE.bmp (see the terminal)")
}

break_pictures_damaged() {
    garbage 4000 >image/GAZOU/BG.bmp
    head -c 1000 image/GAZOU/TORIME.png >torime && mv torime image/GAZOU/TORIME.png
    # The select screen's background asks for 30000 x 30000 pixels.
    perl -e 'open(F, "+<", $ARGV[0]) or die; seek(F, 18, 0); print F pack("l<l<", 30000, 30000)' \
        image/GAZOU/BGmono.bmp
    expected=("cannot load the image image/GAZOU/BG.bmp: it is not a BMP or PNG picture"
        "cannot load the image image/GAZOU/TORIME.png"
        "cannot load the image image/GAZOU/BGmono.bmp: its header asks for 30000 x 30000"
        "$kScreenLine image/GAZOU/TORIME.png (see the terminal)")
}

break_sheets_too_small() {
    convert image/GAZOU/BG3.bmp -crop 1280x480+0+0 +repage BMP3:bg3 && mv bg3 image/GAZOU/BG3.bmp
    convert image/P_GAZOU/TORVA_P.bmp -crop 50x150+0+0 +repage BMP3:torva &&
        mv torva image/P_GAZOU/TORVA_P.bmp
    expected=("the image image/GAZOU/BG3.bmp is 1280 x 480, too small for 8 cells"
        "the image image/P_GAZOU/TORVA_P.bmp is 50 x 150, too small for 6 cells"
        "$kScreenLine image/P_GAZOU/TORVA_P.bmp (see the terminal)")
}

break_sounds() {
    # SDL's silent driver stands in for a sound card, so that the sounds are loaded at all.
    export SDL_AUDIODRIVER=dummy
    rm sound/hit5.wav
    garbage 3000 >sound/hit4.wav
    expected=("cannot load the sound sound/hit4.wav"
        "cannot load the sound sound/hit5.wav"
        "$kScreenLine sound/hit4.wav (see the terminal)")
}

break_audio_device() {
    export SDL_AUDIODRIVER=no_such_driver
    expected=("bangarotta: no sound, playing on silently")
}

break_font() {
    printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$PWD/no_fonts.conf"
    export FONTCONFIG_FILE=$PWD/no_fonts.conf
    expected=("bangarotta: no font with Japanese characters found")
}

# Pad button -1 in the key file: checked, and said, on every frame, but shown and echoed once.
break_key_file() {
    perl -e 'print pack("l<*", -1, 3, 2, 0, 4, 5, 11, 13, 6, 203, 200, 205, 208, 46, 45, 2, 3, 4,
        1, 3, 2, 0, 4, 5, 11, 13, 6, 33, 20, 35, 34, 47, 48, 5, 6, 7)' >save/keyconfig.dat
    expected=("CheckStatePad was given a bad value")
}
check_key_file() {
    local said
    said=$(grep -cF "CheckStatePad was given a bad value" stderr.log)
    [ "$said" = 1 ] || fail "key_file: the bad button was said $said times, not once"
}

# Plays into a derby without looking at the menus, which a missing font leaves blank.
play_into_derby() {
    local shot=$1
    sleep "$kBootSeconds"
    point_at 300 280
    click 1
    sleep 1
    point_at "$kTileX" "$kTileY"
    click 1
    point_at 315 330
    wait_for_screen "$shot" "pitch view" pitch_view_shown
    sleep "$kPitchSeconds"
    alive
    shoot "$shot"
}

run_case() {
    local fault=$1 base=$2
    local work=$base/$fault
    cp -r "$base/clean" "$work"
    (
        cd "$work"
        expected=()
        "break_$fault"
        local progress
        progress=$(ints_of save/save.dat)
        # In English, whatever the locale: what it says is checked word for word.
        start_game ./bangarotta --lang en
        play_into_derby "$build_dir/fault_$fault.png"
        quit_game
        for line in "${expected[@]}"; do
            grep -qF -- "$line" stderr.log ||
                fail "$fault: the game did not say '$line'; it said: $(cat stderr.log)"
        done
        if declare -F "check_$fault" >/dev/null; then
            "check_$fault"
        fi
        [ "$(ints_of save/save.dat)" = "$progress" ] ||
            fail "$fault: the progress file changed: $(ints_of save/save.dat)"
        echo "$fault: played on, said so, status 0, progress kept"
    )
}

inside() {
    local work=$1
    build_dir=$2
    cd "$work"
    rm -f "$build_dir"/fault_*.png
    local base
    base=$(mktemp -d -p "$work")
    mkdir "$base/clean"
    find . -mindepth 1 -maxdepth 1 ! -name "$(basename "$base")" -exec mv {} "$base/clean/" \;
    # Points, levels and a best score worth keeping; nothing in a derby left unfinished saves.
    write_progress "$base/clean/save/save.dat" 0=1 20=77700 41=5000 42=3 43=4 44=5
    for fault in pictures_missing pictures_damaged sheets_too_small sounds audio_device font \
        key_file; do
        run_case "$fault" "$base"
    done
    echo "asset fault test passed; screenshots in $build_dir/fault_*.png"
}

if [ "${1:-}" = "--inside" ]; then
    inside "$2" "$3"
    exit 0
fi

[ $# -eq 2 ] || fail "usage: $0 GAME_DIR BUILD_DIR"
run_in_xvfb "$0" "$(cd "$1" && pwd)" "$(cd "$2" && pwd)"
