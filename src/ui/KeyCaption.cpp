/*
 * Turns a key name into the short caption shown to the player, trying pad buttons, arrows and
 * digits in turn; any other name comes back unchanged.
 */
#include "ui/KeyCaption.h"

#include <array>

#include "platform/input/KeyCode.h"

namespace game {
namespace {

constexpr std::array<const char*, 11> kPadButtonNames = {"A",    "B",     "X",  "Y",  "LB",   "RB",
                                                         "Back", "Start", "L3", "R3", "Guide"};

}  // namespace

std::string KeyCaption(const std::string& keyName) {
  using platform::KeyCode;
  const KeyCode code = platform::KeyCodeFromName(keyName);
  if (platform::IsJoystickButton(code)) {
    // Distance from JoystickButton0: an offset of 3 gives "Y", while 11 lies past the last name
    // and reads "Button 11".
    const auto index = static_cast<std::size_t>(static_cast<int>(code) - static_cast<int>(KeyCode::JoystickButton0));
    return index < kPadButtonNames.size() ? kPadButtonNames[index] : "Button " + std::to_string(index);
  }
  switch (code) {
    case KeyCode::LeftArrow: return "←";
    case KeyCode::RightArrow: return "→";
    case KeyCode::UpArrow: return "↑";
    case KeyCode::DownArrow: return "↓";
    default: break;
  }
  if (code >= KeyCode::Alpha0 && code <= KeyCode::Alpha9) return keyName.substr(5);  // "Alpha1" → "1"
  return keyName;
}

}  // namespace game
