// The still of the title that the page shows in the game's box from its first paint, until the
// game's own first frame replaces it: the real game's first title frame, drawn by the desktop's
// SDL platform with SDL's software renderer (SDL's dummy drivers: no display, no sound device),
// for a first player (a save folder of its own, new and empty), in one language. Written as a
// binary PPM, which
// ./web/build compresses for the site.
//
// usage: title_still GAME_DIR ja|en OUT.ppm

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/main_loop.h"

namespace {

constexpr const char* kUsage = "usage: title_still GAME_DIR ja|en OUT.ppm\n";
// The boot frame, then the title's first frame.
constexpr int kFramesToTheTitle = 2;
constexpr int kChannelMax = 255;

int fail(const std::string& message) {
    std::fprintf(stderr, "title_still: %s\n", message.c_str());
    return 2;
}

bool write_ppm(const std::string& path, const std::vector<std::uint32_t>& pixels) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kScreenWidth << ' ' << kScreenHeight << '\n' << kChannelMax << '\n';
    for (std::uint32_t pixel : pixels) {
        out.put(static_cast<char>((pixel >> 16) & 0xFF));
        out.put(static_cast<char>((pixel >> 8) & 0xFF));
        out.put(static_cast<char>(pixel & 0xFF));
    }
    return static_cast<bool>(out);
}

// The first title frame as 0xRRGGBB values row by row, or nothing with the reason in `error`.
std::vector<std::uint32_t> title_frame(const std::filesystem::path& game_dir, Language language,
                                       const std::filesystem::path& save_folder,
                                       std::string& error) {
    SdlSettings settings;
    settings.folders.data = game_dir;
    settings.folders.save = save_folder;
    settings.folders.replays = save_folder / "replays";
    settings.language = language;
    std::unique_ptr<Platform> platform = open_sdl_platform(error, settings);
    if (!platform) {
        error = "cannot open the game: " + error;
        return {};
    }
    auto g = std::make_unique<Game>();
    g->platform = platform.get();
    for (int frame = 0; frame < kFramesToTheTitle; ++frame) {
        if (!run_frame(*g)) {
            error = "the game ended before its title";
            return {};
        }
    }
    if (g->func_state != kStateTitle) {
        error = "the game is not on its title";
        return {};
    }
    std::vector<std::uint32_t> pixels = read_sdl_screen(*platform);
    if (pixels.empty()) {
        error = "cannot read what the game drew";
    }
    return pixels;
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
    std::vector<std::uint32_t> pixels = title_frame(
        argv[1], language == "en" ? Language::english : Language::japanese, save_folder, error);
    std::error_code removed;
    std::filesystem::remove_all(save_folder, removed);
    if (pixels.empty()) {
        return fail(error);
    }
    if (!write_ppm(argv[3], pixels)) {
        return fail(std::string("cannot write ") + argv[3]);
    }
    return 0;
}
