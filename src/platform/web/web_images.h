#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file_store.h"
#include "platform/platform.h"

// The game's pictures in the browser: each file's header is checked as the game loads it, as on
// the desktop; the browser decodes the file while the game runs, in the order the game names the
// pictures (Platform::need_pictures), and the page cuts and keys each sheet as it is decoded, so
// that a draw is only a draw. A handle is an index into the page's list of pictures; one drawn
// before its file is decoded draws nothing, and its file is decoded next.
class WebImages {
  public:
    WebImages() : files_(".") {}

    void set_colour_key(int r, int g, int b) { key_ = (r << 16) | (g << 8) | b; }
    // What is wrong with a file is said in `language`, the page's as it is then.
    int load_image(const std::string& path, Language language);
    int load_image_cells(const std::string& path, int count, int across, int down, int cell_w,
                         int cell_h, int* handles, Language language);
    void need(std::span<const int> handles, PictureNeed need);
    void set_blend_mode(BlendMode mode);
    void draw(int x, int y, int handle, bool use_key);
    void draw_centred(float x, float y, double scale, double angle, int handle, bool use_key,
                      bool mirror);
    // Reads the headers of up to `count` more picture files of the game's folder ahead of their
    // loads; false once every one has been read. The browser's file system takes a phone about a
    // millisecond a file, which the game's first frame, which loads them all, would otherwise
    // spend in one go; read ahead, a few at a time between other work, the frame only checks them.
    bool read_ahead(int count);

  private:
    struct Size {
        int w = 0;
        int h = 0;
    };
    struct Sheet {
        int id = kFailedHandle;
        Size size;
    };

    std::optional<Sheet> open_sheet(const std::string& path, Language language);
    int add_image(int sheet, int x, int y, int w, int h);
    const Size* find(int handle) const;

    FileStore files_;
    int key_ = -1;
    std::vector<Size> sizes_;
    // The picture files still to read ahead, listed at the first read_ahead, and the headers
    // read ahead, until the game loads their files.
    std::optional<std::vector<std::string>> unread_;
    std::unordered_map<std::string, std::optional<std::string>> heads_;
};
