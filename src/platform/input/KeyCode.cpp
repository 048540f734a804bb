/*
 * Translates between key names and KeyCode values through one table, built on first use and shared
 * by both directions. Names that differ only by a number or letter are generated from the first
 * code of their run, so those enum values must stay consecutive.
 */
#include "platform/input/KeyCode.h"

#include <map>

namespace platform {
namespace {

const std::map<std::string, KeyCode>& Names() {
  static const std::map<std::string, KeyCode> names = [] {
    std::map<std::string, KeyCode> m = {{"Backspace", KeyCode::Backspace},
                                        {"Tab", KeyCode::Tab},
                                        {"Return", KeyCode::Return},
                                        {"Escape", KeyCode::Escape},
                                        {"Space", KeyCode::Space},
                                        {"Delete", KeyCode::Delete},
                                        {"UpArrow", KeyCode::UpArrow},
                                        {"DownArrow", KeyCode::DownArrow},
                                        {"RightArrow", KeyCode::RightArrow},
                                        {"LeftArrow", KeyCode::LeftArrow},
                                        {"RightShift", KeyCode::RightShift},
                                        {"LeftShift", KeyCode::LeftShift},
                                        {"RightControl", KeyCode::RightControl},
                                        {"LeftControl", KeyCode::LeftControl},
                                        {"RightAlt", KeyCode::RightAlt},
                                        {"LeftAlt", KeyCode::LeftAlt},
                                        {"Mouse0", KeyCode::Mouse0},
                                        {"Mouse1", KeyCode::Mouse1},
                                        {"Mouse2", KeyCode::Mouse2}};
    for (int i = 0; i < 26; ++i) {
      // For i = 2 the name is "C" and the code is KeyCode::A + 2.
      m[std::string(1, static_cast<char>('A' + i))] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
    }
    for (int i = 0; i < 10; ++i) {
      m["Alpha" + std::to_string(i)] = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
    }
    for (int i = 0; i < 12; ++i) {
      // Names count from 1 while the offset counts from 0: i = 4 gives "F5" at KeyCode::F1 + 4.
      m["F" + std::to_string(i + 1)] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i);
    }
    // Covers buttons 0 to 19, the same range IsJoystickButton accepts, so the two should change
    // together.
    for (int i = 0; i < 20; ++i) {
      m["JoystickButton" + std::to_string(i)] = static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + i);
    }
    return m;
  }();
  return names;
}

}  // namespace

// The match is exact and case-sensitive: "Z" is found, while "z" gives KeyCode::None, as does an
// empty name.
KeyCode KeyCodeFromName(const std::string& name) {
  auto it = Names().find(name);
  return it == Names().end() ? KeyCode::None : it->second;
}

// Searches by value, so it walks the table in name order and returns the first match. A code
// without an entry gives "None", which KeyCodeFromName turns back into KeyCode::None because the
// table has no such name.
std::string KeyCodeName(KeyCode code) {
  for (const auto& [name, c] : Names()) {
    if (c == code) return name;
  }
  return "None";
}

bool IsJoystickButton(KeyCode code) {
  const int v = static_cast<int>(code);
  return v >= static_cast<int>(KeyCode::JoystickButton0) && v <= static_cast<int>(KeyCode::JoystickButton19);
}

}  // namespace platform
