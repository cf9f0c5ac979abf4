#!/usr/bin/env bash
# Plays board derbies in the real window, on a save folder holding a player's own progress (every
# level bought, points, the first opponents open): `--daily 2027-01-03` opens straight on the
# opponent screen with the day's opponent alone open, a click plays it, the right button gives it
# up, and the result panel closes with a click back to that screen; `--board-derby 8` opens on
# its own opponent and Escape leaves. The player's progress file is the same byte for byte
# afterwards and no key file is made; the replay the game kept names its board, and the replay
# runner plays it to the score the game kept. The day's opponent's row in the copied tables is
# cut to four balls so that the give-up opens at once and the run stays short.
# Usage: test_board.sh GAME_DIR BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_lib.sh
. "$here/window_lib.sh"

readonly kBalls=4
readonly kDay=2027-01-03
# The day's opponent is the fifth (row 4): its tile's top-left corner is at 65, 180.
readonly kDayRow=4
readonly kDayTileX=110 kDayTileY=225
readonly kDerbyEndSeconds=30

# Row `kDayRow` of the opponents, counted from 0 among the rows after the two header lines.
cut_day_opponent_balls() {
    local table=dat/csv/norma.csv
    awk -F, -v OFS=, -v balls="$kBalls" -v row_wanted=$((kDayRow + 3)) \
        '/^\// { print; next } { row++ } row == row_wanted { $1 = balls } { print }' \
        "$table" >"$table.new"
    mv "$table.new" "$table"
    grep -v '^/' "$table" | sed -n $((kDayRow + 3))p | grep -q "^$kBalls," ||
        fail "cannot cut the balls of $table"
}

inside() {
    local work=$1
    build_dir=$2
    cd "$work"
    rm -f "$build_dir"/board_*.png
    cut_day_opponent_balls
    # The player's own: the first three opponents open, levels 20/20/20, 5000 points, a best
    # score against the fifth opponent.
    write_progress save/save.dat 0=1 1=1 2=1 24=777 41=5000 42=20 43=20 44=20
    local saved
    saved=$(md5sum <save/save.dat)

    game_log=daily.log start_game ./bangarotta --daily "$kDay" --lang en
    wait_for_screen "$build_dir/board_select.png" "opponent screen of the daily derby" select_shown
    grep -q "daily/$kDay: Opponent 5, levels: Power" daily.log ||
        fail "the terminal was not told the day's board: $(cat daily.log)"
    point_at "$kDayTileX" "$kDayTileY"
    sleep 0.3
    click 1
    point_at 315 330
    give_up_to_result "$build_dir/board_result.png" "$kDerbyEndSeconds" "$build_dir/board_pitch.png"
    point_at 320 240
    click 1
    wait_for_screen "$build_dir/board_select_after.png" "opponent screen after the result" \
        select_shown
    quit_game

    local replays=(save/replays/*.replay)
    [ "${#replays[@]}" = 1 ] && [ -f "${replays[0]}" ] ||
        fail "expected one replay in save/replays/, found: ${replays[*]}"
    [[ "${replays[0]}" == *"_daily-${kDay}_vs05_"* ]] || fail "the replay is named ${replays[0]}"
    local played
    played=$("$build_dir/replay" --game . --replay "${replays[0]}") ||
        fail "the replay runner refused ${replays[0]}"
    echo "replay ${replays[0]} ($(stat -c %s "${replays[0]}") bytes): $played"
    [[ "$played" == *"board daily/$kDay"* ]] || fail "the replay names no board: $played"

    game_log=board.log start_game ./bangarotta --board-derby 8 --lang en
    wait_for_screen "$build_dir/board_eight.png" "opponent screen of board 8" select_shown
    grep -q "opponent/8: Opponent 8, levels: Power" board.log ||
        fail "the terminal was not told the board: $(cat board.log)"
    quit_game

    [ "$(md5sum <save/save.dat)" = "$saved" ] || fail "save/save.dat changed: $(ints_of save/save.dat)"
    [ ! -e save/keyconfig.dat ] || fail "a board derby wrote save/keyconfig.dat"
    echo "board test passed; screenshots in $build_dir/board_*.png"
}

if [ "${1:-}" = "--inside" ]; then
    inside "$2" "$3"
    exit 0
fi

[ $# -eq 2 ] || fail "usage: $0 GAME_DIR BUILD_DIR"
run_in_xvfb "$0" "$(cd "$1" && pwd)" "$(cd "$2" && pwd)"
