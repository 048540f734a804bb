/*
 * Loads a popup record: the shared screen fields first, then its own component.
 */
#include "ui/UIPopup.h"

#include "platform/resources/FieldReader.h"
#include "ui/ConfirmationPopup.h"

namespace game {

void UIPopup::Read(platform::FieldReader& fields) {
  UI_Screen::Read(fields);
  fields.ReadComponent("popup", popup);
}

}  // namespace game
