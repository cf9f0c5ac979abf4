#include <windows.h>

#include <array>
#include <filesystem>
#include <string_view>

#include "platform/sdl/font_finder.h"
#include "platform/windows/known_folders.h"

// Windows has no fontconfig. The face the game names is looked for where Windows keeps it; where
// it is missing, the IPA Gothic the game ships beside itself draws the same texts.

namespace {

namespace fs = std::filesystem;

struct KnownFace {
    std::string_view name;
    const wchar_t* file;  // in the Windows font folder
    int index;            // the face inside the collection
};

// The Japanese gothic faces Windows carries under the names the game asks for.
constexpr std::array<KnownFace, 2> kKnownFaces = {{
    {"ＭＳ ゴシック", L"msgothic.ttc", 0},
    {"MS Gothic", L"msgothic.ttc", 0},
}};

// Installed with the game, beside the executable; licence beside it.
constexpr const char* kShippedFont = "fonts/ipag.ttf";

bool is_file(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

std::optional<fs::path> windows_font_folder() {
    std::wstring folder(MAX_PATH, L'\0');
    UINT length = GetWindowsDirectoryW(folder.data(), MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return std::nullopt;
    }
    folder.resize(length);
    return fs::path(folder) / L"Fonts";
}

FontFile font_file(const fs::path& path, int index) {
    // SDL opens files by UTF-8 names on Windows.
    std::u8string name = path.u8string();
    return FontFile{std::string(name.begin(), name.end()), index};
}

}  // namespace

FontFinder::FontFinder() = default;

FontFinder::~FontFinder() = default;

std::optional<FontFile> FontFinder::match_with_kana(const std::string& family) const {
    std::optional<fs::path> fonts = windows_font_folder();
    for (const KnownFace& face : kKnownFaces) {
        if (fonts && face.name == family && is_file(*fonts / face.file)) {
            return font_file(*fonts / face.file, face.index);
        }
    }
    return std::nullopt;
}

std::optional<FontFile> FontFinder::find(const std::string& face) {
    if (std::optional<FontFile> found = match_with_kana(face)) {
        return found;
    }
    if (std::optional<fs::path> beside = windows_executable_folder()) {
        if (is_file(*beside / kShippedFont)) {
            return font_file(*beside / kShippedFont, 0);
        }
    }
    return std::nullopt;
}
