#!/usr/bin/env bash
# Plays the real game in a virtual X server: the window opens with its caption at twice the
# picture's size, the first start writes fresh save files, a screenshot is kept in the build
# folder to look at, and Escape ends the game with status 0.
# Usage: test_smoke.sh GAME_DIR BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_lib.sh
. "$here/window_lib.sh"

inside() {
    local work=$1 build_dir=$2
    cd "$work"
    start_game
    expect_caption
    local geometry
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    [ "$geometry" = "1280x960" ] || fail "window is $geometry, not 1280x960 on a 1280x1024 screen"

    # The first frames load everything and write the save files.
    expect_first_start_saves save

    alive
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
