#pragma once

#include <string>
#include <string_view>

#include "platform/fault_reporter.h"
#include "platform/message_console.h"
#include "platform/platform.h"
#include "platform/platform_texts.h"
#include "platform/screen_fit.h"

// What the desktop's and the browser's platforms do alike, written once: colours packed as
// 0xRRGGBB, boxes given by two corners, pictures loaded with their faults said, and the message
// console drawn over every presented frame and echoed to the game's log. Each platform gives
// the halves that are its own (below): how a box is filled, a picture loaded, a console line
// drawn and measured, and a finished frame shown.
class ScreenPlatform : public Platform {
  public:
    void present() final;
    void fill_box(int x1, int y1, int x2, int y2, int colour) final;
    int make_colour(int r, int g, int b) final;
    int load_image(const std::string& path) final;
    int load_image_cells(const std::string& path, int count, int across, int down, int cell_w,
                         int cell_h, int* handles) final;
    void print_console(std::string_view text) final;

  protected:
    // A broken file of the game is said with `broken_file`, which names where the platform's
    // log has its detail.
    explicit ScreenPlatform(PlatformText broken_file);

    FaultReporter& faults() { return faults_; }

  private:
    // Fills a box of the picture with an opaque colour.
    virtual void fill_rect(const ScreenRect& box, int colour) = 0;
    // The platform's own loads: kFailedHandle, or kFailedHandle in the handles, for what fails.
    virtual int load_picture(const std::string& path) = 0;
    virtual int load_picture_cells(const std::string& path, int count, int across, int down,
                                   int cell_w, int cell_h, int* handles) = 0;
    // A line of the console, white and edged in the default font, at the screen's left edge;
    // and the width a text takes in that font.
    virtual void draw_console_line(int y, const std::string& line) = 0;
    virtual int console_text_width(std::string_view text) = 0;
    // The finished picture, the console drawn over it, goes to the screen.
    virtual void show_frame() = 0;

    MessageConsole console_;
    FaultReporter faults_;
};
