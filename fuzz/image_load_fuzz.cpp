// Any bytes as a picture file, cut into any grid of cells: the SDL platform's image loading must
// stay in bounds, hand out a failed handle or a drawable one for every cell, and draw either.
//
// Input: an 8-byte grid header, then the file. Header bytes: flags (bit 0 cut into cells, bit 1
// colour key, bit 2 draw as with a GPU instead of into the picture in memory), cell count, cells
// across, cells down (both signed), cell width and height (signed 16-bit little-endian).
#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_images.h"
#include "platform/sdl/sdl_window.h"

namespace {

constexpr std::size_t kHeaderBytes = 8;
constexpr int kCutIntoCells = 1;
constexpr int kUseColourKey = 2;
constexpr int kTexturesOnly = 4;

struct Grid {
    bool cells = false;
    bool key = false;
    bool textures_only = false;
    int count = 0;
    int across = 0;
    int down = 0;
    int cell_w = 0;
    int cell_h = 0;
};

Grid read_grid(const std::uint8_t* data) {
    auto signed16 = [&](std::size_t at) {
        return static_cast<int>(static_cast<std::int16_t>(data[at] | (data[at + 1] << 8)));
    };
    Grid grid;
    grid.cells = (data[0] & kCutIntoCells) != 0;
    grid.key = (data[0] & kUseColourKey) != 0;
    grid.textures_only = (data[0] & kTexturesOnly) != 0;
    grid.count = data[1];
    grid.across = static_cast<std::int8_t>(data[2]);
    grid.down = static_cast<std::int8_t>(data[3]);
    grid.cell_w = signed16(4);
    grid.cell_h = signed16(6);
    return grid;
}

// The window and renderer live for the whole run, as the game's do; each input gets a fresh
// image store so that loaded pictures do not pile up.
struct Session {
    std::unique_ptr<SdlWindow> window;
    int file = -1;
    std::string path;
};

Session& session() {
    static Session s;
    return s;
}

void write_picture(const std::uint8_t* bytes, std::size_t size) {
    Session& s = session();
    if (::ftruncate(s.file, 0) != 0 ||
        ::pwrite(s.file, bytes, size, 0) != static_cast<ssize_t>(size)) {
        std::abort();
    }
}

void draw_everything(ImageStore& images, const std::vector<int>& handles) {
    for (int handle : handles) {
        images.draw(0, 0, handle, true);
        images.set_blend_mode(BlendMode::multiply);
        images.draw_centred(320, 240, 1.5, 0.5, handle, true, true);
        images.set_blend_mode(BlendMode::none);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::abort();
    }
    std::string error;
    Session& s = session();
    s.window = SdlWindow::open(error);
    s.file = ::memfd_create("image_load_fuzz", MFD_CLOEXEC);
    if (!s.window || s.file < 0) {
        std::abort();
    }
    s.path = "/proc/self/fd/" + std::to_string(s.file);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderBytes) {
        return 0;
    }
    Grid grid = read_grid(data);
    write_picture(data + kHeaderBytes, size - kHeaderBytes);
    Session& s = session();
    ImageStore images(s.window->renderer(),
                      grid.textures_only ? nullptr : s.window->picture_in_memory());
    if (grid.key) {
        images.set_colour_key(128, 128, 255);
    }
    if (!s.window->clear()) {
        std::abort();
    }
    std::vector<int> handles;
    if (grid.cells) {
        // One handle past the count is a guard: the loader must not write it.
        constexpr int kGuard = 0x5EED;
        handles.assign(static_cast<std::size_t>(grid.count) + 1, kGuard);
        int result = images.load_image_cells(s.path, grid.count, grid.across, grid.down,
                                             grid.cell_w, grid.cell_h, handles.data());
        if (handles.back() != kGuard) {
            std::abort();
        }
        handles.pop_back();
        for (int handle : handles) {
            if (handle == kGuard || (result == kFailedHandle && handle != kFailedHandle)) {
                std::abort();
            }
        }
    } else {
        handles.push_back(images.load_image(s.path));
    }
    draw_everything(images, handles);
    return 0;
}
