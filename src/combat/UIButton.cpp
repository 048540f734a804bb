/*
 * Turns pointer presses and releases into named actions for the input manager, with buttonCallback
 * attached to both.
 */
#include "combat/UIButton.h"

#include "combat/InputManager.h"
#include "platform/Scene.h"
#include "platform/resources/FieldReader.h"

namespace game {

void UIButton::Deserialize(platform::FieldReader& fields) {
  fields.Read("actionDown", actionDown);
  fields.Read("actionUp", actionUp);
  fields.ReadComponent("inputmanager", authoredInputManager_);
}

void UIButton::Awake() {
  // An authored manager is taken over here; without one, Update searches each frame until it finds
  // one.
  if (authoredInputManager_) inputmanager = authoredInputManager_;
  authoredInputManager_ = nullptr;
}

void UIButton::Update() {
  // The input manager may be created after the HUD.
  if (!inputmanager) inputmanager = scene().FindObjectOfType<InputManager>();
}

void UIButton::OnPointerDown(const platform::PointerEventData&) { Send(actionDown, true); }

void UIButton::OnPointerUp(const platform::PointerEventData&) { Send(actionUp, false); }

void UIButton::Send(const std::string& action, bool pressed) {
  // An empty name switches that half of the button off; without a manager the action is dropped.
  if (action.empty()) return;
  if (InputManager* manager = inputmanager.get()) {
    manager->OnTouchScreenInputEvent(action, pressed ? BUTTONSTATE::PRESS : BUTTONSTATE::RELEASE, buttonCallback);
  }
}

}  // namespace game
