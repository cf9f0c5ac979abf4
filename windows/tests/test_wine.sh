#!/usr/bin/env bash
# Plays the Windows game under wine in a virtual X server, in a fresh wine prefix:
# - the zip, unpacked into a folder with a Japanese name: the window's caption, the first start's
#   save files in save/ beside the exe, F11 and Alt+Enter switching full screen, START lit under
#   the pointer and opening the opponent screen, --version on the console, Escape ending with
#   status 0, and a save folder with a Japanese name given by --save-dir;
# - the installer run silently: it installs the zip's files, starts nothing, and the installed
#   game keeps its progress in the prefix's %APPDATA%; the silent uninstall removes every file the
#   installer wrote and nothing else: not the progress, not the player's own files kept in the
#   game's folder;
# - the installer run silently into a folder that holds the player's own files: the game goes in
#   a bangarotta folder inside it, installing again goes there too, and uninstalling leaves the
#   folder as it was;
# - the installer's pages, given a folder of the player's: the game goes in a folder of its own,
#   and the finish page's Run starts it through the shell, not as the installer's own child.
# - Windows' interface language: the game and its caption in Japanese on a Japanese Windows and
#   in English on any other, the installer likewise with its Start-menu entries and its name in
#   the Apps list, and a second entry that plays in the other language. Wine takes the interface
#   language from the Linux locale's name; it cannot show a Windows whose display language
#   differs from its regional format, nor a language pack added to a Windows of another.
# - the board, through WinHTTP, against the Linux build's board server on a loopback port: a
#   board derby the automatic batter recorded, sent from a file with a Japanese name with --submit
#   and a Japanese name, its key kept in a save folder with a Japanese name, --top printing it
#   with the player's mark, --show-key printing the kept key, --enter-key taking it from standard
#   input into another save folder, and the server stopped said in one line. The window's own
#   sending is the Linux window test's (tests/window/test_board_online.sh): the same code on
#   both, but for the HTTP client's twin this covers.
# - the Windows replay runner gives the Linux runner's trace of the automatic batter's derbies.
# Screenshots are kept in BUILD_WIN_DIR/wine_*.png to look at.
# Usage: windows/tests/test_wine.sh BUILD_WIN_DIR LINUX_BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../tests/window/window_lib.sh
. "$here/../../tests/window/window_lib.sh"

# The language of the Windows the game runs on: Japanese, the game's own, unless a step says
# otherwise. Wine takes Windows' interface language from the Linux locale, and reads the file
# names it is given in that locale's character set, so each locale is made once with localedef
# (from the locales package's sources) into the cache, which LOCPATH names: nothing of the
# machine's own is changed.
readonly kWindowsLanguages=(ja_JP en_US en_GB de_DE zh_TW ko_KR)
windows_language=ja_JP.UTF-8
wine() {
    env LOCPATH="$windows_locales" LC_ALL="$windows_language" wine "$@"
}

make_windows_locales() {
    windows_locales="${XDG_CACHE_HOME:-$HOME/.cache}/bangarotta/locales"
    mkdir -p "$windows_locales"
    local language
    for language in "${kWindowsLanguages[@]}"; do
        [ -f "$windows_locales/$language.UTF-8/LC_CTYPE" ] ||
            localedef -i "$language" -f UTF-8 "$windows_locales/$language.UTF-8" >/dev/null 2>&1 ||
            fail "cannot make the $language.UTF-8 locale with localedef (the locales package)"
    done
}

# Wine's first start of a program in a prefix is slow, the more so on a loaded machine.
readonly kWineWaitSeconds=90
# How long a game the installer had started would take at most to show its window.
readonly kNoGameSeconds=10

wine_prefix_template() {
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/bangarotta/wine-prefix-$(wine --version | tr -c 'a-zA-Z0-9.\n-' _)"
}

# A booted, empty prefix is the same on every run: made once per wine version and copied, it
# saves the half a minute wineboot takes. Nothing of the game's is ever in it.
fresh_wine_prefix() {
    local template
    template=$(wine_prefix_template)
    if [ ! -f "$template/.booted" ]; then
        rm -rf "$template"
        mkdir -p "$(dirname "$template")"
        WINEPREFIX="$template" wineboot --init >/dev/null 2>&1 || return 1
        WINEPREFIX="$template" wineserver --wait
        touch "$template/.booted"
    fi
    cp -a "$template" "$1"
    rm -f "$1/.booted"
}

