/*
 * Turns a control's pressed, hovered and selected flags into the tint of its target graphic. The
 * pointer handlers change a flag and retint at once, while LateUpdate retints every frame so that
 * changes made elsewhere, such as to interactable or an enclosing CanvasGroup, show up too.
 * Enabling and disabling also maintain the static set that AnyNavigableEnabled consults.
 */
#include "platform/ui/Selectable.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

void Selectable::Deserialize(FieldReader& fields) {
  fields.Read("interactable", interactable);
  fields.Read("navigable", navigable);
  Color::Read(fields, "normalColor", normalColor);
  Color::Read(fields, "highlightedColor", highlightedColor);
  Color::Read(fields, "pressedColor", pressedColor);
  Color::Read(fields, "selectedColor", selectedColor);
  Color::Read(fields, "disabledColor", disabledColor);
  fields.ReadComponent("targetGraphic", targetGraphic);
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ApplyTint();
}

void Selectable::OnEnable() {
  // The flag is consulted only on enabling; clearing it later leaves the control in the set until
  // OnDisable.
  if (navigable) enabledNavigables_.insert(this);
}

void Selectable::OnDisable() {
  enabledNavigables_.erase(this);
  // Cleared so that a control disabled in mid-press doesn't look pressed when it comes back.
  pressed_ = false;
  hovered_ = false;
  ApplyTint();
}

void Selectable::LateUpdate() { ApplyTint(); }

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::Combined(gameObject()).interactable;
}

Color Selectable::CurrentTint() const {
  // The first match wins, so a control that is both selected and hovered shows highlightedColor.
  if (!IsInteractable()) return disabledColor;
  if (pressed_) return pressedColor;
  if (hovered_) return highlightedColor;
  if (selected_) return selectedColor;
  return normalColor;
}

void Selectable::ApplyTint() {
  if (targetGraphic) targetGraphic->stateTint = CurrentTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pressed_ = IsInteractable();
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  ApplyTint();
}

}  // namespace platform
