#include "platform/screen_platform.h"

#include <algorithm>
#include <cstdlib>

#include "platform/game_log.h"
#include "platform/screen_colour.h"

ScreenPlatform::ScreenPlatform(PlatformText broken_file)
    : faults_([this](std::string_view line) { print_console(line); },
              [this, broken_file](const std::string& path) {
                  return platform_text(language(), broken_file, {path});
              }) {}

void ScreenPlatform::present() {
    if (console_.shown()) {
        int y = 0;
        for (const std::string& line : console_.visible_lines()) {
            draw_console_line(y, line);
            y += MessageConsole::kLineHeight;
        }
    }
    console_.end_frame();
    show_frame();
}

void ScreenPlatform::fill_box(int x1, int y1, int x2, int y2, int colour) {
    // The far corner is just outside the box.
    fill_rect({std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)}, colour);
}

int ScreenPlatform::make_colour(int r, int g, int b) {
    return packed_colour(r, g, b);
}

int ScreenPlatform::load_image(const std::string& path) {
    return faults_.image_loaded(path, load_picture(path));
}

int ScreenPlatform::load_image_cells(const std::string& path, int count, int across, int down,
                                     int cell_w, int cell_h, int* handles) {
    return faults_.cells_loaded(
        path, load_picture_cells(path, count, across, down, cell_w, cell_h, handles), handles,
        count);
}

void ScreenPlatform::print_console(std::string_view text) {
    // Echoed to the game's log (the terminal, the browser's console), where a message can be
    // copied into a bug report; a message repeated frame after frame is echoed as often as it
    // is shown: once.
    if (console_.print(text, [this](std::string_view line) { return console_text_width(line); })) {
        write_game_log(text);
    }
}
