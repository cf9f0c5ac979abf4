#!/usr/bin/env bash
# Plays a short derby against the first opponent in the real window: swings timed on the pitch
# cycle, a screenshot of the pitch view mid-pitch and of the field view when a swing meets the
# ball, the give-up with the right button, the result panel closed with a click (the progress
# file is written), and Escape with status 0. The opponent's row in the copied tables is cut to
# four balls so that the give-up opens after the third pitch and the run stays short. The replay
# the game kept of the derby, played headless by the replay runner, reaches the points and the
# best score the window saved.
# Usage: test_derby.sh GAME_DIR BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_lib.sh
. "$here/window_lib.sh"

readonly kBalls=4
readonly kSwungPitches=3
readonly kTileX=110 kTileY=100
# The pitch cycle at 60 frames a second: the first pitch of a derby starts 183 frames after the
# click on the opponent, and batter 28 meets it when the button goes down 113 to 131 frames
# later, best at 122; while no ball is put in play, pitches follow every 301 frames.
readonly kFirstSwingMs=5083
readonly kPitchPeriodMs=5017
readonly kMidPitchBeforeSwingMs=400
readonly kFlightShotAfterSwingMs=700
readonly kDerbyEndSeconds=45
# Slot 3 of the progress file, opponent 3's flag, is 0 in the file written at the first start;
# only the save that closes the result writes the start-up flags back.
readonly kSettledSlot=3
# The progress file's slots of the first opponent's best score and of the points.
readonly kBestScoreSlot=20
readonly kPointsSlot=41

# Row 0 of the opponents, the first line after the two header lines that is not a comment.
cut_first_opponent_balls() {
    local table=dat/csv/norma.csv
    awk -F, -v OFS=, -v balls="$kBalls" \
        '/^\// { print; next } { row++ } row == 3 { $1 = balls } { print }' \
        "$table" >"$table.new"
    mv "$table.new" "$table"
    grep -v '^/' "$table" | sed -n 3p | grep -q "^$kBalls," || fail "cannot cut the balls of $table"
}

start_lit() { title_item_lit "$1" 260 && title_shown "$1"; }

# Swings on each pitch until one meets the ball; answers 0 when one did.
swing_at_pitches() {
    local first_click_ms=$1
    for pitch in $(seq 0 $((kSwungPitches - 1))); do
        local swing_ms=$((first_click_ms + kFirstSwingMs + pitch * kPitchPeriodMs))
        local mid_pitch_shot=""
        if [ "$pitch" = 0 ]; then
            # A screenshot takes longer than the swing can wait: it runs beside the swing.
            sleep_until_ms $((swing_ms - kMidPitchBeforeSwingMs))
            shoot "$build_dir/derby_pitch.png" &
            mid_pitch_shot=$!
        fi
        sleep_until_ms "$swing_ms"
        click 1
        if [ -n "$mid_pitch_shot" ]; then
            wait "$mid_pitch_shot" || fail "cannot take the mid-pitch screenshot"
            pitch_view_shown "$build_dir/derby_pitch.png" ||
                fail "no pitch view mid-pitch (see $build_dir/derby_pitch.png)"
        fi
        sleep_until_ms $((swing_ms + kFlightShotAfterSwingMs))
        shoot "$build_dir/derby_after_swing_$pitch.png"
        if field_view_shown "$build_dir/derby_after_swing_$pitch.png"; then
            mv "$build_dir/derby_after_swing_$pitch.png" "$build_dir/derby_field.png"
            echo "pitch $((pitch + 1)) was hit; field view in $build_dir/derby_field.png"
            return 0
        fi
        alive
    done
    echo "no swing met the ball this time"
    return 1
}

inside() {
    local work=$1
    build_dir=$2
    cd "$work"
    rm -f "$build_dir"/derby_*.png
    cut_first_opponent_balls
    start_game

    point_at 300 280
    wait_for_screen "$build_dir/derby_title.png" "title with START lit" start_lit
    click 1
    wait_for_screen "$build_dir/derby_select.png" "opponent select" select_shown
    [ "$(int_at save/save.dat "$kSettledSlot")" = 0 ] || fail "save/save.dat is not fresh"
    point_at "$kTileX" "$kTileY"
    sleep 0.3
    local click_ms
    click_ms=$(now_ms)
    click 1
    # The aim point rests where the bat's middle meets the plate.
    point_at 315 330

    swing_at_pitches "$click_ms" || true
    give_up_to_result "$build_dir/derby_result.png" "$kDerbyEndSeconds"
    # The click that closes the result settles the derby and writes the progress file.
    point_at 320 240
    click 1
    wait_for_int save/save.dat "$kSettledSlot" 1
    wait_for_screen "$build_dir/derby_select_after.png" "opponent select after the result" \
        select_shown
    quit_game

    local replays=(save/replays/*.replay)
    [ "${#replays[@]}" = 1 ] && [ -f "${replays[0]}" ] ||
        fail "expected one replay in save/replays/, found: ${replays[*]}"
    local played
    played=$("$build_dir/replay" --game . --replay "${replays[0]}") ||
        fail "the replay runner refused ${replays[0]}"
    echo "replay ${replays[0]} ($(stat -c %s "${replays[0]}") bytes): $played"
    local points best
    points=$(int_at save/save.dat "$kPointsSlot")
    best=$(int_at save/save.dat "$kBestScoreSlot")
    [[ "$played" == *"points $points, best score $best"* ]] ||
        fail "the replay ended with '$played', the window saved points $points, best score $best"
    echo "derby test passed; screenshots in $build_dir/derby_*.png"
}

if [ "${1:-}" = "--inside" ]; then
    inside "$2" "$3"
    exit 0
fi

[ $# -eq 2 ] || fail "usage: $0 GAME_DIR BUILD_DIR"
run_in_xvfb "$0" "$(cd "$1" && pwd)" "$(cd "$2" && pwd)"
