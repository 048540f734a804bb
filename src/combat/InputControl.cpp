/*
 * Reads one binding and settles its key from a number or a name, refusing any that leads to no
 * known key.
 */
#include "combat/InputControl.h"

#include "platform/Log.h"
#include "platform/resources/FieldReader.h"

namespace game {

bool InputControl::Deserialize(platform::FieldReader& fields) {
  fields.Read("Action", Action);
  fields.ReadEnum(
      "inputType", inputType,
      {{"KEYBOARD", INPUTTYPE::KEYBOARD}, {"JOYPAD", INPUTTYPE::JOYPAD}, {"TOUCHSCREEN", INPUTTYPE::TOUCHSCREEN}});
  const std::string where = fields.file() + ": at " + fields.pointer();
  if (fields.Has("key") && fields.node().at("key").is_number_integer()) {
    int code = 0;
    fields.Read("key", code);
    key = static_cast<platform::KeyCode>(code);
    // The cast accepts any integer, so the name lookup is what tells a real code from an invented
    // one. On this path `key` keeps the rejected code: callers must drop the control, as
    // ReadControls does.
    if (platform::KeyCodeName(key) == "None") {
      platform::Log::Warning("input: " + where + ": unknown key code " + std::to_string(code) + " for action \"" +
                             Action + "\"; binding ignored");
      return false;
    }
    return true;
  }
  std::string name;
  fields.Read("key", name);
  key = platform::KeyCodeFromName(name);
  if (key == platform::KeyCode::None) {
    platform::Log::Warning("input: " + where + ": unknown key \"" + name + "\" for action \"" + Action +
                           "\"; binding ignored");
    return false;
  }
  return true;
}

}  // namespace game
