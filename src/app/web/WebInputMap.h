#pragma once
#include <string_view>

#include "platform/input/KeyCode.h"

namespace app {

// The browser's names for keys (KeyboardEvent.code: where the key is, whatever the layout) and
// its standard gamepad button numbers, as the game's key codes.
class WebInputMap {
 public:
  static platform::KeyCode FromKeyCode(std::string_view code);
  static platform::KeyCode FromGamepadButton(int button);
  // Keys the page keeps for itself (full screen).
  static bool IsPageKey(std::string_view code) { return code == "F11"; }
};

}  // namespace app
