#!/usr/bin/env bash
# The Debian package, as a player gets it: built by CPack, checked by lintian, installed with
# dpkg, its game checked for Debian's hardening, started by name under a virtual X server with a
# fresh home (from a folder that is not the game's), asked for its help, its version and a bad
# option, and removed, leaving the player's progress where it was. Needs root, as dpkg does.
# Usage: test_package.sh GAME_DIR BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_lib.sh
. "$here/window_lib.sh"

readonly kPackage=bangarotta
# ctest's status for a test that cannot run here.
readonly kSkipped=77
# Root's PATH leaves out the games; a player's has them.
readonly kGamesPath=/usr/games

# The installed game, from a folder of its own choosing, with the home given.
# Debian's hardening, as the build takes it from dpkg-buildflags (packaging/hardening.cmake): a
# position-independent executable whose relocations are read-only and bound at start, built with
# the stack protector and the C library's fortified calls.
expect_hardened() {
    local binary=$1 header segments dynamic symbols
    header=$(readelf -h "$binary")
    segments=$(readelf -lW "$binary")
    dynamic=$(readelf -d "$binary")
    symbols=$(readelf --dyn-syms -W "$binary")
    grep -q 'Type: *DYN' <<<"$header" || fail "$binary is not position-independent"
    grep -q 'GNU_RELRO' <<<"$segments" || fail "$binary has no read-only relocations (-z relro)"
    grep -q 'BIND_NOW' <<<"$dynamic" || fail "$binary binds its symbols lazily (no -z now)"
    grep -q ' __stack_chk_fail@' <<<"$symbols" ||
        fail "$binary has no stack protector (-fstack-protector-strong)"
    grep -qE ' __[a-z]+_chk@' <<<"$symbols" ||
        fail "$binary calls no fortified C library function (-D_FORTIFY_SOURCE)"
}

start_installed() {
    local home=$1
    shift
    # In English, whatever the locale: what it says is checked word for word.
    start_game env HOME="$home" PATH="$kGamesPath:$PATH" bangarotta --lang en "$@"
}

geometry_of_window() {
    xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'
}

inside() {
    local work=$1
    local save=$work/home/.local/share/bangarotta/save

    # First start: a home with nothing in it, from a folder without the game's data.
    mkdir -p "$work/home" "$work/elsewhere"
    cd "$work/elsewhere"
    start_installed "$work/home"
    expect_caption Bangarotta
    expect_first_start_saves "$save"
    [ ! -e "$work/elsewhere/save" ] || fail "the game wrote into the working folder"
    quit_game
    ! grep -q "cannot" stderr.log || fail "the first start said: $(cat stderr.log)"

    # Again from the root folder, the data folder named by XDG_DATA_HOME, at the window size asked.
    cd /
    local xdg=$work/xdg
    game_log=$work/root.log
    start_game env HOME="$work/home" XDG_DATA_HOME="$xdg" PATH="$kGamesPath:$PATH" \
        bangarotta --scale 1
    expect_caption
    [ "$(geometry_of_window)" = "640x480" ] || fail "--scale 1 opened $(geometry_of_window)"
    expect_first_start_saves "$xdg/bangarotta/save"
    quit_game
    game_log=stderr.log

    # A home that cannot hold the save folder: said once, and the game plays on.
    cd "$work/elsewhere"
    : >stderr.log
    echo "not a folder" >"$work/plain_file"
    start_installed "$work/plain_file"
    sleep 3
    alive
    quit_game
    local said
    said=$(grep -c "cannot make the save folder $work/plain_file/.local/share/bangarotta/save" stderr.log || true)
    [ "$said" = 1 ] || fail "the unwritable home was said $said times: $(cat stderr.log)"
    ! grep -q "save.dat cannot be written" stderr.log || fail "the failed save was said twice over"
}

if [ "${1:-}" = "--inside" ]; then
    inside "$2"
    exit 0
fi

