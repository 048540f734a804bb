/*
 * Translates the browser's key names and gamepad button numbers into the game's key codes. Both
 * lookups keep no state and answer KeyCode::None for anything they do not know, which WebFrontEnd
 * takes as a sign to ignore the event.
 */
#include "app/web/WebInputMap.h"

#include <array>
#include <utility>

namespace app {

using platform::KeyCode;

KeyCode WebInputMap::FromKeyCode(std::string_view code) {
  // "KeyA".."KeyZ", "Digit0".."Digit9", "F1".."F12" share their order with our codes.
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
    // The letter's distance from 'A' is added to KeyCode::A, so "KeyC" gives A + 2. This holds
    // only while the letter codes stay consecutive.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code[3] - 'A'));
  }
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code[5] - '0'));
  }
  if ((code.size() == 2 || code.size() == 3) && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
    const int n = code.size() == 2 ? code[1] - '0' : (code[1] - '0') * 10 + (code[2] - '0');
    // "F12" is read as 1 * 10 + 2 = 12 and gives F1 + 11; "F13" is out of range and gives None.
    if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (n - 1));
    return KeyCode::None;
  }
  static constexpr std::array<std::pair<std::string_view, KeyCode>, 17> kNamed{{
      {"Backspace", KeyCode::Backspace},
      {"Tab", KeyCode::Tab},
      {"Enter", KeyCode::Return},
      {"NumpadEnter", KeyCode::Return},
      {"Escape", KeyCode::Escape},
      {"Space", KeyCode::Space},
      {"Delete", KeyCode::Delete},
      {"ArrowUp", KeyCode::UpArrow},
      {"ArrowDown", KeyCode::DownArrow},
      {"ArrowLeft", KeyCode::LeftArrow},
      {"ArrowRight", KeyCode::RightArrow},
      {"ShiftLeft", KeyCode::LeftShift},
      {"ShiftRight", KeyCode::RightShift},
      {"ControlLeft", KeyCode::LeftControl},
      {"ControlRight", KeyCode::RightControl},
      {"AltLeft", KeyCode::LeftAlt},
      {"AltRight", KeyCode::RightAlt},
  }};
  // Names must match exactly, case included. Both Enter keys give Return, so the game cannot tell
  // them apart.
  for (const auto& [name, key] : kNamed) {
    if (name == code) return key;
  }
  return KeyCode::None;
}

KeyCode WebInputMap::FromGamepadButton(int button) {
  // Standard mapping: 0-3 A B X Y, 4-5 shoulders, 8 back, 9 start, 10-11 stick presses, 16 guide;
  // the joystick numbers follow the desktop's pad order.
  static constexpr std::array<std::pair<int, int>, 11> kButtons{
      {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {8, 6}, {9, 7}, {10, 8}, {11, 9}, {16, 10}}};
  for (const auto& [web, joystick] : kButtons) {
    // Browser button 8 becomes JoystickButton0 + 6. Numbers not in the table, such as 6, 7 and 12
    // to 15, fall through to None.
    if (web == button) return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + joystick);
  }
  return KeyCode::None;
}

}  // namespace app
