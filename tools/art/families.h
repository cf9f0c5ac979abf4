#pragma once

#include "art/writer.h"

// One entry per family of pictures and sounds; each writes its files into the runtime folder.
void draw_pitchers(ArtOutput& out);
void draw_batters(ArtOutput& out);
void draw_field(ArtOutput& out);
void draw_pitch_view(ArtOutput& out);
void draw_menus(ArtOutput& out);
void draw_hud_pieces(ArtOutput& out);
void draw_unused_pieces(ArtOutput& out);
void make_sounds(ArtOutput& out);
// The desktop's icons, beside the game's own files under icons/hicolor/, and the same in one
// Windows icon file, icons/bangarotta.ico.
void draw_desktop_icons(ArtOutput& out);
// The web app's icons under icons/web/: 192 and 512 px, and a maskable one of 512 px.
void draw_web_icons(ArtOutput& out);
