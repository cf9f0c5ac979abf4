// The still of the title that the page shows in the game's box from its first paint, until the
// game's own first frame replaces it: the real game's first title frame, drawn by the desktop's
// SDL platform with SDL's software renderer (SDL's dummy drivers: no display, no sound device),
// for a first player (a save folder of its own, new and empty), in one language. Written as a
// PNG, which ./web/build compresses for the site.
//
// usage: title_still GAME_DIR ja|en OUT.png

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/main_loop.h"

namespace {

constexpr const char* kUsage = "usage: title_still GAME_DIR ja|en OUT.png\n";
// The boot frame, then the title's first frame.
constexpr int kFramesToTheTitle = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "title_still: %s\n", message.c_str());
    return 2;
}

// Draws the first title frame and writes it to `out`; false, with the reason in `error`, when it
// cannot.
bool save_title_frame(const std::filesystem::path& game_dir, Language language,
                      const std::filesystem::path& save_folder, const std::string& out,
                      std::string& error) {
    SdlSettings settings;
    settings.folders.data = game_dir;
    settings.folders.save = save_folder;
    settings.folders.replays = save_folder / "replays";
    settings.language = language;
    std::unique_ptr<Platform> platform = open_sdl_platform(error, settings);
    if (!platform) {
        error = "cannot open the game: " + error;
        return false;
    }
    auto g = std::make_unique<Game>();
    g->platform = platform.get();
    for (int frame = 0; frame < kFramesToTheTitle; ++frame) {
        if (!run_frame(*g)) {
            error = "the game ended before its title";
            return false;
        }
    }
    if (g->func_state != kStateTitle) {
        error = "the game is not on its title";
        return false;
    }
    if (!save_sdl_screen(*platform, out, error)) {
        error = "cannot write " + out + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return fail(std::string("wrong arguments\n") + kUsage);
    }
    std::string language = argv[2];
    if (language != "ja" && language != "en") {
        return fail("no language called " + language + "\n" + kUsage);
    }
    // Set before SDL starts; a caller's own choice of driver stands.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A first player's title: a save folder that holds nothing yet, where the game writes its
    // fresh save files (it says on the picture when it cannot).
    std::string save_folder =
        (std::filesystem::temp_directory_path() / "title_still-XXXXXX").string();
    if (mkdtemp(save_folder.data()) == nullptr) {
        return fail("cannot make a save folder in " +
                    std::filesystem::temp_directory_path().string());
    }
    std::string error;
    bool saved =
        save_title_frame(argv[1], language == "en" ? Language::english : Language::japanese,
                         save_folder, argv[3], error);
    std::error_code removed;
    std::filesystem::remove_all(save_folder, removed);
    if (!saved) {
        return fail(error);
    }
    return 0;
}
