#!/usr/bin/env bash
# The volume keys in the real window: - and + (the keypad's too) and M change the volume, which
# the game keeps in settings.txt in its save folder beside save.dat and keyconfig.dat (whose bytes
# stay the game's own) and reads at the next start; --volume starts one run elsewhere and keeps
# nothing; a settings file the game cannot read is said in one line, and the game plays on and
# replaces it at the next change. No audio device is needed: SDL's dummy driver plays to nowhere.
# Usage: test_sound.sh GAME_DIR BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_lib.sh
. "$here/window_lib.sh"

# Waits until the settings file says `expected`, the game having seen the keys.
expect_settings() {
    local expected=$1 waited=0
    until [ -f save/settings.txt ] && grep -v '^#' save/settings.txt | paste -sd' ' - |
        grep -qx "$expected"; do
        [ "$waited" -lt $((kWaitSeconds * 10)) ] ||
            fail "save/settings.txt holds '$(cat save/settings.txt 2>/dev/null)', not '$expected'"
        alive
        sleep 0.1
        waited=$((waited + 1))
    done
}

press() {
    xdotool windowfocus --sync "$window"
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.1
    done
}

inside() {
    local work=$1
    cd "$work"
    export SDL_AUDIODRIVER=dummy
    start_game ./bangarotta --lang en
    expect_first_start_saves save
    [ ! -e save/settings.txt ] || fail "a first start wrote settings.txt before any change"
    press minus minus KP_Subtract
    expect_settings "volume=70 muted=no"
    press m
    expect_settings "volume=70 muted=yes"
    press equal
    expect_settings "volume=80 muted=no"
    press m KP_Add
    expect_settings "volume=90 muted=no"
    quit_game
    local saves
    saves=$(cat save/save.dat save/keyconfig.dat | md5sum)

    # Kept: the next start reads it and writes nothing until the next change.
    local before
    before=$(stat -c %Y.%s save/settings.txt)
    start_game ./bangarotta --lang en --volume 20
    sleep 1
    quit_game
    [ "$(stat -c %Y.%s save/settings.txt)" = "$before" ] || fail "--volume rewrote settings.txt"
    expect_settings "volume=90 muted=no"

    # Broken: said once, the default used, and the next change writes a good file.
    echo "volume=ninety" >save/settings.txt
    game_log=broken.log start_game ./bangarotta --lang en
    press minus
    expect_settings "volume=90 muted=no"
    quit_game
    grep -qF "save/settings.txt is not used: line 1 (\"volume=ninety\") is not understood" \
        broken.log || fail "the broken settings were not said: $(cat broken.log)"
    [ "$(cat save/save.dat save/keyconfig.dat | md5sum)" = "$saves" ] ||
        fail "the volume changed save.dat or keyconfig.dat"

    local status=0
    ./bangarotta --volume 101 2>refused.log >/dev/null || status=$?
    [ "$status" = 2 ] || fail "--volume 101 ended with $status, not 2"
    echo "sound test passed"
}

if [ "${1:-}" = "--inside" ]; then
    inside "$2" "$3"
    exit 0
fi

[ $# -eq 2 ] || fail "usage: $0 GAME_DIR BUILD_DIR"
run_in_xvfb "$0" "$(cd "$1" && pwd)" "$(cd "$2" && pwd)"
