/*
 * Turns pointer presses and releases into touch actions for the input manager, tinting the
 * button's picture while it is held. The manager comes from the authored field at Awake, or else
 * from a scene search that Update repeats until one turns up. Until then a press still changes the
 * tint but sends nothing.
 */
#include "combat/UIButton.h"

#include "combat/InputManager.h"
#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Graphic.h"

namespace game {

void UIButton::Deserialize(platform::FieldReader& fields) {
  fields.Read("actionDown", actionDown);
  fields.Read("actionUp", actionUp);
  fields.ReadComponent("inputmanager", authoredInputManager_);
  platform::Color::Read(fields, "pressedColor", pressedColor);
}

void UIButton::Awake() {
  // An absent authored manager leaves a reference that was already assigned in place.
  if (authoredInputManager_) inputmanager = authoredInputManager_;
  authoredInputManager_ = nullptr;
}

void UIButton::Update() {
  // The input manager may be created after the HUD.
  if (!inputmanager) inputmanager = scene().FindObjectOfType<InputManager>();
}

// A button hidden while held (the HUD closing) must not come back looking pressed.
void UIButton::OnDisable() { ShowPressed(false); }

void UIButton::OnPointerDown(const platform::PointerEventData&) {
  ShowPressed(true);
  Send(actionDown, true);
}

void UIButton::OnPointerUp(const platform::PointerEventData&) {
  ShowPressed(false);
  Send(actionUp, false);
}

void UIButton::ShowPressed(bool pressed) {
  if (auto* graphic = GetComponent<platform::Graphic>())
    graphic->stateTint = pressed ? pressedColor : platform::Color::White();
}

void UIButton::Send(const std::string& action, bool pressed) {
  // An empty action makes that half of the press silent, so a button can act on press alone.
  if (action.empty()) return;
  if (InputManager* manager = inputmanager.get()) {
    manager->OnTouchScreenInputEvent(action, pressed ? BUTTONSTATE::PRESS : BUTTONSTATE::RELEASE, buttonCallback);
  }
}

}  // namespace game