[ $# -eq 2 ] || fail "usage: $0 GAME_DIR BUILD_DIR"
build_dir=$(cd "$2" && pwd)
if [ "$(id -u)" -ne 0 ]; then
    echo "the package test installs with dpkg and needs root; skipped"
    exit "$kSkipped"
fi
if dpkg-query -W -f='${Status}' "$kPackage" 2>/dev/null | grep -q 'install ok installed'; then
    echo "$kPackage is already installed here; the package test installs and removes its own"
    exit "$kSkipped"
fi
for tool in lintian dpkg-shlibdeps xvfb-run xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

version=$("$build_dir/game/bangarotta" --version | sed -n 's/^bangarotta //p')
[ -n "$version" ] || fail "bangarotta --version gave no version"
deb=$build_dir/${kPackage}_${version}_amd64.deb
rm -f "$deb"
# What `cmake --build BUILD --target package` runs once the build is done; the build itself is
# left alone, as other tests read its files meanwhile.
cpack --config "$build_dir/CPackConfig.cmake" -B "$build_dir" >"$build_dir/package.log" 2>&1 ||
    fail "cannot build the package: $(tail -n 20 "$build_dir/package.log")"
[ -f "$deb" ] || fail "no $deb after building the package"

lintian_log=$build_dir/lintian.log
lintian --fail-on error "$deb" >"$lintian_log" 2>&1 ||
    fail "lintian finds errors in the package: $(cat "$lintian_log")"
echo "lintian:"
cat "$lintian_log"

dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package depends on no SDL library"
dpkg-deb -f "$deb" Depends | grep -q libcurl4 || fail "the package depends on no libcurl"
[ "$(dpkg-deb -f "$deb" Recommends)" = "fonts-ipafont-gothic, ca-certificates" ] ||
    fail "the package recommends '$(dpkg-deb -f "$deb" Recommends)'"

work=$(mktemp -d)
trap 'dpkg -r "$kPackage" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i failed: $(cat "$work/dpkg.log")"
for file in /usr/games/bangarotta /usr/share/games/bangarotta/dat/csv/pitcher.csv \
    /usr/share/applications/bangarotta.desktop /usr/share/metainfo/bangarotta.metainfo.xml \
    /usr/share/icons/hicolor/16x16/apps/bangarotta.png \
    /usr/share/icons/hicolor/256x256/apps/bangarotta.png /usr/share/man/man6/bangarotta.6.gz \
    /usr/share/doc/bangarotta/copyright; do
    [ -f "$file" ] || fail "the package did not install $file"
done
[ ! -e /usr/share/games/bangarotta/save ] || fail "the package carries a save folder"
expect_hardened /usr/games/bangarotta

# The command line, without a display: help and version on stdout with status 0; a bad option
# one line and the usage on stderr with status 2.
cd "$work"
PATH="$kGamesPath:$PATH" bangarotta --help >help.txt || fail "--help ended with status $?"
grep -q -- "--save-dir DIR" help.txt || fail "--help says: $(cat help.txt)"
[ "$(PATH="$kGamesPath:$PATH" bangarotta --version)" = "bangarotta $version" ] ||
    fail "--version says '$(PATH="$kGamesPath:$PATH" bangarotta --version)'"
status=0
PATH="$kGamesPath:$PATH" bangarotta --lang en --scale 0 >bad.out 2>bad.err || status=$?
[ "$status" = 2 ] || fail "a bad --scale ended with status $status, not 2"
[ ! -s bad.out ] || fail "a bad option printed on stdout: $(cat bad.out)"
[ "$(head -n 1 bad.err)" = "bangarotta: --scale needs a whole number from 1 to 8, not '0'" ] ||
    fail "a bad option said: $(head -n 1 bad.err)"
sed -n 2p bad.err | grep -q "^Usage: bangarotta" || fail "a bad option gave no usage: $(cat bad.err)"

timeout 240 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$work"

dpkg -r "$kPackage" >"$work/dpkg.log" 2>&1 || fail "dpkg -r failed: $(cat "$work/dpkg.log")"
[ ! -e /usr/games/bangarotta ] || fail "dpkg -r left /usr/games/bangarotta"
[ ! -e /usr/share/games/bangarotta ] || fail "dpkg -r left /usr/share/games/bangarotta"
expect_saves_kept() {
    local folder=$1
    [ "$(stat -c %s "$folder/save.dat")" = 200 ] && [ "$(stat -c %s "$folder/keyconfig.dat")" = 144 ] ||
        fail "the saves in $folder did not outlive the package"
}
expect_saves_kept "$work/home/.local/share/bangarotta/save"
expect_saves_kept "$work/xdg/bangarotta/save"
echo "package test passed: $deb"