# Starts a Windows program under wine and waits for its window; sets `pid` and `window`.
start_windows_game() {
    wine "$@" 2>>"$game_log" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    # Wine names the window's class after the exe, its hidden input-method window's too: only
    # the shown one is the game's.
    window=$(timeout "$kWineWaitSeconds" xdotool search --sync --onlyvisible \
        --classname '^bangarotta\.exe$' | head -n 1) ||
        fail "no game window within ${kWineWaitSeconds} s; log: $(cat "$game_log")"
}

wait_for_file_gone() {
    local file=$1 waited=0
    while [ -e "$file" ]; do
        [ "$waited" -lt $((kWineWaitSeconds * 10)) ] || fail "$file still there"
        sleep 0.1
        waited=$((waited + 1))
    done
}

window_size() {
    xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p'
}

wait_for_window_size() {
    local want=$1 what=$2 waited=0
    until [ "$(window_size)" = "$want" ]; do
        [ "$waited" -lt $((kWineWaitSeconds * 10)) ] ||
            fail "$what: the window is $(window_size), not $want"
        alive
        sleep 0.1
        waited=$((waited + 1))
    done
}

# F11 fills the screen with the game, and Alt+Enter gives it back its window.
switch_full_screen() {
    local windowed screen
    windowed=$(window_size)
    screen=$(xdotool getdisplaygeometry | tr ' ' x)
    [ "$windowed" != "$screen" ] || fail "the window already fills the screen ($screen)"
    xdotool windowfocus --sync "$window"
    xdotool key F11
    wait_for_window_size "$screen" "F11"
    shoot "$build_win/wine_full_screen.png"
    xdotool key alt+Return
    wait_for_window_size "$windowed" "Alt+Enter"
}

# START, on the title, lights when the pointer is over it and opens the opponent screen.
play_title_to_select() {
    local shots=$1
    wait_for_screen "$shots/wine_title.png" "title screen" title_shown
    point_at 330 276
    wait_for_screen "$shots/wine_start_lit.png" "START lit under the pointer" \
        title_item_lit_start
    click 1
    wait_for_screen "$shots/wine_select.png" "opponent screen" select_shown
}
title_item_lit_start() {
    title_item_lit "$1" 260
}

# Every folder and file under a folder, the files with their checksums.
listing() {
    (cd "$1" && find . -mindepth 1 -type d -printf '%p/\n' && find . -type f -exec sha256sum {} +) |
        LC_ALL=C sort
}

# The files under a folder, by their paths inside it.
files_under() {
    (cd "$1" && find . -type f | LC_ALL=C sort)
}

# A player's own files: in folders named like the game's and beside them.
put_players_files() {
    local folder=$1
    mkdir -p "$folder/image" "$folder/dat"
    echo "the beach on Tuesday" >"$folder/image/holiday_notes.txt"
    echo "1,2,3" >"$folder/dat/my_table.txt"
    echo "new bat" >"$folder/shopping.txt"
}

# A Start-menu entry that starts the game with these words after it.
expect_shortcut_arguments() {
    local entry=$1 words=$2
    [ -f "$entry" ] || fail "no Start-menu entry $(basename "$entry")"
    strings -el "$entry" | grep -qxF -- "$words" ||
        fail "$(basename "$entry") does not start the game with '$words'"
}

# The Windows processes of the prefix, a line each: name, parent's id, id.
windows_processes() {
    wine wmic process get Name,ParentProcessId,ProcessId 2>>"$game_log" |
        iconv -f UTF-16 -t UTF-8 | tr -d '\r'
}

process_ids_named() {
    windows_processes | awk -v name="$1" '$1 == name { print $3 }'
}

# No game window shows for a while after the installer has ended.
expect_no_game_started() {
    local what=$1
    ! timeout "$kNoGameSeconds" xdotool search --sync --onlyvisible --classname '^bangarotta\.exe$' \
        >/dev/null || fail "$what started the game"
    [ -z "$(process_ids_named bangarotta.exe)" ] || fail "$what started the game"
}

# The silent uninstaller copies itself away and runs from there: it is done with the game's files
# and folders when its exe, which it removes after them, is gone.
uninstall_silently() {
    local windows_folder=$1 folder=$2
    wine "$windows_folder\\uninstall.exe" /S 2>>"$game_log" ||
        fail "the silent uninstall of $windows_folder failed; log: $(cat "$game_log")"
    wait_for_file_gone "$folder/uninstall.exe"
}

# Starts the Linux build's board server on the Linux game's tables (the Windows game's are the
# same files) on any free loopback port; sets `board_server` and `board_url`.
start_board_server() {
    "$build/bangarotta-board" --data "$work/board-data" --game "$build/game" --port 0 --quiet \
        >"$work/board.out" 2>>"$work/board.log" &
    board_server=$!
    local waited=0
    until board_url=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/board.out" 2>/dev/null); do
        [ "$waited" -lt $((kWaitSeconds * 10)) ] ||
            fail "the board server did not start: $(cat "$work/board.log")"
        sleep 0.1
        waited=$((waited + 1))
    done
}

