#pragma once

#include <future>
#include <map>
#include <optional>
#include <string>

struct FontFile {
    std::string path;
    int index = 0;  // the face inside a collection file
};

using FcConfig = struct _FcConfig;

// Finds font files by face name through fontconfig (posix/font_finder_posix.cpp; Windows has
// none, and windows/font_finder_windows.cpp looks where Windows keeps its fonts). Every text of
// the game is Japanese, so a face only counts when it has kana: a name that fontconfig does not
// know ("ＭＳ ゴシック" on Linux) would otherwise come back as a Latin face and draw empty boxes.
//
// fontconfig reads its configuration and its caches of every installed font on a thread of its
// own from the moment the finder is made, while SDL opens the window; each face is asked for
// once, however many fonts the game makes of it.
class FontFinder {
  public:
    FontFinder();
    ~FontFinder();
    FontFinder(const FontFinder&) = delete;
    FontFinder& operator=(const FontFinder&) = delete;

    // The face itself when it has kana, else a Japanese gothic; nothing when there is none.
    std::optional<FontFile> find(const std::string& face);

  private:
    std::optional<FontFile> match_with_kana(const std::string& family) const;
    FcConfig* config();

    std::future<FcConfig*> loading_;  // until the configuration is taken
    FcConfig* config_ = nullptr;
    std::map<std::string, std::optional<FontFile>> found_;
};
