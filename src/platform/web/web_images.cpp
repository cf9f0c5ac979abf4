#include "platform/web/web_images.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/image_cells.h"
#include "platform/sdl/picture_check.h"
#include "platform/web/web_bridge.h"

namespace {

constexpr double kHalfTurn = 3.14159265358979323846;
constexpr double kFullTurn = 2 * kHalfTurn;
// Far above the largest picture file of the game (the field backgrounds, 7.4 MB).
constexpr std::size_t kMaxPictureBytes = std::size_t{64} << 20;

}  // namespace

std::optional<WebImages::Sheet> WebImages::open_sheet(const std::string& path) {
    std::optional<std::string> bytes = files_.read(path, kMaxPictureBytes + 1);
    if (!bytes) {
        std::fprintf(stderr, "bangarotta: cannot read the image %s\n", path.c_str());
        return std::nullopt;
    }
    PictureCheck check =
        bytes->size() > kMaxPictureBytes
            ? PictureCheck{PictureKind::bmp,
                           "it is larger than " + std::to_string(kMaxPictureBytes >> 20) + " MB"}
            : check_picture(*bytes);
    if (!check.problem.empty()) {
        std::fprintf(stderr, "bangarotta: cannot load the image %s: %s\n", path.c_str(),
                     check.problem.c_str());
        return std::nullopt;
    }
    Sheet sheet;
    sheet.size = Size{check.w, check.h};
    sheet.id = web_sheet_open(path.c_str(), key_, &sheet.size.w, &sheet.size.h);
    if (sheet.id == kFailedHandle) {
        return std::nullopt;
    }
    return sheet;
}

int WebImages::load_image(const std::string& path) {
    std::optional<Sheet> sheet = open_sheet(path);
    if (!sheet) {
        return kFailedHandle;
    }
    sizes_.push_back(sheet->size);
    return web_image_add(sheet->id, 0, 0, sheet->size.w, sheet->size.h);
}

int WebImages::load_image_cells(const std::string& path, int count, int across, int down,
                                int cell_w, int cell_h, int* handles) {
    if (handles == nullptr || count <= 0) {
        return kFailedHandle;
    }
    std::fill(handles, handles + count, kFailedHandle);
    std::optional<Sheet> sheet = open_sheet(path);
    if (!sheet) {
        return kFailedHandle;
    }
    std::vector<std::optional<ScreenRect>> cells =
        cut_cells(sheet->size.w, sheet->size.h, count, across, down, cell_w, cell_h);
    int missing = 0;
    for (int i = 0; i < count; ++i) {
        const std::optional<ScreenRect>& cell = cells[static_cast<std::size_t>(i)];
        if (!cell) {
            ++missing;
            continue;
        }
        sizes_.push_back(Size{cell->w, cell->h});
        handles[i] = web_image_add(sheet->id, cell->x, cell->y, cell->w, cell->h);
    }
    if (missing > 0) {
        std::fprintf(stderr,
                     "bangarotta: the image %s is %d x %d, too small for %d cells of %d x %d in "
                     "%d x %d; %d cells left empty\n",
                     path.c_str(), sheet->size.w, sheet->size.h, count, cell_w, cell_h, across,
                     down, missing);
    }
    return 0;
}

const WebImages::Size* WebImages::find(int handle) const {
    if (handle < 0 || handle >= static_cast<int>(sizes_.size())) {
        return nullptr;
    }
    return &sizes_[static_cast<std::size_t>(handle)];
}

void WebImages::set_blend_mode(BlendMode mode) {
    web_set_multiply(mode == BlendMode::multiply ? 1 : 0);
}

void WebImages::draw(int x, int y, int handle, bool use_key) {
    if (const Size* size = find(handle)) {
        web_draw_image(handle, x, y, size->w, size->h, use_key ? 1 : 0);
    }
}

void WebImages::draw_centred(float x, float y, double scale, double angle, int handle, bool use_key,
                             bool mirror) {
    const Size* size = find(handle);
    if (size == nullptr || scale == 0 || !std::isfinite(scale) || !std::isfinite(angle)) {
        return;
    }
    // A negative scale turns the picture through its centre: the same as half a turn more.
    if (scale < 0) {
        scale = -scale;
        angle += kHalfTurn;
    }
    auto w = static_cast<float>(size->w * scale);
    auto h = static_cast<float>(size->h * scale);
    // Turned by whole turns and not mirrored, a picture is a plain stretch at its rectangle's
    // truncated corners and size, as the desktop draws it.
    bool upright = static_cast<int>(angle / kFullTurn) == angle / kFullTurn;
    if (upright && !mirror) {
        web_draw_image(handle, static_cast<int>(x - w / 2), static_cast<int>(y - h / 2),
                       static_cast<int>(w), static_cast<int>(h), use_key ? 1 : 0);
        return;
    }
    web_draw_turned(handle, x, y, w, h, angle, mirror ? 1 : 0, use_key ? 1 : 0);
}
