#pragma once
#include <SDL.h>

#include "platform/input/KeyCode.h"

namespace app {

// SDL's key and pad button names → our stable key codes.
class SdlInputMap {
 public:
  // KeyCode::None for keys the game has no code for.
  static platform::KeyCode FromKeycode(SDL_Keycode key);
  // The common pad layout: A=0, B=1, X=2, Y=3, LB=4, RB=5, Back=6, Start=7, left stick=8,
  // right stick=9, Guide=10; the d-pad is not a button here (it steers the axes). None otherwise.
  static platform::KeyCode FromControllerButton(int button);
};

}  // namespace app
