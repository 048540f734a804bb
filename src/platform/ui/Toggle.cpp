#include "platform/ui/Toggle.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/Graphic.h"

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

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnSubmit() {
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace platform
