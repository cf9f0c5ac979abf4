#pragma once

#include <optional>
#include <string>

struct FontFile {
    std::string path;
    int index = 0;  // the face inside a collection file
};

using FcConfig = struct _FcConfig;

// Finds font files by face name through fontconfig. Every text of the game is Japanese, so a
// face only counts when it has kana: a name that fontconfig does not know ("ＭＳ ゴシック" on
// Linux) would otherwise come back as a Latin face and draw empty boxes.
class FontFinder {
  public:
    FontFinder();
    ~FontFinder();
    FontFinder(const FontFinder&) = delete;
    FontFinder& operator=(const FontFinder&) = delete;

    // The face itself when it has kana, else a Japanese gothic; nothing when there is none.
    std::optional<FontFile> find(const std::string& face) const;

  private:
    std::optional<FontFile> match_with_kana(const std::string& family) const;

    FcConfig* config_ = nullptr;
};
