#pragma once

#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "game.h"
#include "progress/save_files.h"
#include "shell/main_loop.h"
#include "test_support.h"

// A player's runtime folder with the shipped tables and a progress file worth keeping, on the
// test platform: a fault is made in it, then the game is started and played as a player would,
// and the test checks that the game went on, what it said, and that nothing was lost.
struct FaultGame : TestGame {
    static constexpr std::int32_t kPoints = 5000;
    static constexpr std::int32_t kBestScore = 77700;
    static constexpr std::array<const char*, 4> kTables = {
        "dat/csv/norma.csv", "dat/csv/batter.csv", "dat/csv/pitcher.csv", "dat/csv/henkakyuu.csv"};

    FaultGame() {
        platform.set_recording(false);
        // What the player is told is checked word for word in English; both languages' words
        // come from one table, whose Japanese the texts test checks.
        platform.set_language(Language::english);
        for (const char* table : kTables) {
            dir.write(table, shipped(table));
        }
        dir.write(kSavePath, saved_progress());
        set_default_keys(g());
        dir.write(kKeyConfigPath,
                  std::string(reinterpret_cast<const char*>(&g().keys), sizeof(KeyConfig)));
        g().keys = KeyConfig{};
    }

    static std::string shipped(const std::string& table) {
        std::ifstream file(std::string(SOURCE_DIR "/") + table, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    // Some points, levels and a best score against the first opponent.
    static std::string saved_progress() {
        ProgressData progress;
        progress.unlocked[0] = 1;
        progress.best_score[0] = kBestScore;
        progress.points = kPoints;
        progress.level[kPower] = 3;
        progress.level[kContact] = 4;
        progress.level[kSpeed] = 5;
        return encode_progress(progress);
    }

    // Frames until the game leaves `state` or `limit` frames have run; false if the loop ended.
    bool run_while(std::int32_t state, int limit) {
        for (int frame = 0; frame < limit && g().func_state == state; ++frame) {
            if (!run_frame(g())) {
                return false;
            }
        }
        return true;
    }

    bool frame_with(int x, int y, int buttons) {
        platform.set_mouse(x, y, buttons);
        return run_frame(g());
    }

    bool boot() { return run_frame(g()) && g().func_state == kStateTitle; }

    // From the title: START, then the first open opponent's tile, wherever the table puts it.
    bool start_derby() {
        constexpr int kStartX = 320;
        constexpr int kStartY = 280;
        constexpr int kTileMiddle = 45;
        if (!frame_with(kStartX, kStartY, kMouseLeft) || !frame_with(kStartX, kStartY, 0)) {
            return false;
        }
        const NormaRecord& first = g().tables.norma[0];
        int x = first.select_x + kTileMiddle;
        int y = first.select_y + kTileMiddle;
        if (!frame_with(x, y, kMouseLeft)) {
            return false;
        }
        platform.set_mouse(x, y, 0);
        return run_while(kStateDerbyReset, 1) && run_while(kStateFirstPitch, 1) &&
               g().func_state == kStatePitching;
    }

    // Lets every pitch go by, then closes the result with a click. False if the derby is still
    // on after `limit` frames (a table may ask for any number of balls).
    bool sit_out_derby(int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (g().func_state == kStateResultPitch || g().func_state == kStateResultField) {
                return frame_with(320, 240, kMouseLeft) && g().func_state == kStateSelectRelease;
            }
            if (!run_frame(g())) {
                return false;
            }
        }
        return false;
    }

    ProgressData saved() const { return decode_progress(dir.read(kSavePath)); }
};
