/*
 * Translates SDL key and pad button values into the game's key codes, holding no state. Runs of
 * neighbouring keys are mapped by their distance from the first one, the rest case by case, and
 * whatever matches nothing becomes None.
 */
#include "app/desktop/SdlInputMap.h"

namespace app {

using platform::KeyCode;

KeyCode SdlInputMap::FromKeycode(SDL_Keycode key) {
  // Letters and digits share their ASCII values with our codes.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  // Not ASCII: SDL's function keys are numbered apart but run unbroken from F1 to F12, so F5
  // becomes KeyCode::F1 + 4. This needs our F codes to be consecutive too.
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    // Both Enter keys give one code, so callers can't tell them apart; keypad digits have no case
    // and end as None.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

KeyCode SdlInputMap::FromControllerButton(int button) {
  // Relies on the joystick codes being consecutive from JoystickButton0.
  auto joystick = [](int n) { return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + n); };
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return joystick(0);
    case SDL_CONTROLLER_BUTTON_B: return joystick(1);
    case SDL_CONTROLLER_BUTTON_X: return joystick(2);
    case SDL_CONTROLLER_BUTTON_Y: return joystick(3);
    // The numbers are the game's, not SDL's own order: SDL counts Back as 4 and the left shoulder
    // as 9, so casting the button straight across would mix them up.
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return joystick(4);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return joystick(5);
    case SDL_CONTROLLER_BUTTON_BACK: return joystick(6);
    case SDL_CONTROLLER_BUTTON_START: return joystick(7);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return joystick(8);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return joystick(9);
    case SDL_CONTROLLER_BUTTON_GUIDE: return joystick(10);
    // Also catches SDL's invalid button, which is -1.
    default: return KeyCode::None;
  }
}

}  // namespace app
