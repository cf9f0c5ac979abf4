#!/usr/bin/env bash
# Only the platform layer talks to the machine: SDL only in src/platform/sdl/, emscripten only in
# src/platform/web/ and the web entry point. No platform reaches up into the game's folders: a
# platform includes only src/platform/, and what the platforms share includes neither of them
# (windows/ is the desktop platform's Windows side).
set -eu
root=${1:-.}
failed=0

# Lines of `grep -rnE pattern folders...` outside the allowed prefixes; a complaint when any.
refuse() {
  local what=$1 pattern=$2 allowed=$3
  shift 3
  local hits
  hits=$(grep -rnE "$pattern" "$@" | grep -vE "^($allowed)" || true)
  if [ -n "$hits" ]; then
    echo "$what:"
    echo "$hits"
    failed=1
  fi
}

include='#include\s*[<"]'
quoted='#include\s*"'
refuse "SDL included outside src/platform/sdl" "${include}SDL" \
  "$root/src/platform/sdl/|$root/tools/art/|$root/tools/gallery/" "$root/src" "$root/tools"
refuse "emscripten included outside src/platform/web and src/main" "${include}emscripten" \
  "$root/src/platform/web/|$root/src/main/web_main\.cpp:" "$root/src" "$root/tools"
refuse "a platform includes the game's folders above it" "${quoted}" \
  "[^:]*:[0-9]+:#include\s*\"platform/" "$root/src/platform"
refuse "what the platforms share includes one of them" "${quoted}platform/(sdl|web)/" \
  "$root/src/platform/(sdl|web|windows)/" "$root/src/platform"
refuse "the SDL platform includes the web one" "${quoted}platform/web/" "^$" "$root/src/platform/sdl"
refuse "the web platform includes the SDL one" "${quoted}platform/sdl/" "^$" "$root/src/platform/web"

[ "$failed" -eq 0 ] || exit 1
echo "only src/platform/sdl includes SDL, only the web platform emscripten; no platform includes the game"
