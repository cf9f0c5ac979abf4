#pragma once

#include <bitset>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_handles.h"

// Keyboard, mouse buttons and game controllers. The first two controllers plugged in are
// pads 1 and 2, in the order SDL reports them.
class InputDevices {
  public:
    // Starts a frame's events: presses seen before now have been read.
    void begin_events();
    // Follows controllers being plugged in and out, and notes every key and mouse button press.
    void handle_event(const SDL_Event& event);
    // What is held, counting a press released again within the frame's events as held: the game
    // looks once a frame, and a quick tap must not fall between two looks.
    void key_states(KeyStates& keys) const;
    int mouse_buttons() const;
    int pad_buttons(int pad) const;

  private:
    std::vector<PadPtr> pads_;
    std::bitset<SDL_NUM_SCANCODES> keys_pressed_;
    int mouse_pressed_ = 0;
};
