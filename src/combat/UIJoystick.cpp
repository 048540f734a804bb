/*
 * Turns a finger on the stick into a direction vector and moves the knob with it. Pointer events
 * update the offset and report at once; LateUpdate repeats the report in frames without one while
 * the stick is held. A release hands over to Update, which shrinks the offset and sends zero
 * directions until it is home. The offset, kept with y up, is the shared state behind both the
 * knob and the directions, and a locked or absent input manager silences the directions but not
 * the knob.
 */
#include "combat/UIJoystick.h"

#include <glm/geometric.hpp>
#include <limits>

#include "combat/InputManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace game {

void UIJoystick::Deserialize(platform::FieldReader& fields) {
  fields.ReadComponent("handle", handle);
  fields.Read("radius", radius, platform::Range::Positive());
  fields.Read("autoReturnSpeed", autoReturnSpeed);
  fields.ReadComponent("parentRect", parentRect);
  fields.ReadComponent("inputmanager", authoredInputManager_);
  fields.Read("doubleTapSensibility", doubleTapSensibility);
}

void UIJoystick::Awake() {
  if (authoredInputManager_) inputmanager = authoredInputManager_;
  authoredInputManager_ = nullptr;
  if (!parentRect) parentRect = GetComponent<platform::RectTransform>();
  if (!handle) platform::Log::Warning("UIJoystick on " + name() + " has no handle; the knob will not move");
}

void UIJoystick::OnEnable() {
  returnToStartPos = true;
  if (handle && &handle->transform() != &transform() && handle->transform().parent() != &transform()) {
    handle->transform().SetParent(&transform(), false);
  }
  if (handle) {
    // The knob is placed by its offset from the joystick's centre.
    handle->anchorMin = handle->anchorMax = handle->pivot = platform::Vector2(0.5f);
  }
  currentTapIndex = 0;
  held_ = false;  // a finger lifted while the stick was switched off is not seen; it glides home
  // Recomputed here because the authored radius may differ from the default; Report multiplies by
  // it.
  invertedRadius = 1.0f / radius;
  isDoubleTap = false;
}

void UIJoystick::Update() {
  if (!inputmanager) inputmanager = scene().FindObjectOfType<InputManager>();
  if (!returnToStartPos) return;
  isDoubleTap = false;
  if (glm::length(offset_) > std::numeric_limits<float>::denorm_min()) {
    // Removes a share of what is left: at speed 8 and 1/60 s, about 13% a frame, so the knob slows
    // as it nears home.
    offset_ -= offset_ * autoReturnSpeed * platform::Time::deltaTime();
    PlaceKnob();
    if (CanSend()) InputManager::DirectionEvent(platform::Vector2(0.0f), false);
  } else {
    returnToStartPos = false;
  }
}

// After the pointer events of the frame, so a held stick sends one direction a frame, the newest.
void UIJoystick::LateUpdate() {
  if (held_ && lastReportFrame_ != platform::Time::frameCount()) Report();
}

void UIJoystick::OnPointerDown(const platform::PointerEventData& event) {
  held_ = true;
  returnToStartPos = false;
  MoveKnob(event.position);
  tapTimes[static_cast<size_t>(currentTapIndex)] = platform::Time::time();
  currentTapIndex = (currentTapIndex + 1) % 2;
  // The two slots take turns, so they hold the latest two touches in either order, hence std::abs:
  // 5.00 and 5.15 differ by 0.15, under 0.2.
  isDoubleTap = std::abs(tapTimes[0] - tapTimes[1]) < doubleTapSensibility;
  Report();
}

void UIJoystick::OnDrag(const platform::PointerEventData& event) {
  MoveKnob(event.position);
  Report();
}

void UIJoystick::OnPointerUp(const platform::PointerEventData&) {
  held_ = false;
  returnToStartPos = true;
}

void UIJoystick::MoveKnob(const platform::Vector2& screenPoint) {
  if (!parentRect) return;
  const platform::UiLayout layout = parentRect->layout();
  if (layout.scale.x == 0.0f || layout.scale.y == 0.0f) return;
  const platform::Vector2 local = (screenPoint - layout.offset) / layout.scale;
  const platform::Vector2 fromCentre = local - layout.local.center();
  offset_ = platform::Vector2(fromCentre.x, -fromCentre.y);  // the screen's y grows downward
  const float length = glm::length(offset_);
  // Keeps the angle and cuts the length: (120, 90) is 150 long, so with radius 75 it becomes (60,
  // 45).
  if (length > radius) offset_ *= radius / length;
  PlaceKnob();
}

void UIJoystick::PlaceKnob() {
  if (handle) handle->anchoredPosition = platform::Vector2(offset_.x, -offset_.y);
}

void UIJoystick::Report() {
  // Stamped even when nothing can be sent, so LateUpdate skips this frame either way.
  lastReportFrame_ = platform::Time::frameCount();
  if (CanSend()) InputManager::DirectionEvent(offset_ * invertedRadius, isDoubleTap);
}

bool UIJoystick::CanSend() const {
  const InputManager* manager = inputmanager.get();
  return manager && !manager->locked;
}

}  // namespace game
