#!/usr/bin/env bash
# Closes the real window, as a window manager's close button does, in every state of the game
# flow that the mouse can hold still: start-up (0), title (1), the select screen with the START
# click still held (2) and let go (3), level-up (4), pitching (100) and the result over the
# pitch view (96). Each time the game ends with status 0 and the save files are as they were;
# a derby closed mid-way is kept as one more replay.
# The states a ball in play passes through (90, 91, 92, 95) and the one-frame states 98 and 99
# cannot be held by mouse; the frame loop checks for closing in the same place for every state,
# and the fault tests close the game in each of them on the test platform.
# Usage: test_close_states.sh GAME_DIR BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_lib.sh
. "$here/window_lib.sh"

readonly kTileX=110 kTileY=100
# One ball and a norma of five: the give-up is open from the first frame of the pitch view.
readonly kBalls=1 kNorma=5

# Row 0 of the opponents, the first line after the two header lines that is not a comment.
shorten_first_opponent() {
    local table=dat/csv/norma.csv
    awk -F, -v OFS=, -v balls="$kBalls" -v norma="$kNorma" \
        '/^\// { print; next } { row++ } row == 3 { $1 = balls; $2 = norma } { print }' \
        "$table" >"$table.new"
    mv "$table.new" "$table"
    grep -v '^/' "$table" | sed -n 3p | grep -q "^$kBalls,$kNorma," ||
        fail "cannot shorten the first opponent of $table"
}

snapshot_saves() {
    rm -rf saves.before
    cp -r save saves.before
}

replays_kept() {
    if [ -d save/replays ]; then
        find save/replays -name '*.replay' | wc -l
    else
        echo 0
    fi
}

# Sends the close message and waits for the game to end on its own; with "derby", the derby it
# interrupts must be kept as a replay.
close_and_check() {
    local state=$1 derby=${2:-}
    local replays_before
    replays_before=$(replays_kept)
    "$build_dir/close_window" "$window" || fail "cannot send the close message ($state)"
    expect_clean_exit "closing in $state"
    diff -r -x replays saves.before save >/dev/null ||
        fail "closing in $state changed the save files: $(diff -r -x replays saves.before save || true)"
    local added=$(($(replays_kept) - replays_before)) expected=0
    [ -z "$derby" ] || expected=1
    [ "$added" = "$expected" ] || fail "closing in $state kept $added replays, not $expected"
    echo "closed in $state: status 0, save files as they were, replays kept: $added"
}

title_up() {
    start_game
    point_at 300 280
    wait_for_screen "$build_dir/close_title.png" "title" title_shown
}

to_select() {
    title_up
    click 1
    wait_for_screen "$build_dir/close_select.png" "opponent select" select_shown
}

to_pitching() {
    to_select
    point_at "$kTileX" "$kTileY"
    sleep 0.3
    click 1
    point_at 315 330
    wait_for_screen "$build_dir/close_pitching.png" "pitch view" pitch_view_shown
}

inside() {
    local work=$1
    build_dir=$2
    cd "$work"
    rm -f "$build_dir"/close_*.png
    shorten_first_opponent

    # Start-up: closed as soon as the window is there, whatever the first frames got done.
    snapshot_saves
    start_game
    "$build_dir/close_window" "$window" || fail "cannot send the close message (start-up)"
    local status=0
    wait "$pid" || status=$?
    trap - EXIT
    [ "$status" = 0 ] || fail "closing at start-up ended the game with status $status"
    for file in save/save.dat save/keyconfig.dat; do
        [ ! -e "$file" ] || [ "$(stat -c %s "$file")" -gt 0 ] || fail "$file is empty"
    done
    echo "closed at start-up: status 0"

    title_up
    snapshot_saves
    close_and_check "the title (1)"

    title_up
    snapshot_saves
    xdotool mousedown 1
    wait_for_screen "$build_dir/close_select_held.png" "opponent select" select_shown
    close_and_check "the select screen with the button held (2)"
    xdotool mouseup 1

    to_select
    snapshot_saves
    close_and_check "the select screen (3)"

    title_up
    point_at 300 320
    click 1
    wait_for_screen "$build_dir/close_level_up.png" "level-up screen" panel_shown
    snapshot_saves
    close_and_check "the level-up screen (4)"

    to_pitching
    snapshot_saves
    close_and_check "the pitch view (100)" derby

    to_pitching
    click 3
    wait_for_screen "$build_dir/close_result.png" "result panel" panel_shown
    snapshot_saves
    close_and_check "the result over the pitch view (96)" derby
    echo "close test passed; screenshots in $build_dir/close_*.png"
}

if [ "${1:-}" = "--inside" ]; then
    inside "$2" "$3"
    exit 0
fi

[ $# -eq 2 ] || fail "usage: $0 GAME_DIR BUILD_DIR"
build_dir=$(cd "$2" && pwd)
[ -x "$build_dir/close_window" ] || fail "no $build_dir/close_window; build it first"
run_in_xvfb "$0" "$(cd "$1" && pwd)" "$build_dir"
