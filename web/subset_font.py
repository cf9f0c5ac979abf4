"""Cuts IPAGothic down to the characters the game can show and writes it for the web.

usage: subset_font.py FONT OUTPUT SOURCE_DIR...

The characters: printable ASCII (messages, numbers, file names) and every other character in the
game's sources and the page's, where all their texts are literals. The page is set in this face
too: a character it lacked would send the browser to the system's fonts for a fallback, which
costs a phone more layout time than the few glyphs cost bytes. The face is renamed, as the IPA Font License
asks of a derived font; the page names it in its @font-face rule, not by this name.
"""

import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SUBSET_FAMILY = "Bangarotta Gothic"
SOURCE_SUFFIXES = {".cpp", ".h", ".html", ".js", ".json"}


def game_characters(source_dirs):
    text = {chr(c) for c in range(0x20, 0x7F)}
    for source_dir in source_dirs:
        for path in sorted(pathlib.Path(source_dir).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES:
                text.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7E)
    return "".join(sorted(text))


def rename(font):
    names = {1: SUBSET_FAMILY, 3: SUBSET_FAMILY + " subset", 4: SUBSET_FAMILY,
             6: SUBSET_FAMILY.replace(" ", "-"), 16: SUBSET_FAMILY}
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            table.setName(names[record.nameID], record.nameID, record.platformID,
                          record.platEncID, record.langID)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    font_path, output = sys.argv[1:3]
    characters = game_characters(sys.argv[3:])
    options = subset.Options()
    options.flavor = "woff2" if output.endswith(".woff2") else None
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    font = TTFont(font_path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    rename(font)
    font.flavor = options.flavor
    font.save(output)
    print(f"subset_font: {len(characters)} characters into {output}")


main()
