/*
 * Checks picture headers on the game's side and leaves decoding and drawing to the page, through
 * the web_ calls. A load takes the file's header, read ahead or read now, checks it, opens a sheet
 * with the current colour key and adds one or more images cut from it. Each image's size is kept
 * under its handle, and a draw looks it up there before it calls the page.
 */
#include "platform/web/web_images.h"

#include <filesystem>
#include <numbers>
#include <system_error>

#include "platform/centred_draw.h"
#include "platform/game_log.h"
#include "platform/image_cells.h"
#include "platform/picture_files.h"
#include "platform/web/web_bridge.h"

namespace {

// Where the game's pictures are, as it names them ("image/GAZOU/BG.bmp").
constexpr const char* kPictureFolder = "image";

std::vector<std::string> picture_files(const FileStore& files) {
    std::vector<std::string> found;
    std::error_code error;
    std::filesystem::path root = files.root();
    // The error_code forms keep a missing or unreadable folder from throwing: the list is then
    // empty or stops early, and a file left out of it has its header read at its load instead.
    for (std::filesystem::recursive_directory_iterator entry(root / kPictureFolder, error), end;
         !error && entry != end; entry.increment(error)) {
        if (entry->is_regular_file(error)) {
            // Relative to the root and with forward slashes, so that the path equals the one the
            // game loads by; otherwise open_sheet would never find the header read ahead.
            found.push_back(entry->path().lexically_relative(root).generic_string());
        }
    }
    return found;
}

}  // namespace

bool WebImages::read_ahead(int count) {
    // An empty optional means not listed yet, an empty list means all read, so the folder is
    // walked only once.
    if (!unread_) {
        unread_ = picture_files(files_);
    }
    for (; count > 0 && !unread_->empty(); --count) {
        const std::string& path = unread_->back();
        heads_.emplace(path, files_.read(path, kPictureHeaderBytes));
        // `path` refers to this last element, so it is removed only after its header is stored.
        unread_->pop_back();
    }
    return !unread_->empty();
}

std::optional<WebImages::Sheet> WebImages::open_sheet(const std::string& path, Language language) {
    std::optional<std::string> head;
    if (auto ahead = heads_.find(path); ahead != heads_.end()) {
        head = std::move(ahead->second);
        // A header read ahead serves one load; a second load of the same path reads the file
        // again.
        heads_.erase(ahead);
    } else {
        head = files_.read(path, kPictureHeaderBytes);
    }
    std::optional<PictureCheck> check = check_picture_head(head, path, language);
    if (!check) {
        return std::nullopt;
    }
    // The size comes from the header, since the page may decode the picture only later.
    Sheet sheet{web_sheet_open(path.c_str(), key_), Size{check->w, check->h}};
    if (sheet.id == kFailedHandle) {
        // A file the browser failed to decode before, for a game started again in the page.
        say_in_game_log(
            "%s",
            platform_text(language, PlatformText::image_refused,
                          {path, platform_text(language, PlatformText::browser_could_not_decode)})
                .c_str());
        return std::nullopt;
    }
    return sheet;
}

int WebImages::add_image(int sheet, int x, int y, int w, int h) {
    // Sizes must be added in step with the page's images: one added to the page by another way
    // would shift every later handle onto the wrong size.
    sizes_.push_back(Size{w, h});
    return web_image_add(sheet, x, y, w, h);
}

int WebImages::load_image(const std::string& path, Language language) {
    std::optional<Sheet> sheet = open_sheet(path, language);
    return sheet ? add_image(sheet->id, 0, 0, sheet->size.w, sheet->size.h) : kFailedHandle;
}

int WebImages::load_image_cells(const std::string& path, int count, int across, int down,
                                int cell_w, int cell_h, int* handles, Language language) {
    // Shared by the two callbacks below: the first sets it when the sheet opens, the second cuts
    // each cell from it.
    int sheet_id = kFailedHandle;
    return load_sheet_cells(
        path, CellGrid{count, across, down, cell_w, cell_h}, handles,
        [&]() -> std::optional<ScreenRect> {
            std::optional<Sheet> sheet = open_sheet(path, language);
            if (!sheet) {
                return std::nullopt;
            }
            sheet_id = sheet->id;
            return ScreenRect{0, 0, sheet->size.w, sheet->size.h};
        },
        [&](const ScreenRect& cell) { return add_image(sheet_id, cell.x, cell.y, cell.w, cell.h); },
        language);
}

void WebImages::need(std::span<const int> handles, PictureNeed need) {
    web_pictures_needed(handles.data(), static_cast<int>(handles.size()),
                        need == PictureNeed::next_frame ? 1 : 0);
}

// The pointer leads into sizes_, so it must not be kept across a load, which can move the sizes.
// For a handle outside the list it is null, and the draws then do nothing.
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
    std::optional<CentredDraw> place =
        size == nullptr
            ? std::nullopt
            : place_centred(x, y, size->w, size->h, scale, angle, std::numbers::pi, mirror);
    if (!place) {
        return;
    }
    // This call takes neither angle nor mirror, so plain_stretch may hold only for a picture that
    // needs neither. It draws from the corner of `whole`, while the turned draw below is given the
    // centre.
    if (place->plain_stretch) {
        web_draw_image(handle, place->whole.x, place->whole.y, place->whole.w, place->whole.h,
                       use_key ? 1 : 0);
        return;
    }
    web_draw_turned(handle, x, y, place->w, place->h, place->angle, mirror ? 1 : 0,
                    use_key ? 1 : 0);
}
