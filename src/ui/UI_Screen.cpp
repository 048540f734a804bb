/*
 * Reads the name and root object that all screen records share.
 */
#include "ui/UI_Screen.h"

#include "platform/resources/FieldReader.h"

namespace game {

void UI_Screen::Read(platform::FieldReader& fields) {
  fields.Read("UI_Name", UI_Name);
  fields.ReadReference("UI_Gameobject", UI_Gameobject);
}

}  // namespace game