board_from_command_prompt() {
    local game=$1
    echo "== the board, from a command prompt, through WinHTTP"
    local day=2027-01-03
    "$build/derby_tape" --game "$build/game" --out "$work/board-tape" --daily "$day" --derbies 1 \
        --skill good --seed 3 >"$work/board-tape.log" 2>&1 ||
        fail "the automatic batter recorded no board derby: $(cat "$work/board-tape.log")"
    cp "$(ls "$work"/board-tape/replays/*.replay | head -n 1)" "$work/デイリー.replay"
    start_board_server
    cd "$work"
    local said
    said=$(wine "$game/bangarotta.exe" --board "$board_url" --submit "デイリー.replay" \
        --name "ワイン" --save-dir "ボード 田中" --lang en 2>&1 >/dev/null | tr -d '\r') ||
        fail "--submit under wine failed: $said"
    echo "$said"
    grep -q "daily/$day: rank 1 on the board" <<<"$said" || fail "--submit said no rank: $said"
    local kept
    kept=$(awk '!/^#/ { print $2 }' "ボード 田中/board-keys.txt")
    [[ "$kept" =~ ^[0-9a-f]{32}$ ]] || fail "no key kept in ボード 田中/board-keys.txt"
    [[ "$said" != *"$kept"* ]] || fail "--submit printed the key"
    local top
    top=$(wine "$game/bangarotta.exe" --board "$board_url" --top "daily/$day" --save-dir "ボード 田中" \
        --lang en 2>>"$game_log" | tr -d '\r') || fail "--top under wine failed"
    echo "$top"
    grep -qE '^ +1  ワイン .*  <- you$' <<<"$top" || fail "--top does not mark the player: $top"
    local shown
    shown=$(wine "$game/bangarotta.exe" --board "$board_url" --show-key --save-dir "ボード 田中" \
        2>>"$game_log" | tr -d '\r')
    [[ "$shown" == *"$kept"* ]] || fail "--show-key does not print the kept key: $shown"
    echo "$kept" | wine "$game/bangarotta.exe" --board "$board_url" --enter-key \
        --save-dir "ボード 2" 2>>"$game_log" >/dev/null || fail "--enter-key under wine failed"
    [ "$(awk '!/^#/ { print $2 }' "ボード 2/board-keys.txt")" = "$kept" ] ||
        fail "--enter-key kept no key"
    kill "$board_server"
    wait "$board_server" || true
    if said=$(wine "$game/bangarotta.exe" --board "$board_url" --top daily --lang en 2>&1 |
        tr -d '\r'); then
        fail "--top with the server stopped ended with status 0: $said"
    fi
    grep -q "^bangarotta: cannot reach the board $board_url (" <<<"$said" ||
        fail "--top with the server stopped said: $said"
}

