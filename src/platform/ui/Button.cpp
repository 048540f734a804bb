#include "platform/ui/Button.h"

#include "platform/resources/FieldReader.h"

namespace platform {

Button::Button() {
  Expose("Press", [this] { Press(); });
}

void Button::Deserialize(FieldReader& fields) {
  Selectable::Deserialize(fields);
  onClick.Read(fields, "onClick");
  fields.Read("backKey", backKey);
}

void Button::Awake() {
  Selectable::Awake();
  onClick.Resolve();
}

void Button::Press() {
  onClick.Invoke(*this);
  clicked_.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) Press();
}

void Button::OnSubmit() {
  if (IsInteractable()) Press();
}

}  // namespace platform
