/*
 * Funnels clicks, submits and code calls into one Press, which runs the authored bindings, then
 * the C++ listeners, then the global press event. Enabled buttons with shortcut keys sit in a
 * shared set, so the per-frame key test polls those few and walks no UI tree.
 */
#include "platform/ui/Button.h"

#include <string>

#include "platform/input/Input.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/UiPresses.h"

namespace platform {

Button::Button() {
  Expose("Press", [this] { Press(); });
}

void Button::Deserialize(FieldReader& fields) {
  Selectable::Deserialize(fields);
  onClick.Read(fields, "onClick");
  fields.Read("backKey", backKey);
  std::vector<std::string> names;
  fields.Read("shortcutKeys", names);
  for (const std::string& name : names) {
    const KeyCode key = KeyCodeFromName(name);
    if (key == KeyCode::None) fields.Fail("shortcutKeys", "unknown key \"" + name + "\"");
    shortcutKeys.push_back(key);
  }
}

void Button::Awake() {
  Selectable::Awake();
  onClick.Resolve();
}

void Button::Press() {
  onClick.Invoke(*this);
  clicked_.Raise();
  UiPresses::OnPress.Raise();
}

void Button::OnEnable() {
  Selectable::OnEnable();
  // The keys are checked only here: a button given its first shortcut while enabled joins the set
  // at its next enabling.
  if (!shortcutKeys.empty()) shortcutButtons_.insert(this);
}

void Button::OnDisable() {
  shortcutButtons_.erase(this);
  Selectable::OnDisable();
}

bool Button::AnyShortcutPressed() {
  for (const Button* b : shortcutButtons_) {
    if (b->ShortcutPressed()) return true;
  }
  return false;
}

bool Button::ShortcutPressed() const {
  for (KeyCode key : shortcutKeys) {
    if (Input::GetKeyDown(key)) return true;
  }
  return false;
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) Press();
}

void Button::OnSubmit() {
  if (IsInteractable()) Press();
}

}  // namespace platform
