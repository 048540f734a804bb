/*
 * Sends a tap action on press and a hold action once the press has lasted holdTime. OnPointerDown
 * opens the touch, Update times it, and OnPointerUp sends the matching releases and clears the
 * shared state. Actions with an empty name, or sent before an input manager is found, are dropped.
 */
#include "combat/UITouch.h"

#include "combat/InputManager.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/resources/FieldReader.h"

namespace game {

void UITouch::Deserialize(platform::FieldReader& fields) {
  fields.Read("tapActionDown", tapActionDown);
  fields.Read("tapActionUp", tapActionUp);
  fields.Read("holdActionDown", holdActionDown);
  fields.Read("holdActionUp", holdActionUp);
  fields.Read("holdTime", holdTime);
  fields.ReadComponent("inputmanager", authoredInputManager_);
}

void UITouch::Awake() {
  if (authoredInputManager_) inputmanager = authoredInputManager_;
  authoredInputManager_ = nullptr;
  ResetTouch();
}

void UITouch::Update() {
  if (!inputmanager) inputmanager = scene().FindObjectOfType<InputManager>();
  // Once holding, the count stops, so the hold action goes out once per touch.
  if (!isPointerDown || isHolding) return;
  currentHoldTime += platform::Time::deltaTime();
  if (currentHoldTime >= holdTime) {
    isHolding = true;
    Send(holdActionDown, true);
  }
}

void UITouch::OnPointerDown(const platform::PointerEventData&) {
  isPointerDown = true;
  Send(tapActionDown, true);
}

void UITouch::OnPointerUp(const platform::PointerEventData&) {
  // The hold is released before the tap, the reverse of the order they began in.
  if (isHolding) Send(holdActionUp, false);
  Send(tapActionUp, false);
  ResetTouch();
}

void UITouch::ResetTouch() {
  currentHoldTime = 0.0f;
  isPointerDown = false;
  isHolding = false;
}

void UITouch::Send(const std::string& action, bool pressed) {
  if (action.empty()) return;
  if (InputManager* manager = inputmanager.get()) {
    manager->OnTouchScreenInputEvent(action, pressed ? BUTTONSTATE::PRESS : BUTTONSTATE::RELEASE);
  }
}

}  // namespace game
