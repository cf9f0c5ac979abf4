/*
 * Reads picture files from a FileStore, has them checked, and logs the reason in the player's
 * language whenever it answers nothing. The header path and the whole-file path share
 * said_if_refused, so a refusal reads the same from either.
 */
#include "platform/picture_files.h"

#include "platform/game_log.h"

namespace {

// Passes a good check through unchanged. For a refused one the reason is put into words first and
// then becomes the second value of the image_refused line.
std::optional<PictureCheck> said_if_refused(const std::string& path, PictureCheck check,
                                            Language language) {
    if (!check.problem) {
        return check;
    }
    // The finished line goes in as a value for "%s", so a percent sign in a path is not taken for
    // a format.
    say_in_game_log("%s", platform_text(language, PlatformText::image_refused,
                                        {path, platform_text(language, *check.problem)})
                              .c_str());
    return std::nullopt;
}

void say_unreadable(const std::string& path, Language language) {
    say_in_game_log("%s", platform_text(language, PlatformText::image_unreadable, {path}).c_str());
}

}  // namespace

std::optional<PictureCheck> look_up_picture(const FileStore& folder, const std::string& path,
                                            Language language) {
    return check_picture_head(folder.read(path, kPictureHeaderBytes), path, language);
}

std::optional<PictureCheck> check_picture_head(const std::optional<std::string>& head,
                                               const std::string& path, Language language) {
    if (!head) {
        say_unreadable(path, language);
        return std::nullopt;
    }
    return said_if_refused(path, check_picture_header(*head), language);
}

std::optional<PictureBytes> read_picture(const FileStore& folder, const std::string& path,
                                         Language language) {
    // One byte over the limit is asked for, so that a file of exactly 67108864 bytes is accepted
    // while a longer one shows itself by the extra byte.
    std::optional<std::string> bytes = folder.read(path, kMaxPictureBytes + 1);
    if (!bytes) {
        say_unreadable(path, language);
        return std::nullopt;
    }
    // A file over the limit gets its refusal made here and is never parsed, as its bytes may have
    // been cut at the read limit. The shift turns the limit into megabytes: 64.
    std::optional<PictureCheck> check =
        said_if_refused(path,
                        bytes->size() > kMaxPictureBytes
                            ? PictureCheck{PictureKind::bmp,
                                           PlatformSaying{PlatformText::picture_file_too_large,
                                                          {std::to_string(kMaxPictureBytes >> 20)}}}
                            : check_picture(*bytes),
                        language);
    if (!check) {
        return std::nullopt;
    }
    return PictureBytes{*check, std::move(*bytes)};
}
