#!/usr/bin/env bash
# The Windows game's start under wine, beside the same floor under wine: from exec to the first
# presented frame of the title (the floor's first frame), as the frame log tells it, the median
# of RUNS runs each. One wine prefix, booted and warmed first, serves every run, so neither side
# pays for wine's own first start. Prints one line: game_ms floor_ms ratio.
# Usage (in an X server): bench/wine_start.sh BUILD_WIN_DIR RUNS
set -euo pipefail
build_win=$(cd "$1" && pwd)
runs=$2
readonly kTitleState=1
readonly kFloorState=0
readonly kTimeoutMs=60000

work=$(mktemp -d)
trap 'WINEPREFIX="$work/prefix" wineserver --kill 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1
# The boot's own server lingers a moment; a persistent one can only start once it has gone.
wineserver --wait
wineserver --persistent=600
cp -R "$build_win/game" "$work/game"
mkdir -p "$work/game/save"

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Milliseconds from exec to the first logged frame of STATE, the frame log's rows being
# "frame,state,...": polled every few milliseconds, closer than wine's start varies.
one_start() {
    local exe=$1 state=$2 log="$work/frames.csv"
    rm -f "$log"
    local start
    start=$(now_ms)
    BANGAROTTA_FRAME_LOG="$log" wine "$exe" 2>/dev/null &
    local pid=$!
    until [ -f "$log" ] && awk -F, -v s="$state" 'NR > 1 && $2 == s { found = 1 } END { exit !found }' "$log"; do
        if [ $(($(now_ms) - start)) -gt "$kTimeoutMs" ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "wine_start: no frame of state $state from $exe" >&2
            kill "$pid" 2>/dev/null || true
            return 1
        fi
        sleep 0.005
    done
    echo $(($(now_ms) - start))
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

median_start() {
    local exe=$1 state=$2 times=()
    for _ in $(seq "$runs"); do
        times+=("$(one_start "$exe" "$state")")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# Wine's first start of any program loads its own libraries from disk: not the game's to pay.
one_start "$build_win/floor.exe" "$kFloorState" >/dev/null
cd "$work/game"
game=$(median_start "$work/game/bangarotta.exe" "$kTitleState")
floor=$(median_start "$build_win/floor.exe" "$kFloorState")
awk -v g="$game" -v f="$floor" 'BEGIN { printf "game_ms=%s floor_ms=%s ratio=%.2f\n", g, f, g / f }'
