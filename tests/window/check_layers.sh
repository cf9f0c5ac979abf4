#!/usr/bin/env bash
# Layers point down. Each folder of src/ stands on a floor and includes only its own floor and
# the floors below it, lowest first:
#   platform/
#   the root's own files (texts, format_text, game_random)
#   input/, data/, play/ and game.h
#   progress/, replay/, board/ (the boards' terms)
#   screens/
#   shell/
#   scoring/ (the board's scoring, which plays derbies through the shell)
#   main/
# and above src/ altogether, the board server (server/): it includes its own files and any floor
# of the game but the entry points and the platforms' own (SDL, the web), and nothing in src/
# includes it.
# Only the platform layer knows the machine: SDL only in src/platform/sdl/, emscripten only in
# src/platform/web/ and the web entry point, and each operating system's own headers only in its
# own folder of twins: POSIX's, fontconfig, libcurl and /proc/ in src/platform/posix/, Windows'
# (WinHTTP's among them) in src/platform/windows/; the board's answers are read as JSON in
# src/platform/board/ alone. No platform reaches up into the game's folders: a platform includes only
# src/platform/, and what the platforms share includes neither of them (posix/ and windows/ hold
# the systems' sides of both the shared code and the desktop platform), nor one system's twins
# the other's. Replays are recorded, read and checked below the shell, which plays them back:
# replay/ calls nothing the shell declares.
set -eu
root=${1:-.}
failed=0

complain() {
  echo "$1:"
  echo "$2"
  failed=1
}

# Lines of `grep -rnE pattern folders...` outside the allowed prefixes; a complaint when any.
refuse() {
  local what=$1 pattern=$2 allowed=$3
  shift 3
  local hits
  hits=$(grep -rnE "$pattern" "$@" | grep -vE "^($allowed)" || true)
  if [ -n "$hits" ]; then
    complain "$what" "$hits"
  fi
}

include='#include\s*[<"]'
quoted='#include\s*"'
refuse "SDL included outside src/platform/sdl" "${include}SDL" \
  "$root/src/platform/sdl/|$root/tools/art/|$root/tools/gallery/" "$root/src" "$root/tools" \
  "$root/server"
refuse "emscripten included outside src/platform/web and src/main" "${include}emscripten" \
  "$root/src/platform/web/|$root/src/main/web_main\.cpp:" "$root/src" "$root/tools"
refuse "a platform includes the game's folders above it" "${quoted}" \
  "[^:]*:[0-9]+:#include\s*\"platform/" "$root/src/platform"
refuse "what the platforms share includes one of them" "${quoted}platform/(sdl|web)/" \
  "$root/src/platform/(sdl|web|posix|windows)/" "$root/src/platform"
refuse "the SDL platform includes the web one" "${quoted}platform/web/" "^$" "$root/src/platform/sdl"
refuse "the web platform includes the SDL one" "${quoted}platform/sdl/" "^$" "$root/src/platform/web"
refuse "the POSIX twins include the Windows ones" "${quoted}platform/windows/" "^$" \
  "$root/src/platform/posix"
refuse "the Windows twins include the POSIX ones" "${quoted}platform/posix/" "^$" \
  "$root/src/platform/windows"
refuse "POSIX's own headers, fontconfig, libcurl or /proc/ outside src/platform/posix" \
  "${include}(unistd|fcntl|dirent|pthread|sys/[a-z_]+|fontconfig/[a-z_]+|curl/[a-z_]+)\.h>|/proc/" \
  "$root/src/platform/posix/" "$root/src"
refuse "Windows' own headers outside src/platform/windows" \
  "${include}(windows|psapi|shlobj|timeapi|knownfolders|winhttp)\.h>" "$root/src/platform/windows/" \
  "$root/src"
refuse "the JSON library outside the board's client in src/platform/board" "${include}nlohmann/" \
  "$root/src/platform/board/" "$root/src"

# Every quoted include of src/, its file's floor against the included one's: "above" lines reach
# up, "unplaced" lines name a file or an include of no known floor (a new folder gets a floor
# here first).
floors=$(grep -rnE "^\s*${quoted}" "$root/src" --include='*.h' --include='*.cpp' |
  awk -v src="$root/src/" '
    function floor(path) {
      if (path ~ /^platform\//) return 0
      if (path == "game.h") return 2
      if (path !~ /\//) return 1
      if (path ~ /^(input|data|play)\//) return 2
      if (path ~ /^(progress|replay|board)\//) return 3
      if (path ~ /^screens\//) return 4
      if (path ~ /^shell\//) return 5
      if (path ~ /^scoring\//) return 6
      if (path ~ /^main\//) return 7
      return -1
    }
    {
      colon = index($0, ":")
      file = substr($0, length(src) + 1, colon - length(src) - 1)
      split($0, quotes, "\"")
      if (floor(file) < 0 || floor(quotes[2]) < 0) {
        print "unplaced " $0
      } else if (floor(quotes[2]) > floor(file)) {
        print "above " $0
      }
    }')
above=$(echo "$floors" | sed -n 's/^above //p')
unplaced=$(echo "$floors" | sed -n 's/^unplaced //p')
if [ -n "$above" ]; then
  complain "a folder includes a floor above its own" "$above"
fi
if [ -n "$unplaced" ]; then
  complain "a file or an include on no floor of the layers" "$unplaced"
fi

# The free functions the shell's headers declare, called from replay/.
shell_functions=$(grep -hoE '^[A-Za-z_][^#/(]*[ *&][a-z_][a-z0-9_]*\(' "$root"/src/shell/*.h |
  grep -oE '[a-z_][a-z0-9_]*\($' | tr -d '(' | sort -u | paste -sd'|' -)
if [ -n "$shell_functions" ]; then
  refuse "replay/ calls into the shell" "\b($shell_functions)\(" "^$" "$root/src/replay"
fi

# The board server: its own files, or the game's floors below the entry points and the platforms.
server_includes=$(grep -rnE "^\s*${quoted}" "$root/server" --include='*.h' --include='*.cpp' |
  while IFS= read -r line; do
    included=$(echo "$line" | cut -d'"' -f2)
    if [ -f "$root/server/$included" ]; then
      continue
    fi
    case "$included" in
      main/* | platform/sdl/* | platform/web/*) echo "$line" ;;
      *) [ -f "$root/src/$included" ] || echo "$line" ;;
    esac
  done)
# ...and the game never reaches up into it.
game_on_server=$(grep -rnE "^\s*${quoted}" "$root/src" --include='*.h' --include='*.cpp' |
  while IFS= read -r line; do
    included=$(echo "$line" | cut -d'"' -f2)
    if [ -f "$root/server/$included" ] && [ ! -f "$root/src/$included" ]; then
      echo "$line"
    fi
  done)
if [ -n "$game_on_server" ]; then
  complain "the game includes the board server" "$game_on_server"
fi
if [ -n "$server_includes" ]; then
  complain "the board server includes an entry point, a platform's own file or no file at all" \
    "$server_includes"
fi

[ "$failed" -eq 0 ] || exit 1
echo "layers point down; only src/platform knows the machine, only src/platform/sdl includes SDL," \
  "only the web platform emscripten, only posix/ and windows/ their systems' own headers, only" \
  "the board's client JSON; no" \
  "platform includes the game; replay/ calls no shell; the board server stands above the game"
