// The site's opponents.js: each opponent's name, for the page's list of kept replays, whose
// names count the opponent (vs03) but do not name it, and its pitcher's row, whose portrait
// (portraits/pitcher-NN.png, cut by site_pictures) the board panel shows. The names are the game's
// own, read by the game's own table reader from the runtime folder's tables, so the page never
// reads a table another way.
//
// usage: opponent_names GAME_DIR OUT_FILE

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game.h"
#include "scoring/board_scoring.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: opponent_names GAME_DIR OUT_FILE\n");
        return 2;
    }
    std::string error;
    std::optional<ScoringTables> tables = load_scoring_tables(argv[1], error);
    if (!tables) {
        std::fprintf(stderr, "opponent_names: %s\n", error.c_str());
        return 1;
    }
    const GameTables& read = tables->booted->tables;
    nlohmann::json names = nlohmann::json::array();
    nlohmann::json rows = nlohmann::json::array();
    for (int opponent = 0; opponent < kOpponents; ++opponent) {
        int row = read.norma[opponent].pitcher;
        const PitcherRecord& pitcher = read.pitchers[row];
        names.push_back(std::string(pitcher.name.data()));
        rows.push_back(row);
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << "// Written by web/tables/opponent_names_main.cpp from the game's tables: each "
           "opponent's name,\n// in the order replays' names count them from 1 (vs01 is the "
           "first).\nexport const kOpponentNames = "
        << names.dump()
        << ";\n// Each opponent's pitcher's row, whose portrait is portraits/pitcher-NN.png.\n"
           "export const kOpponentPitchers = "
        << rows.dump() << ";\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "opponent_names: %s cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
