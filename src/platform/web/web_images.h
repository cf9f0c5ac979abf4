#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_store.h"
#include "platform/platform.h"

// The game's pictures in the browser: each file is checked as the desktop checks it, decoded by
// the browser (before the game starts, or while it runs: see prepare_web_platform), and cut into
// cells here. A handle is an index into the
// browser's list of pictures.
class WebImages {
  public:
    WebImages() : files_(".") {}

    void set_colour_key(int r, int g, int b) { key_ = (r << 16) | (g << 8) | b; }
    int load_image(const std::string& path);
    int load_image_cells(const std::string& path, int count, int across, int down, int cell_w,
                         int cell_h, int* handles);
    void set_blend_mode(BlendMode mode);
    void draw(int x, int y, int handle, bool use_key);
    void draw_centred(float x, float y, double scale, double angle, int handle, bool use_key,
                      bool mirror);

  private:
    struct Size {
        int w = 0;
        int h = 0;
    };
    struct Sheet {
        int id = kFailedHandle;
        Size size;
    };

    std::optional<Sheet> open_sheet(const std::string& path);
    const Size* find(int handle) const;

    FileStore files_;
    int key_ = -1;
    std::vector<Size> sizes_;
};
