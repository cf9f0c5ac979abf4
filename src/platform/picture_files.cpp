/*
 * Reads a picture from a file store, has it checked, and logs one line with the path when it is
 * refused. look_up_picture needs only the head of the file, while read_picture returns all the
 * bytes together with the check.
 */
#include "platform/picture_files.h"

#include "platform/game_log.h"

namespace {

std::optional<PictureCheck> said_if_refused(const std::string& path, PictureCheck check) {
    if (check.problem.empty()) {
        return check;
    }
    say_in_game_log("cannot load the image %s: %s", path.c_str(), check.problem.c_str());
    return std::nullopt;
}

}  // namespace

std::optional<PictureCheck> look_up_picture(const FileStore& folder, const std::string& path) {
    std::optional<std::string> head = folder.read(path, kPictureHeaderBytes);
    if (!head) {
        say_in_game_log("cannot read the image %s", path.c_str());
        return std::nullopt;
    }
    return said_if_refused(path, check_picture_header(*head));
}

std::optional<PictureBytes> read_picture(const FileStore& folder, const std::string& path) {
    // The extra byte tells a file over the limit from one that is exactly at it.
    std::optional<std::string> bytes = folder.read(path, kMaxPictureBytes + 1);
    if (!bytes) {
        say_in_game_log("cannot read the image %s", path.c_str());
        return std::nullopt;
    }
    // The size is tested first, so check_picture never walks an oversized file; the shift by 20
    // turns the limit into 64 for the message.
    std::optional<PictureCheck> check = said_if_refused(
        path,
        bytes->size() > kMaxPictureBytes
            ? PictureCheck{PictureKind::bmp,
                           "it is larger than " + std::to_string(kMaxPictureBytes >> 20) + " MB"}
            : check_picture(*bytes));
    if (!check) {
        return std::nullopt;
    }
    return PictureBytes{*check, std::move(*bytes)};
}
