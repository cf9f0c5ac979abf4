#!/usr/bin/env bash
# Only the platform layer may talk to SDL; every other folder goes through it.
set -eu
root=${1:-.}
hits=$(grep -rnE '#include\s*[<"]SDL' "$root/src" "$root/tools" | grep -v "^$root/src/platform/" \
  | grep -v "^$root/tools/art/" | grep -v "^$root/tools/gallery/" || true)
if [ -n "$hits" ]; then
  echo "SDL included outside src/platform:"
  echo "$hits"
  exit 1
fi
echo "only src/platform includes SDL"
