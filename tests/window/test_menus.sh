#!/usr/bin/env bash
# Drives the real game's menus with the mouse in a virtual X server: the title, LEVEL UP with a
# level bought, back to the title, START, and a click on the first opponent that starts a derby.
# The level is still there after a restart: a second level bought then costs the next price.
# Screenshots of every screen are kept in the build folder to look at.
# Usage: test_menus.sh GAME_DIR BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_lib.sh
. "$here/window_lib.sh"

# Progress slots and the prices of the first two power levels.
readonly kPointsSlot=41
readonly kPowerSlot=42
readonly kStartPoints=5000
readonly kFirstPrice=1000
readonly kSecondPrice=1500
# Opponent 0's tile centre and the power row's raise button, as the tables and the screen lay
# them out.
readonly kTileX=110 kTileY=100
readonly kPowerButtonX=550 kPowerButtonY=125
readonly kLitButtonColour="#FF4040"

start_lit() { title_item_lit "$1" 260 && title_shown "$1"; }
level_up_lit() { title_item_lit "$1" 300 && title_shown "$1"; }
power_button_lit() {
    panel_shown "$1" &&
        [ "$(count_colour "$1" 500 100 100 50 "$kLitButtonColour")" -gt 1000 ]
}
# The hovered tile's frame lights: its square differs from the screenshot without the pointer.
tile_signature() {
    convert "$1" -crop 180x180+$((kTileX * 2 - 90))+$((kTileY * 2 - 90)) +repage -format '%#' info:
}
tile_lit() {
    select_shown "$1" &&
        [ "$(tile_signature "$1")" != "$(tile_signature "$build_dir/menus_select.png")" ]
}

buy_power_level() {
    local points_after=$1 level_after=$2 shot=$3
    point_at "$kPowerButtonX" "$kPowerButtonY"
    wait_for_screen "$shot" "lit power button" power_button_lit
    click 1
    wait_for_int save/save.dat "$kPointsSlot" "$points_after"
    [ "$(int_at save/save.dat "$kPowerSlot")" = "$level_after" ] ||
        fail "power level in the file is $(int_at save/save.dat "$kPowerSlot"), not $level_after"
    # One press buys one level, however long it is held.
    sleep 0.5
    [ "$(int_at save/save.dat "$kPointsSlot")" = "$points_after" ] || fail "one click bought twice"
}

open_level_up() {
    point_at 300 320
    wait_for_screen "$build_dir/$1" "title with LEVEL UP lit" level_up_lit
    click 1
    wait_for_screen "$build_dir/$2" "level-up screen" panel_shown
}

inside() {
    local work=$1
    build_dir=$2
    cd "$work"
    write_progress save/save.dat 0=1 "$kPointsSlot=$kStartPoints"
    start_game

    open_level_up menus_title.png menus_level_up.png
    [ "$(int_at save/save.dat "$kPointsSlot")" = "$kStartPoints" ] ||
        fail "the LEVEL UP click bought something"
    buy_power_level $((kStartPoints - kFirstPrice)) 1 "$build_dir/menus_level_up_lit.png"
    shoot "$build_dir/menus_level_bought.png"

    click 3
    wait_for_screen "$build_dir/menus_title_back.png" "title after the right click" title_shown
    point_at 300 280
    wait_for_screen "$build_dir/menus_title_start.png" "title with START lit" start_lit
    click 1
    wait_for_screen "$build_dir/menus_select.png" "opponent select" select_shown
    point_at "$kTileX" "$kTileY"
    wait_for_screen "$build_dir/menus_select_hover.png" "lit opponent tile" tile_lit
    click 1
    wait_for_screen "$build_dir/menus_derby.png" "pitch view" pitch_view_shown
    quit_game

    start_game
    open_level_up menus_title_restart.png menus_level_up_restart.png
    buy_power_level $((kStartPoints - kFirstPrice - kSecondPrice)) 2 \
        "$build_dir/menus_level_up_restart_lit.png"
    quit_game
    echo "menus test passed; screenshots in $build_dir/menus_*.png"
}

if [ "${1:-}" = "--inside" ]; then
    inside "$2" "$3"
    exit 0
fi

[ $# -eq 2 ] || fail "usage: $0 GAME_DIR BUILD_DIR"
run_in_xvfb "$0" "$(cd "$1" && pwd)" "$(cd "$2" && pwd)"
