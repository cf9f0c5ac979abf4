/*
 * Finds a font file that can draw Japanese for a face name, by way of fontconfig. The constructor
 * starts loading the font configuration on another thread, so that the first find waits only for
 * what is left of it. That find then tries the asked face and, failing that, the fallback families
 * in order. The answer is kept by face name, a miss included, so asking again costs no second
 * match.
 */
#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>

#include "platform/sdl/font_finder.h"
#include "platform/startup_marks.h"

namespace {

// バ: a katakana every text of the game is sure to need.
constexpr FcChar32 kKanaProbe = 0x30D0;

// Japanese gothic faces to fall back on, best first: IPA Gothic ships with Debian's
// fonts-ipafont-gothic; the generic name lets fontconfig offer any other.
constexpr std::array<const char*, 3> kFallbackFamilies = {"IPAGothic", "IPAexGothic", "sans-serif"};

struct PatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternFree>;

}  // namespace

FontFinder::FontFinder()
    : loading_(std::async(std::launch::async, [] {
          std::int64_t began = startup_clock_us();
          FcConfig* loaded = FcInitLoadConfigAndFonts();
          mark_startup_work("fontconfig", began);
          return loaded;
      })) {}

FontFinder::~FontFinder() {
    // Going through config() waits for a load still running, so a finder that was never asked for
    // a font still frees its configuration.
    if (config() != nullptr) {
        FcConfigDestroy(config_);
    }
}

FcConfig* FontFinder::config() {
    // get() empties the future, so only the first call waits; later ones return the kept pointer,
    // which is null if the load failed.
    if (loading_.valid()) {
        config_ = loading_.get();
    }
    return config_;
}

std::optional<FontFile> FontFinder::match_with_kana(const std::string& family) const {
    if (config_ == nullptr) {
        return std::nullopt;
    }
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) {
        return std::nullopt;
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config_, pattern.get(), &result));
    if (!match || result != FcResultMatch) {
        return std::nullopt;
    }
    FcCharSet* charset = nullptr;
    FcChar8* file = nullptr;
    // FcFontMatch answers with the nearest font it has, not always the family asked for, so the
    // glyph itself is checked.
    if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &charset) != FcResultMatch ||
        !FcCharSetHasChar(charset, kKanaProbe) ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    FontFile found;
    found.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) {
        found.index = index;
    }
    return found;
}

std::optional<FontFile> FontFinder::find(const std::string& face) {
    auto known = found_.find(face);
    if (known != found_.end()) {
        return known->second;
    }
    // match_with_kana reads config_ as it stands, so the load must be collected first.
    config();
    std::optional<FontFile> found = match_with_kana(face);
    for (auto family = kFallbackFamilies.begin(); !found && family != kFallbackFamilies.end();
         ++family) {
        found = match_with_kana(*family);
    }
    found_.emplace(face, found);
    return found;
}
