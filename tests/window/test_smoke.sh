#!/usr/bin/env bash
# Plays the real game in a virtual X server: the window opens with its caption at twice the
# picture's size, the first start writes fresh save files, a screenshot is kept in the build
# folder to look at, and Escape ends the game with status 0.
# Usage: test_smoke.sh GAME_DIR BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_lib.sh
. "$here/window_lib.sh"

readonly kCaption="バンガロッタ"

inside() {
    local work=$1 build_dir=$2
    cd "$work"
    ./bangarotta 2>"$work/stderr.log" &
    local pid=$!
    # Whatever happens below, the game does not outlive the test.
    trap 'kill "$pid" 2>/dev/null || true' EXIT

    local window
    # The Japanese caption cannot be searched for: xdotool matches the legacy WM_NAME in its own
    # "C" locale. The class is the executable's name; the caption is checked after.
    window=$(timeout "$kWaitSeconds" xdotool search --sync --classname '^bangarotta$' | head -n 1) ||
        fail "no game window within ${kWaitSeconds} s; stderr: $(cat "$work/stderr.log")"
    local caption
    caption=$(xdotool getwindowname "$window")
    [ "$caption" = "$kCaption" ] || fail "caption is '$caption', not '$kCaption'"
    local geometry
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    [ "$geometry" = "1280x960" ] || fail "window is $geometry, not 1280x960 on a 1280x1024 screen"

    # The first frames load everything and write the save files.
    local waited=0
    while [ ! -s save/save.dat ] || [ ! -s save/keyconfig.dat ]; do
        [ "$waited" -lt $((kWaitSeconds * 10)) ] || fail "no save files after ${kWaitSeconds} s"
        kill -0 "$pid" 2>/dev/null || fail "the game ended early; stderr: $(cat "$work/stderr.log")"
        sleep 0.1
        waited=$((waited + 1))
    done
    sleep 1

    local size
    size=$(stat -c %s save/save.dat)
    [ "$size" = 200 ] || fail "save/save.dat is $size bytes, not 200"
    local expected_save="1"
    for _ in $(seq 49); do expected_save+=" 0"; done
    [ "$(ints_of save/save.dat)" = "$expected_save" ] ||
        fail "save/save.dat holds $(ints_of save/save.dat)"

    size=$(stat -c %s save/keyconfig.dat)
    [ "$size" = 144 ] || fail "save/keyconfig.dat is $size bytes, not 144"
    local buttons="1 3 2 0 4 5 11 13 6"
    local expected_keys="$buttons 203 200 205 208 46 45 2 3 4 $buttons 33 20 35 34 47 48 5 6 7"
    [ "$(ints_of save/keyconfig.dat)" = "$expected_keys" ] ||
        fail "save/keyconfig.dat holds $(ints_of save/keyconfig.dat)"

    kill -0 "$pid" 2>/dev/null || fail "the game ended early; stderr: $(cat "$work/stderr.log")"
    import -window root "$build_dir/smoke_screenshot.png" ||
        fail "cannot take the screenshot"

    quit_game
    echo "smoke test passed; screenshot in $build_dir/smoke_screenshot.png"
}

if [ "${1:-}" = "--inside" ]; then
    inside "$2" "$3"
    exit 0
fi

[ $# -eq 2 ] || fail "usage: $0 GAME_DIR BUILD_DIR"
run_in_xvfb "$0" "$(cd "$1" && pwd)" "$(cd "$2" && pwd)"
