/*
 * Turns fed device changes into per-frame state held in statics. The setters compare new values
 * with the held state and raise a down or up edge only on a change; the edges stay until EndFrame
 * clears them. Pointer changes are stored per id first, then FollowPrimary copies the primary one
 * into the single-pointer state.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/input/InputNames.h"

namespace platform {

// Codes out of range share slot 0, which SetKey refuses to write, so they read as not pressed.
size_t Input::Index(KeyCode key) {
  const int v = static_cast<int>(key);
  return v > 0 && v < static_cast<int>(kKeys) ? static_cast<size_t>(v) : 0;
}

bool Input::GetKey(KeyCode key) { return held_[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return down_[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return up_[Index(key)]; }

bool Input::KnownAxis(const std::string& axis) {
  if (std::find(axes::kAll.begin(), axes::kAll.end(), axis) != axes::kAll.end()) return true;
  // Once per name: a reader asks every frame.
  if (unknownAxesReported_.insert(axis).second) Log::Error("Input: no axis named \"" + axis + "\"");
  return false;
}

float Input::GetAxis(const std::string& axis) {
  if (!KnownAxis(axis)) return 0.0f;
  auto it = axes_.find(axis);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::SetKey(KeyCode key, bool pressed) {
  const size_t i = Index(key);
  // A repeated press while the key is held stops here and raises no second down edge.
  if (i == 0 || held_[i] == pressed) return;
  held_[i] = pressed;
  if (pressed) {
    down_[i] = true;
    anyKeyDown_ = true;
  } else {
    up_[i] = true;
  }
}

void Input::SetAxis(const std::string& axis, float value) {
  if (KnownAxis(axis)) axes_[axis] = std::clamp(value, -1.0f, 1.0f);
}

PointerState& Input::FindOrAddPointer(int id) {
  for (PointerState& p : pointers_) {
    if (p.id == id) return p;
  }
  pointers_.push_back({id});
  return pointers_.back();
}

void Input::SetPointer(int id, const Vector2& position, bool pressed) {
  // With finger 1 held, pressing finger 2 leaves 1 as primary. Once 1 is lifted, 2 does not take
  // over by staying down; it needs a new press with no other pointer held.
  const bool othersHeld =
      std::any_of(pointers_.begin(), pointers_.end(), [id](const PointerState& p) { return p.id != id && p.held; });
  PointerState& pointer = FindOrAddPointer(id);
  pointer.position = position;
  if (pointer.held != pressed) {
    pointer.held = pressed;
    (pressed ? pointer.down : pointer.up) = true;
    if (pressed && !othersHeld) primaryPointer_ = id;
  }
  // Must come after the primary is chosen, or the press that makes a pointer primary would not
  // reach the single-pointer state.
  FollowPrimary(pointer);
}

void Input::MovePointer(int id, const Vector2& position) {
  PointerState& pointer = FindOrAddPointer(id);
  pointer.position = position;
  FollowPrimary(pointer);
}

void Input::FollowPrimary(const PointerState& pointer) {
  if (pointer.id != primaryPointer_) return;
  pointerPosition_ = pointer.position;
  if (pointer.held == pointerHeld_) return;
  pointerHeld_ = pointer.held;
  (pointer.held ? pointerDown_ : pointerUp_) = true;
}

void Input::ReleaseAll() {
  // Going through SetKey gives each held key its up edge; slot 0 is skipped as it holds no key.
  for (size_t i = 1; i < kKeys; ++i) SetKey(static_cast<KeyCode>(i), false);
  for (const PointerState& p : std::vector<PointerState>(pointers_)) {
    if (p.held) SetPointer(p.id, p.position, false);
  }
  axes_.clear();
}

void Input::EndFrame() {
  down_.fill(false);
  up_.fill(false);
  anyKeyDown_ = false;
  pointerDown_ = false;
  pointerUp_ = false;
  // Fingers are gone once lifted; the mouse stays, for hovering.
  std::erase_if(pointers_, [](const PointerState& p) { return !p.held && p.id != kMousePointer; });
  for (PointerState& p : pointers_) p.down = p.up = false;
}

void Input::Reset() {
  // Cleared directly, unlike in ReleaseAll, so no up edges are left behind.
  held_.fill(false);
  EndFrame();
  axes_.clear();
  unknownAxesReported_.clear();
  pointerPosition_ = Vector2(0.0f);
  pointerHeld_ = false;
  pointers_.clear();
  primaryPointer_ = kMousePointer;
}

}  // namespace platform
