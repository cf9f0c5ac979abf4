# shellcheck shell=bash
# Helpers of the real-window tests that drive menus and derbies; sourced, never run alone.
# The window shows the 640 x 480 picture at twice its size, and SDL centres it on the screen, so
# every position here is a picture position, doubled and taken relative to the window.

readonly kWaitSeconds=20
readonly kPanelColour="#8080FF"
readonly kZoneColour="#FF0000"
readonly kWhite="#FFFFFF"
readonly kGrey="#808080"
# A line of 32-pixel text lights several hundred of the window's pixels; stray pixels of one
# colour in the pictures behind it stay far below this.
readonly kTextPixels=300

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The 32-bit little-endian integers of a file, one line.
ints_of() {
    od -An -v --endian=little -t d4 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# Integer `slot` (from 0) of a file of 32-bit integers.
int_at() {
    ints_of "$1" | cut -d' ' -f$(($2 + 1))
}

# 50 integers, as the progress file holds them, from "slot=value" pairs; the rest are 0.
write_progress() {
    local file=$1
    shift
    local values=()
    for _ in $(seq 50); do values+=(0); done
    for pair in "$@"; do values[${pair%%=*}]=${pair#*=}; done
    perl -e 'print pack("l<*", @ARGV)' "${values[@]}" >"$file"
}

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

sleep_until_ms() {
    local left=$(($1 - $(now_ms)))
    if [ "$left" -gt 0 ]; then
        sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
    fi
}

# Starts the game (the command given, ./bangarotta when none) and waits for its window; sets
# `pid` and `window`. Its stderr goes to `game_log`, stderr.log of the current folder by default.
start_game() {
    "${@:-./bangarotta}" 2>>"${game_log:-stderr.log}" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    # The class is the executable's name: xdotool cannot match the Japanese caption.
    window=$(timeout "$kWaitSeconds" xdotool search --sync --classname '^bangarotta$' | head -n 1) ||
        fail "no game window within ${kWaitSeconds} s; stderr: $(cat "${game_log:-stderr.log}")"
}

# The save files of a first start, waited for while the game writes them: progress with the
# first opponent open, and the default keys.
expect_first_start_saves() {
    local folder=$1
    local waited=0
    while [ ! -s "$folder/save.dat" ] || [ ! -s "$folder/keyconfig.dat" ]; do
        [ "$waited" -lt $((kWaitSeconds * 10)) ] || fail "no save files in $folder after ${kWaitSeconds} s"
        alive
        sleep 0.1
        waited=$((waited + 1))
    done
    sleep 1

    local size
    size=$(stat -c %s "$folder/save.dat")
    [ "$size" = 200 ] || fail "$folder/save.dat is $size bytes, not 200"
    local expected_save="1"
    for _ in $(seq 49); do expected_save+=" 0"; done
    [ "$(ints_of "$folder/save.dat")" = "$expected_save" ] ||
        fail "$folder/save.dat holds $(ints_of "$folder/save.dat")"

    size=$(stat -c %s "$folder/keyconfig.dat")
    [ "$size" = 144 ] || fail "$folder/keyconfig.dat is $size bytes, not 144"
    local buttons="1 3 2 0 4 5 11 13 6"
    local expected_keys="$buttons 203 200 205 208 46 45 2 3 4 $buttons 33 20 35 34 47 48 5 6 7"
    [ "$(ints_of "$folder/keyconfig.dat")" = "$expected_keys" ] ||
        fail "$folder/keyconfig.dat holds $(ints_of "$folder/keyconfig.dat")"
}

# The window's caption, the game's Japanese one unless told: xdotool matches only the legacy
# WM_NAME in its own "C" locale, so the window is found by class and its caption read after.
expect_caption() {
    local expected=${1:-バンガロッタ} caption
    caption=$(xdotool getwindowname "$window")
    [ "$caption" = "$expected" ] || fail "caption is '$caption', not '$expected'"
}

alive() {
    kill -0 "$pid" 2>/dev/null || fail "the game ended early; stderr: $(cat "${game_log:-stderr.log}")"
}

# Waits for the game to end on its own after `what`, and checks it ended with status 0.
expect_clean_exit() {
    local what=$1
    local waited=0
    while kill -0 "$pid" 2>/dev/null; do
        [ "$waited" -lt $((kWaitSeconds * 10)) ] || fail "$what did not end the game"
        sleep 0.1
        waited=$((waited + 1))
    done
    local status=0
    wait "$pid" || status=$?
    trap - EXIT
    [ "$status" = 0 ] ||
        fail "$what ended the game with status $status; stderr: $(cat "${game_log:-stderr.log}")"
}

# Escape ends the game with status 0.
quit_game() {
    xdotool windowfocus --sync "$window"
    xdotool key Escape
    expect_clean_exit "Escape"
}

point_at() {
    xdotool mousemove --window "$window" $(($1 * 2)) $(($2 * 2))
}

# A press held long enough for any frame to see it.
click() {
    xdotool mousedown "$1"
    sleep 0.1
    xdotool mouseup "$1"
}

shoot() {
    import -window "$window" "$1" || fail "cannot take a screenshot into $1"
}

# Pixels of exactly `colour` in the picture rectangle x y w h of a screenshot.
count_colour() {
    local file=$1 x=$2 y=$3 w=$4 h=$5 colour=$6
    convert "$file" -crop "$((w * 2))x$((h * 2))+$((x * 2))+$((y * 2))" +repage \
        -fill black +opaque "$colour" -fill white -opaque "$colour" \
        -format '%[fx:round(mean*w*h)]' info:
}

# Screen tests on a screenshot, by what the game itself draws in its fixed colours.
text_in() {
    [ "$(count_colour "$1" "$2" "$3" "$4" "$5" "$6")" -gt "$kTextPixels" ]
}
title_item_lit() {
    # $2: the item's text row, 260 for START, 300 for LEVEL UP.
    text_in "$1" 270 "$2" 130 32 "$kWhite" && ! text_in "$1" 270 "$2" 130 32 "$kGrey"
}
title_item_grey() {
    text_in "$1" 270 "$2" 130 32 "$kGrey" && ! text_in "$1" 270 "$2" 130 32 "$kWhite"
}
title_shown() {
    ! panel_shown "$1" && { title_item_lit "$1" 260 || title_item_grey "$1" 260; } &&
        { title_item_lit "$1" 300 || title_item_grey "$1" 300; }
}
# The large panel of the level-up and result screens, on its text-free bottom strip.
panel_shown() {
    [ "$(count_colour "$1" 20 454 600 6 "$kPanelColour")" -gt 12000 ]
}
select_shown() {
    ! panel_shown "$1" && text_in "$1" 20 420 380 32 "$kWhite" && text_in "$1" 20 0 470 32 "$kWhite"
}
# The strike zone's red square stands only in the pitch view.
pitch_view_shown() {
    ! panel_shown "$1" && [ "$(count_colour "$1" 270 290 90 80 "$kZoneColour")" -gt 200 ]
}
# The field view keeps the HUD of the pitch view but has no strike zone.
field_view_shown() {
    ! panel_shown "$1" && [ "$(count_colour "$1" 270 290 90 80 "$kZoneColour")" -eq 0 ] &&
        text_in "$1" 20 20 200 92 "$kWhite"
}

# Takes screenshots into `file` until `test` holds on one, or fails after kWaitSeconds.
wait_for_screen() {
    local file=$1 what=$2
    shift 2
    local deadline=$(($(now_ms) + kWaitSeconds * 1000))
    while true; do
        alive
        shoot "$file"
        if "$@" "$file"; then
            return 0
        fi
        [ "$(now_ms)" -lt "$deadline" ] || fail "no $what within ${kWaitSeconds} s (see $file)"
        sleep 0.2
    done
}

# Gives up from the pitch view with the right button until the result panel shows in `shot`, or
# fails after `seconds`; a ball in play or a home-run display runs out first. With `pitch_shot`,
# the first pitch view seen is kept there.
give_up_to_result() {
    local shot=$1 seconds=$2 pitch_shot=${3:-}
    local deadline=$(($(now_ms) + seconds * 1000))
    while true; do
        alive
        shoot "$shot"
        panel_shown "$shot" && return 0
        [ "$(now_ms)" -lt "$deadline" ] || fail "no result panel within ${seconds} s"
        if pitch_view_shown "$shot"; then
            if [ -n "$pitch_shot" ] && [ ! -e "$pitch_shot" ]; then
                cp "$shot" "$pitch_shot"
            fi
            click 3
        fi
        sleep 0.3
    done
}

# Waits until integer `slot` of a file reads `value`.
wait_for_int() {
    local file=$1 slot=$2 value=$3
    local deadline=$(($(now_ms) + kWaitSeconds * 1000))
    until [ -s "$file" ] && [ "$(int_at "$file" "$slot")" = "$value" ]; do
        alive
        [ "$(now_ms)" -lt "$deadline" ] ||
            fail "$file slot $slot is not $value but $(int_at "$file" "$slot") after ${kWaitSeconds} s"
        sleep 0.1
    done
}

# Copies the runtime folder into a fresh temporary one with an empty save folder, and runs
# `script --inside WORK BUILD_DIR` in a virtual X server there.
run_in_xvfb() {
    local script=$1 game_dir=$2 build_dir=$3
    for tool in xvfb-run xdotool import convert od perl timeout; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
    [ -x "$game_dir/bangarotta" ] || fail "no game at $game_dir/bangarotta"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp -r "$game_dir/." "$work/"
    rm -rf "$work/save"
    mkdir "$work/save"
    timeout 240 xvfb-run -a -s "-screen 0 1280x1024x24" "$script" --inside "$work" "$build_dir"
}
