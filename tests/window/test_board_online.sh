#!/usr/bin/env bash
# Plays today's daily derby in the real window against a real board server the test starts on a
# loopback port (the build's bangarotta-board, on the copied tables): `--board URL --daily --name
# Tester` clicks the day's opponent, gives up to the result, and the derby is submitted there:
# the terminal says its rank and the panel shows it; the key is kept in save/board-keys.txt,
# readable by the player alone, and progress is neither read nor written. `--top daily` prints
# the board with the player at the rank the server gave. Then, with the server stopped, two
# derbies in Japanese: the board out of reach is said once, each panel says so, and both
# replays stay in save/replays/; with the server back on its port, `--submit` sends the newest
# with the kept key. Every opponent's row in the copied tables is cut to fewer balls than its
# quota, so that the give-up opens at once whoever the day's opponent is.
# Usage: test_board_online.sh GAME_DIR BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_lib.sh
. "$here/window_lib.sh"

readonly kBalls=2
readonly kDerbyEndSeconds=30
readonly kName=Tester
# The rank's line of a board derby's panel, and the line the board's name stands on.
readonly kRankX=220 kRankY=340
readonly kBoardX=220 kBoardY=288

cut_every_opponents_balls() {
    local table=dat/csv/norma.csv
    awk -F, -v OFS=, -v balls="$kBalls" \
        '/^\// { print; next } { row++ } row > 2 { $1 = balls } { print }' "$table" >"$table.new"
    mv "$table.new" "$table"
    [ "$(grep -v '^/' "$table" | tail -n +3 | cut -d, -f1 | sort -u)" = "$kBalls" ] ||
        fail "cannot cut the balls of $table"
}

# Starts the board server on the copied tables, on `port` (any free one when 0); sets `server`
# and `url`.
start_server() {
    local port=$1
    "$build_dir/bangarotta-board" --data "$work/board-data" --game "$work" --port "$port" \
        --quiet >"$work/server.out" 2>>"$work/server.log" &
    server=$!
    local waited=0
    until url=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/server.out" 2>/dev/null); do
        [ "$waited" -lt $((kWaitSeconds * 10)) ] || fail "the board server did not start: $(cat "$work/server.log")"
        kill -0 "$server" 2>/dev/null || fail "the board server ended: $(cat "$work/server.log")"
        sleep 0.1
        waited=$((waited + 1))
    done
}

stop_server() {
    kill "$server"
    wait "$server" || true
}

# The centre of opponent `number`'s tile (counted from 1), from the copied table.
tile_of() {
    grep -v '^/' dat/csv/norma.csv | tail -n +3 | sed -n "$1p" |
        awk -F, '{ print $4 + 45, $5 + 45 }'
}

# Waits for the log to hold a line matching `pattern`.
wait_for_log() {
    local log=$1 pattern=$2 what=$3
    local deadline=$(($(now_ms) + kWaitSeconds * 1000))
    until grep -q -- "$pattern" "$log"; do
        alive
        [ "$(now_ms)" -lt "$deadline" ] || fail "no $what within ${kWaitSeconds} s: $(cat "$log")"
        sleep 0.2
    done
}

# Clicks the day's opponent and gives up to the result panel, kept in `shot`.
play_daily_to_result() {
    local shot=$1 opponent=$2
    local x y
    read -r x y <<<"$(tile_of "$opponent")"
    wait_for_screen "${shot%.png}_select.png" "opponent screen" select_shown
    point_at "$x" "$y"
    sleep 0.3
    click 1
    point_at 315 330
    give_up_to_result "$shot" "$kDerbyEndSeconds"
}

close_result() {
    point_at 320 240
    click 1
}

rank_shown() {
    text_in "$1" "$kRankX" "$kRankY" 120 48 "$kWhite"
}

