/*
 * Names the two save files and a font face, and declares the functions that load, save and encode
 * the player's progress.
 */
#pragma once

#include <string>

#include "game.h"

inline constexpr const char* kSavePath = "save/save.dat";
inline constexpr const char* kKeyConfigPath = "save/keyconfig.dat";
inline constexpr const char* kFontFace = "ＭＳ ゴシック";

void load_saved_state(Game& g);
void save_progress(Game& g);
void set_default_keys(Game& g);
void fill_level_costs(Game& g);

std::string encode_progress(const ProgressData& progress);
ProgressData decode_progress(std::string_view bytes);
