#include "platform/input/Input.h"

#include <algorithm>

namespace platform {

size_t Input::Index(KeyCode key) {
  const int v = static_cast<int>(key);
  return v > 0 && v < static_cast<int>(kKeys) ? static_cast<size_t>(v) : 0;
}

bool Input::GetKey(KeyCode key) { return held_[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return down_[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return up_[Index(key)]; }

float Input::GetAxis(const std::string& axis) {
  auto it = axes_.find(axis);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::SetKey(KeyCode key, bool pressed) {
  const size_t i = Index(key);
  if (i == 0 || held_[i] == pressed) return;
  held_[i] = pressed;
  if (pressed) {
    down_[i] = true;
    anyKeyDown_ = true;
  } else {
    up_[i] = true;
  }
}

void Input::SetAxis(const std::string& axis, float value) { axes_[axis] = std::clamp(value, -1.0f, 1.0f); }

void Input::SetPointer(const Vector2& position, bool pressed) {
  pointerPosition_ = position;
  if (pressed == pointerHeld_) return;
  pointerHeld_ = pressed;
  if (pressed) {
    pointerDown_ = true;
  } else {
    pointerUp_ = true;
  }
}

void Input::EndFrame() {
  down_.fill(false);
  up_.fill(false);
  anyKeyDown_ = false;
  pointerDown_ = false;
  pointerUp_ = false;
}

void Input::Reset() {
  held_.fill(false);
  EndFrame();
  axes_.clear();
  pointerPosition_ = Vector2(0.0f);
  pointerHeld_ = false;
}

}  // namespace platform
