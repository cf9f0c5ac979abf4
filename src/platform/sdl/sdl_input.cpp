/*
 * Turns SDL events and polled device state into what the game sees as held. begin_events clears
 * the presses noted for the last frame, handle_event notes new ones and keeps the list of open
 * pads, and the query methods then join those presses with SDL's current state. Pads have no such
 * notes: pad_buttons reads only what is held at the moment of the call.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/key_codes.h"

namespace {

// The pad mask: bit 0 down, 1 left, 2 right, 3 up, and bit 4 + k for button k + 1, with the
// buttons numbered as the usual PC pad layout numbers them.
constexpr int kPadDown = 1 << 0;
constexpr int kPadLeft = 1 << 1;
constexpr int kPadRight = 1 << 2;
constexpr int kPadUp = 1 << 3;
constexpr int kFirstButtonBit = 4;

// The index here is the k of the mask, so reordering the entries renumbers the game's buttons.
constexpr std::array<SDL_GameControllerButton, 10> kButtons = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

// Half way: a stick pushed that far counts as the direction held.
constexpr Sint16 kStickThreshold = 16384;

SDL_JoystickID instance_of(SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

int mouse_mask(Uint32 sdl_buttons) {
    int buttons = 0;
    buttons |= (sdl_buttons & SDL_BUTTON_LMASK) != 0 ? kMouseLeft : 0;
    buttons |= (sdl_buttons & SDL_BUTTON_RMASK) != 0 ? kMouseRight : 0;
    buttons |= (sdl_buttons & SDL_BUTTON_MMASK) != 0 ? kMouseMiddle : 0;
    return buttons;
}

}  // namespace

void InputDevices::begin_events() {
    keys_pressed_.reset();
    mouse_pressed_ = 0;
}

void InputDevices::handle_event(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) {
        // bitset::set throws when the position is out of range, so such scancodes are dropped
        // first.
        if (event.key.keysym.scancode >= 0 && event.key.keysym.scancode < SDL_NUM_SCANCODES) {
            keys_pressed_.set(static_cast<std::size_t>(event.key.keysym.scancode));
        }
    } else if (event.type == SDL_MOUSEBUTTONDOWN) {
        // The event carries a button number, while mouse_mask takes a bit mask: right is button 3,
        // and SDL_BUTTON(3) gives 4, which is SDL_BUTTON_RMASK.
        mouse_pressed_ |= mouse_mask(SDL_BUTTON(event.button.button));
    } else if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added device `which` is a device index, but for a removed one it is an instance
        // id. That is why pads are compared by instance id.
        PadPtr pad(SDL_GameControllerOpen(event.cdevice.which));
        if (pad && std::none_of(pads_.begin(), pads_.end(), [&](const PadPtr& open) {
                return instance_of(open.get()) == instance_of(pad.get());
            })) {
            pads_.push_back(std::move(pad));
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Later pads move down: when pad 1 goes, pad 2 becomes pad 1.
        std::erase_if(pads_, [&](const PadPtr& pad) {
            return instance_of(pad.get()) == event.cdevice.which;
        });
    }
}

void InputDevices::key_states(KeyStates& keys) const {
    keys.fill(0);
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (const KeyCodePair& pair : key_code_table()) {
        // `count` bounds SDL's array, so a scancode past its end reads as not held.
        bool held = pair.scancode < count && state[pair.scancode] != 0;
        if (held || keys_pressed_.test(static_cast<std::size_t>(pair.scancode))) {
            keys[static_cast<std::size_t>(pair.key_code)] = 1;
        }
    }
}

int InputDevices::mouse_buttons() const {
    return mouse_mask(SDL_GetMouseState(nullptr, nullptr)) | mouse_pressed_;
}

int InputDevices::pad_buttons(int pad) const {
    // Pads count from 1; a number with no pad behind it reads as nothing held.
    if (pad < 1 || pad > static_cast<int>(pads_.size())) {
        return 0;
    }
    SDL_GameController* controller = pads_[static_cast<std::size_t>(pad - 1)].get();
    auto held = [&](SDL_GameControllerButton button) {
        return SDL_GameControllerGetButton(controller, button) != 0;
    };
    Sint16 stick_x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    Sint16 stick_y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    int mask = 0;
    // SDL's y axis grows downwards, so a positive stick_y means down.
    mask |= held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || stick_y >= kStickThreshold ? kPadDown : 0;
    mask |= held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || stick_x <= -kStickThreshold ? kPadLeft : 0;
    mask |= held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || stick_x >= kStickThreshold ? kPadRight : 0;
    mask |= held(SDL_CONTROLLER_BUTTON_DPAD_UP) || stick_y <= -kStickThreshold ? kPadUp : 0;
    for (std::size_t k = 0; k < kButtons.size(); ++k) {
        if (held(kButtons[k])) {
            // Start is k = 7, so it sets bit 11, which is 2048.
            mask |= 1 << (kFirstButtonBit + static_cast<int>(k));
        }
    }
    return mask;
}
