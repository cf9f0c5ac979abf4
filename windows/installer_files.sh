#!/usr/bin/env bash
# Writes, for windows/installer.nsi to include, the lines that install every file of the staged
# game folder and the uninstaller's lines that remove exactly those files, then their folders,
# deepest first, each only when it is empty: a player's own files kept in the game's folder stay,
# and so do the folders holding them.
# Usage: windows/installer_files.sh STAGED_GAME_FOLDER >installer_files.nsh
set -euo pipefail
staged=$(cd "$1" && pwd)
cd "$staged"

# The names go into the script in double quotes, where $, ` and " mean something else, and the
# script is read as plain ASCII: only names the game's own files use.
odd_name=$(find . | LC_ALL=C grep -m 1 '[^A-Za-z0-9._/ -]' || true)
if [ -n "$odd_name" ]; then
  echo "windows/installer_files.sh: the installer script cannot name '$odd_name'" >&2
  exit 1
fi

windows_path() {
  local relative=${1#.}
  echo "\$INSTDIR${relative//\//\\}"
}

files_in() {
  find "$1" -mindepth 1 -maxdepth 1 -type f | LC_ALL=C sort
}

mapfile -t folders < <(find . -mindepth 1 -type d | LC_ALL=C sort)
mapfile -t files < <(find . -type f | LC_ALL=C sort)

echo "; Made by windows/installer_files.sh from $staged."
echo "!macro INSTALL_GAME_FILES"
for folder in . "${folders[@]}"; do
  echo "  SetOutPath \"$(windows_path "$folder")\""
  files_in "$folder" | while read -r file; do
    echo "  File \"$staged/${file#./}\""
  done
done
echo "  SetOutPath \"\$INSTDIR\""
echo "!macroend"

echo "!macro REMOVE_GAME_FILES"
for file in "${files[@]}"; do
  echo "  Delete \"$(windows_path "$file")\""
done
# Reversed order puts every folder before the folder holding it.
for ((i = ${#folders[@]} - 1; i >= 0; i--)); do
  echo "  RMDir \"$(windows_path "${folders[i]}")\""
done
echo "!macroend"
