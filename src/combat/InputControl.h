#pragma once
#include <string>

#include "combat/INPUTTYPE.h"
#include "platform/input/KeyCode.h"

namespace platform {
class FieldReader;
}

namespace game {

// One key or button binding: pressing `key` sends `Action`.
struct InputControl {
  std::string Action;
  INPUTTYPE inputType = INPUTTYPE::KEYBOARD;
  platform::KeyCode key = platform::KeyCode::None;

  // Reads {"Action": "Punch", "key": "Z"} (a key name, or its numeric code). Returns false,
  // with a warning naming the place in the file, when the key is missing or unknown: such a
  // binding is left out rather than bound to nothing.
  bool Deserialize(platform::FieldReader& fields);
};

}  // namespace game