inside() {
    local work=$1 build_win=$2 build=$3
    export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    make_windows_locales
    game_log="$work/wine.log"
    : >"$game_log"
    # Wine's own boot and command interpreter: when even they cannot run, wine does not work on
    # this machine, and nothing here says anything about the game. Into a file, not a pipe: the
    # first program in a prefix starts wine's services, which would hold a pipe open for as long
    # as the server lives.
    local probe="$work/probe.txt"
    if ! fresh_wine_prefix "$WINEPREFIX" || ! wineserver --persistent=60 ||
        ! timeout "$kWineWaitSeconds" wine cmd /c echo wine runs >"$probe" 2>&1 ||
        ! grep -q "wine runs" "$probe"; then
        echo "SKIP: wine cannot run a Windows program on this machine, so the Windows game is" \
            "not tested here: $(cat "$probe" 2>/dev/null)"
        exit 0
    fi

    local zip installer
    zip=$(ls "$build_win"/bangarotta-*-windows-x64.zip)
    installer=$(ls "$build_win"/bangarotta-*-setup.exe)

    echo "== the zip, in a folder with a Japanese name"
    local folder="$work/ゲーム 田中"
    mkdir -p "$folder"
    unzip -q "$zip" -d "$folder" || fail "cannot unpack $zip"
    local game
    game=$(ls -d "$folder"/bangarotta-*)
    [ -f "$game/bangarotta.exe" ] && [ -d "$game/save" ] && [ -f "$game/fonts/ipag.ttf" ] ||
        fail "the zip lacks the exe, save/ or the font: $(ls "$game")"
    local version
    version=$(wine "$game/bangarotta.exe" --version 2>>"$game_log" | tr -d '\r') ||
        fail "--version ended with a fault, printing '$version'; log: $(cat "$game_log")"
    [ "$version" = "bangarotta ${game##*-}" ] || fail "--version printed '$version'"

    # Started from elsewhere: the game finds its data and save folder beside the exe.
    cd "$work"
    start_windows_game "$game/bangarotta.exe"
    expect_caption
    expect_first_start_saves "$game/save"
    switch_full_screen
    play_title_to_select "$build_win"
    quit_game
    [ ! -e "$work/save" ] || fail "the game made a save folder in the working folder"

    # A save folder named on the command line, in Japanese: the path reaches Windows' wide file
    # calls unmangled.
    local named_saves="$work/セーブ 田中"
    start_windows_game "$game/bangarotta.exe" --save-dir "セーブ 田中"
    expect_first_start_saves "$named_saves"
    quit_game

    echo "== the installer, silently"
    wine "$installer" /S 2>>"$game_log" || fail "the silent install failed; log: $(cat "$game_log")"
    local installed="$WINEPREFIX/drive_c/Program Files/bangarotta"
    [ -f "$installed/bangarotta.exe" ] || fail "nothing installed in Program Files"
    expect_no_game_started "the silent install"
    diff <({ files_under "$game" | grep -v '^\./save/'; echo ./uninstall.exe; } | LC_ALL=C sort) \
        <(files_under "$installed") >"$work/installed.diff" ||
        fail "the installer did not install the zip's files: $(cat "$work/installed.diff")"
    [ ! -e "$installed/save" ] || fail "the installer made a save folder beside the exe"
    local programs="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
    local shortcut="$programs/バンガロッタ.lnk"
    [ -f "$shortcut" ] || fail "no Start-menu entry: $(ls "$programs")"
    expect_shortcut_arguments "$programs/バンガロッタ (英語で遊ぶ).lnk" "--lang en"

    start_windows_game "C:\\Program Files\\bangarotta\\bangarotta.exe"
    expect_caption
    local roaming
    roaming=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)
    expect_first_start_saves "$roaming/bangarotta/save"
    wait_for_screen "$build_win/wine_installed_title.png" "title screen" title_shown
    quit_game
    [ ! -e "$installed/save" ] || fail "the installed game made a save folder beside the exe"

    echo "== the uninstaller, silently"
    local written
    written=$(files_under "$installed")
    put_players_files "$installed"
    local players_files
    players_files=$(listing "$installed" | grep -E 'holiday_notes|my_table|shopping')
    uninstall_silently "C:\\Program Files\\bangarotta" "$installed"
    wait_for_file_gone "$shortcut"
    wait_for_file_gone "$programs/バンガロッタ (英語で遊ぶ).lnk"
    local file
    while read -r file; do
        [ ! -e "$installed/$file" ] || fail "uninstalling left $file"
    done <<<"$written"
    [ "$(listing "$installed")" = "$(printf '%s\n' ./dat/ ./image/ "$players_files")" ] ||
        fail "uninstalling did not leave exactly the player's files: $(listing "$installed")"
    [ -s "$roaming/bangarotta/save/save.dat" ] && [ -s "$roaming/bangarotta/save/keyconfig.dat" ] ||
        fail "uninstalling removed the progress"

    echo "== Windows' interface languages"
    local language expected
    while read -r language expected; do
        local said
        said=$(windows_language=$language wine "$game/bangarotta.exe" --help 2>>"$game_log" |
            head -n 1 | tr -d '\r' | cut -d: -f1)
        [ "$said" = "$expected" ] || fail "--help on a Windows in $language begins '$said'"
    done <<'LANGUAGES'