inside() {
    work=$1
    build_dir=$2
    cd "$work"
    rm -f "$build_dir"/board_online_*.png
    cut_every_opponents_balls
    [ -x "$build_dir/bangarotta-board" ] || fail "no board server at $build_dir/bangarotta-board"
    trap 'kill "$server" 2>/dev/null || true; kill "$pid" 2>/dev/null || true' EXIT
    start_server 0
    local port=${url##*:}

    echo "== today's daily derby, sent to $url"
    game_log=online.log start_game ./bangarotta --board "$url" --daily --name "$kName" --lang en
    wait_for_log online.log "daily/[0-9-]*: Opponent " "the day's board in the terminal"
    local board opponent
    board=$(grep -o "daily/[0-9-]*: Opponent [0-9]*" online.log | head -n 1)
    opponent=${board##* }
    board=${board%%:*}
    play_daily_to_result "$build_dir/board_online_result.png" "$opponent"
    wait_for_log online.log "$board: rank [0-9]* on the board" "rank from the board"
    local rank
    rank=$(grep -o "$board: rank [0-9]*" online.log | grep -o '[0-9]*$')
    wait_for_screen "$build_dir/board_online_ranked.png" "the rank on the panel" rank_shown
    text_in "$build_dir/board_online_ranked.png" "$kBoardX" "$kBoardY" 250 32 "$kWhite" ||
        fail "the panel names no board (see $build_dir/board_online_ranked.png)"
    grep -q "you are on the board as \"$kName\"; your key is kept in .*save/board-keys.txt" \
        online.log || fail "the terminal was not told where the key is: $(cat online.log)"
    close_result
    wait_for_screen "$build_dir/board_online_after.png" "opponent screen after the result" \
        select_shown
    quit_game
    grep -qE '[0-9a-f]{32}' online.log && fail "the key was printed: $(cat online.log)"
    [ "$(stat -c %a save/board-keys.txt)" = 600 ] ||
        fail "save/board-keys.txt is readable by others: $(stat -c %a save/board-keys.txt)"
    [ ! -e save/save.dat ] && [ ! -e save/keyconfig.dat ] || fail "a board derby wrote progress"
    local replays=(save/replays/*.replay)
    [ "${#replays[@]}" = 1 ] || fail "expected one replay, found: ${replays[*]}"

    echo "== --top daily"
    ./bangarotta --board "$url" --top daily --lang en >top.txt 2>top.log ||
        fail "--top failed: $(cat top.log)"
    cat top.txt
    grep -qE "^ *$rank  $kName .*  <- you$" top.txt ||
        fail "--top does not show $kName at rank $rank: $(cat top.txt)"
    head -n 1 top.txt | grep -q "^$board (levels: Power" || fail "--top names another board"

    echo "== the server down: two derbies in Japanese"
    stop_server
    game_log=offline.log start_game ./bangarotta --board "$url" --daily --lang ja
    play_daily_to_result "$build_dir/board_online_down.png" "$opponent"
    wait_for_log offline.log "ボード $url に届きません" "the board out of reach, said"
    wait_for_screen "$build_dir/board_online_down_said.png" "the panel saying so" rank_shown
    close_result
    play_daily_to_result "$build_dir/board_online_down_again.png" "$opponent"
    sleep 2
    shoot "$build_dir/board_online_down_again.png"
    rank_shown "$build_dir/board_online_down_again.png" ||
        fail "the second panel says nothing of the board (see $build_dir/board_online_down_again.png)"
    quit_game
    [ "$(grep -c "に届きません" offline.log)" = 1 ] ||
        fail "the board out of reach was not said exactly once: $(cat offline.log)"
    replays=(save/replays/*.replay)
    [ "${#replays[@]}" = 3 ] || fail "expected three replays kept, found: ${replays[*]}"

    echo "== the server back: --submit"
    start_server "$port"
    ./bangarotta --board "$url" --submit "${replays[2]}" --lang en 2>submit.log ||
        fail "--submit failed: $(cat submit.log)"
    cat submit.log
    grep -q "$board: rank [0-9]* on the board" submit.log || fail "--submit said no rank"
    ./bangarotta --board "$url" --top daily --lang ja >top_ja.txt 2>&1 || fail "--top in Japanese"
    cat top_ja.txt
    grep -q "$kName .*← あなた" top_ja.txt || fail "--top in Japanese does not mark the player"
    stop_server
    echo "board online test passed; screenshots in $build_dir/board_online_*.png"
}

if [ "${1:-}" = "--inside" ]; then
    inside "$2" "$3"
    exit 0
fi

[ $# -eq 2 ] || fail "usage: $0 GAME_DIR BUILD_DIR"
run_in_xvfb "$0" "$(cd "$1" && pwd)" "$(cd "$2" && pwd)"
