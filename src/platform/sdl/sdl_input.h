#pragma once

#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_handles.h"

// Keyboard, mouse buttons and game controllers. The first two controllers plugged in are
// pads 1 and 2, in the order SDL reports them.
class InputDevices {
  public:
    // Follows controllers being plugged in and out.
    void handle_event(const SDL_Event& event);
    void key_states(KeyStates& keys) const;
    int mouse_buttons() const;
    int pad_buttons(int pad) const;

  private:
    std::vector<PadPtr> pads_;
};
