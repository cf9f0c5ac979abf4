/*
 * Runs the art and sound generators one after another on a single ArtOutput, then checks the paths
 * they recorded against the paths in the loader's catalogue. A catalogue path that no generator
 * wrote becomes one more error. The errors go to stderr and decide the exit code.
 */
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "art/families.h"

namespace {

// Every file the loader asks for, from the catalogue it reads.
std::vector<std::string> catalogue_paths() {
    std::vector<std::string> paths(kSingleImages.begin(), kSingleImages.end());
    // The auto parameter lets one lambda take each of the sheet tables, whatever its length.
    auto add_sheets = [&paths](const auto& sheets) {
        for (const SheetLayout& sheet : sheets) {
            paths.emplace_back(sheet.path);
        }
    };
    add_sheets(kPitcherSheets);
    add_sheets(kBatterSheets);
    add_sheets(kShubiSheets);
    for (const SheetLayout* sheet :
         {&kCountSheet, &kBallSheet, &kRunnerSheet, &kGageGimbleSheet, &kGageZobranSheet,
          &kIconSheet, &kVelmonSpSheet, &kPentaSpSheet, &kFieldSheet}) {
        paths.emplace_back(sheet->path);
    }
    paths.emplace_back(kGageStImage);
    paths.insert(paths.end(), kSpecialImages.begin(), kSpecialImages.end());
    paths.insert(paths.end(), kPentaCutIns.begin(), kPentaCutIns.end());
    paths.insert(paths.end(), kSounds.begin(), kSounds.end());
    return paths;
}

}  // namespace

// Writes every picture and sound the game loads into the runtime folder given on the command
// line. The same sources always give the same bytes.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: art <runtime folder>\n");
        return 2;
    }
    // Shared by the generators, which add to its lists, so the check below has to follow the last
    // of them.
    ArtOutput out;
    out.root = argv[1];
    draw_pitchers(out);
    draw_batters(out);
    draw_field(out);
    draw_pitch_view(out);
    draw_menus(out);
    draw_hud_pieces(out);
    draw_unused_pieces(out);
    make_sounds(out);
    draw_desktop_icons(out);
    draw_web_icons(out);
    // The comparison goes one way: a written file the catalogue lacks, such as an icon, is no
    // error. Paths are compared as plain text, so both sides must spell them alike.
    std::set<std::string> written(out.written.begin(), out.written.end());
    for (const std::string& path : catalogue_paths()) {
        if (written.count(path) == 0) {
            out.errors.push_back(path + ": the loader wants it and nothing drew it");
        }
    }
    for (const std::string& error : out.errors) {
        std::fprintf(stderr, "art: %s\n", error.c_str());
    }
    // 2 means wrong usage, 1 at least one error, 0 a complete set.
    return out.errors.empty() ? 0 : 1;
}