ja_JP.UTF-8 使い方
en_US.UTF-8 Usage
en_GB.UTF-8 Usage
de_DE.UTF-8 Usage
zh_TW.UTF-8 Usage
ko_KR.UTF-8 Usage
LANGUAGES
    windows_language=en_US.UTF-8
    start_windows_game "$game/bangarotta.exe"
    expect_caption Bangarotta
    quit_game
    # A Windows in neither language gets the installer in English, and English entries.
    windows_language=de_DE.UTF-8
    wine "$installer" /S /D=C:\\german 2>>"$game_log" || fail "the silent install in German failed"
    windows_language=ja_JP.UTF-8
    [ -f "$programs/Bangarotta.lnk" ] && [ ! -e "$shortcut" ] ||
        fail "a German Windows got other Start-menu entries: $(ls "$programs")"
    expect_shortcut_arguments "$programs/Bangarotta (in Japanese).lnk" "--lang ja"
    local listed
    listed=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\bangarotta' \
        /v DisplayName /reg:64 2>>"$game_log" | tr -d '\r' | awk '/DisplayName/ { print $3 }')
    [ "$listed" = "Bangarotta" ] || fail "the Apps list names the game '$listed'"
    # Uninstalled in Japanese, the English entries go too.
    uninstall_silently "C:\\german" "$WINEPREFIX/drive_c/german"
    wait_for_file_gone "$programs/Bangarotta.lnk"
    wait_for_file_gone "$programs/Bangarotta (in Japanese).lnk"

    echo "== the installer, silently, into a folder of the player's"
    local players_folder="$WINEPREFIX/drive_c/mygames"
    put_players_files "$players_folder"
    local before
    before=$(listing "$players_folder")
    # /D comes last and unquoted.
    wine "$installer" /S /D=C:\\mygames 2>>"$game_log" ||
        fail "the silent install into C:\\mygames failed; log: $(cat "$game_log")"
    [ -f "$players_folder/bangarotta/bangarotta.exe" ] && [ ! -e "$players_folder/bangarotta.exe" ] ||
        fail "the game did not go into a folder of its own: $(ls "$players_folder")"
    wine "$installer" /S /D=C:\\mygames\\bangarotta 2>>"$game_log" ||
        fail "installing again failed; log: $(cat "$game_log")"
    [ ! -e "$players_folder/bangarotta/bangarotta" ] ||
        fail "installing again went into a folder inside the installed game's"
    uninstall_silently "C:\\mygames\\bangarotta" "$players_folder/bangarotta"
    wait_for_file_gone "$players_folder/bangarotta"
    [ "$(listing "$players_folder")" = "$before" ] ||
        fail "uninstalling changed the player's folder: $(diff <(echo "$before") \
            <(listing "$players_folder"))"

    echo "== the installer's pages"
    # A folder of the player's, given as the folder page's choice.
    put_players_files "$WINEPREFIX/drive_c/chosen"
    wine "$installer" /D=C:\\chosen 2>>"$game_log" &
    local installer_window
    installer_window=$(timeout "$kWineWaitSeconds" xdotool search --sync --onlyvisible \
        --classname '^bangarotta-.*-setup\.exe$' | head -n 1) ||
        fail "no installer window within ${kWineWaitSeconds} s; log: $(cat "$game_log")"
    local installer_id
    installer_id=$(process_ids_named "$(basename "$installer")")
    [ -n "$installer_id" ] || fail "the installer is not among wine's processes"
    # Enter takes the default button: Install on the folder page, then Finish with Run ticked.
    local waited=0
    until window=$(xdotool search --onlyvisible --classname '^bangarotta\.exe$' | head -n 1); do
        [ "$waited" -lt "$kWineWaitSeconds" ] || fail "Run on the finish page started no game"
        xdotool windowfocus --sync "$installer_window" key Return 2>/dev/null || true
        sleep 1
        waited=$((waited + 1))
    done
    [ -f "$WINEPREFIX/drive_c/chosen/bangarotta/bangarotta.exe" ] ||
        fail "the game chosen on the folder page did not go into a folder of its own"
    local parent
    parent=$(windows_processes | awk '$1 == "bangarotta.exe" { print $2 }')
    [ -n "$parent" ] && [ "$parent" != "$installer_id" ] ||
        fail "the finish page started the game as the installer's own child (parent $parent)"
    xdotool windowfocus --sync "$window" key Escape
    waited=0
    while [ -n "$(process_ids_named bangarotta.exe)" ]; do
        [ "$waited" -lt "$kWineWaitSeconds" ] || fail "Escape did not end the game"
        sleep 1
        waited=$((waited + 1))
    done

    board_from_command_prompt "$game"

    echo "== the replay runner, against Linux's"
    node "$here/replay_matches_linux.mjs" "$build/derby_tape" "$build/replay" \
        "$build_win/replay.exe" "$build/game" "$work/replay" || fail "the traces differ"
    wineserver --kill
    echo "wine tests passed; screenshots in $build_win/wine_*.png"
}

if [ "${1:-}" = "--inside" ]; then
    inside "$2" "$3" "$4"
    exit 0
fi

[ $# -eq 2 ] || fail "usage: $0 BUILD_WIN_DIR LINUX_BUILD_DIR"
for tool in wine wineserver xvfb-run xdotool import convert unzip od perl timeout node iconv strings \
    localedef; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
timeout 900 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$work" "$(cd "$1" && pwd)" \
    "$(cd "$2" && pwd)"
