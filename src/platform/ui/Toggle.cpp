/*
 * Flips an on/off state on a click or submit and keeps the check graphic in step. Both inputs meet
 * in Flip, which ignores them while the control isn't interactable; SetIsOn makes no such check.
 */
#include "platform/ui/Toggle.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiPresses.h"

namespace platform {

void Toggle::Deserialize(FieldReader& fields) {
  Selectable::Deserialize(fields);
  fields.Read("isOn", isOn);
  fields.ReadComponent("graphic", graphic);
  onValueChanged.Read(fields, "onValueChanged");
}

void Toggle::Awake() {
  Selectable::Awake();
  onValueChanged.Resolve();
  UpdateGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(*this, isOn);
  valueChanged_.Raise(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  UpdateGraphic();
}

void Toggle::UpdateGraphic() {
  if (graphic) graphic->SetEnabled(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) { Flip(); }

void Toggle::OnSubmit() { Flip(); }

void Toggle::Flip() {
  if (!IsInteractable()) return;
  SetIsOn(!isOn);
  // Raised after the listeners have run, and for player input only, not when code calls SetIsOn.
  UiPresses::OnPress.Raise();
}

}  // namespace platform
