#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/file_store.h"
#include "platform/picture_check.h"

// Far above the largest picture file of the game (the field backgrounds, 7.4 MB as a BMP).
inline constexpr std::size_t kMaxPictureBytes = std::size_t{64} << 20;

// The picture's header read and checked, as every platform does when the game loads a picture;
// nothing when it is missing, damaged or swapped, with the reason on stderr in the player's
// language. What the file holds counts, not its name: a PNG named .bmp is a PNG.
std::optional<PictureCheck> look_up_picture(const FileStore& folder, const std::string& path,
                                            Language language);
// The same check of a header read already (FileStore::read of kPictureHeaderBytes; nothing
// for a file that could not be read).
std::optional<PictureCheck> check_picture_head(const std::optional<std::string>& head,
                                               const std::string& path, Language language);

struct PictureBytes {
    PictureCheck check;
    std::string bytes;
};

// The whole file read and checked, for a decoder to read; nothing when it cannot be read, is
// larger than kMaxPictureBytes or is damaged, with the reason on stderr.
std::optional<PictureBytes> read_picture(const FileStore& folder, const std::string& path,
                                         Language language);
