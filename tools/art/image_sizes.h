#pragma once

#include <array>
#include <string_view>

// The sizes the generator gives the pictures that are loaded whole. The catalogue cuts sheets
// by its own table; these are the rest, so the asset test can check them too.
struct ImageSize {
    const char* path;
    int w;
    int h;
};

inline constexpr int kScreenW = 640;
inline constexpr int kScreenH = 480;

inline constexpr std::array<ImageSize, 33> kImageSizes = {{
    {"image/GAZOU/WAKU.bmp", 100, 100},
    {"image/GAZOU/target.bmp", 35, 35},
    {"image/GAZOU/target_b.bmp", 35, 35},
    // The home-run banner grows to eight times this size, so it is drawn small and crisp.
    {"image/GAZOU/homurun.bmp", 64, 20},
    {"image/GAZOU/TITLE.bmp", kScreenW, kScreenH},
    {"image/GAZOU/base.bmp", 20, 20},
    {"image/GAZOU/SHUBIHANI.bmp", 120, 80},
    // Laid over the pitch view at up to sixteen times its size.
    {"image/GAZOU/TORIME.png", 64, 64},
    {"image/GAZOU/SCORE.png", 200, 48},
    {"image/GAZOU/BG.bmp", kScreenW, kScreenH},
    {"image/GAZOU/BGmono.bmp", kScreenW, kScreenH},
    {"image/GAZOU/NAME_BK.bmp", 320, 64},
    {"image/GAZOU/NAME_SEL1.bmp", 160, 32},
    {"image/GAZOU/NAME_SEL2.bmp", 160, 32},
    {"image/GAZOU/WAKU1.bmp", 200, 120},
    {"image/GAZOU/WINDOW1.bmp", 300, 100},
    {"image/GAZOU/WINDOW2.bmp", 300, 160},
    // Drawn at 0.6 around a 90 x 90 opponent tile.
    {"image/GAZOU/WAKU2.bmp", 150, 150},
    {"image/GAZOU/WAKU3.bmp", 150, 150},
    // Drawn three times its size inside a tile.
    {"image/GAZOU/HATENA.bmp", 28, 28},
    {"image/GAZOU/GAGE_ST.bmp", 120, 20},
    {"image/SP_GAZOU/VELMON_SP2.bmp", 60, 40},
    {"image/SP_GAZOU/VELDUS_SP1.bmp", 64, 64},
    {"image/SP_GAZOU/VELDUS_SP2.bmp", 64, 64},
    {"image/SP_GAZOU/VELDUS_SP3.bmp", 64, 64},
    {"image/SP_GAZOU/OBRIK_SP.bmp", 64, 64},
    {"image/SP_GAZOU/BOLTRIS_SP0.bmp", 48, 48},
    {"image/SP_GAZOU/BOLTRIS_SP1.bmp", 48, 48},
    {"image/SP_GAZOU/BOLTRIS_SP2.bmp", 48, 48},
    {"image/SP_GAZOU/BOLTRIS_SP3.bmp", 48, 48},
    {"image/SP_GAZOU/BOLTRIS_SP4.bmp", 48, 48},
    {"image/SP_GAZOU/PENTA_CATIN.bmp", 320, 80},
    {"image/SP_GAZOU/PENTA_CATIN2.bmp", 320, 80},
}};

constexpr const ImageSize* image_size(std::string_view path) {
    for (const ImageSize& size : kImageSizes) {
        if (path == size.path) {
            return &size;
        }
    }
    return nullptr;
}
