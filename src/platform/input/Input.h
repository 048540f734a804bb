#pragma once
#include <array>
#include <map>
#include <string>

#include "platform/Math.h"
#include "platform/input/KeyCode.h"

namespace platform {

// Device state for one frame. Fed between frames by the desktop front end, the headless bot
// or a test; a press and release inside one frame still counts as a press.
class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown() { return anyKeyDown_; }
  // "Joypad Left-Right" and "Joypad Up-Down", in [-1, 1]; unknown axes read 0.
  static float GetAxis(const std::string& axis);

  static const Vector2& pointerPosition() { return pointerPosition_; }  // canvas pixels
  static bool GetPointer() { return pointerHeld_; }
  static bool GetPointerDown() { return pointerDown_; }
  static bool GetPointerUp() { return pointerUp_; }

  // Feeding.
  static void SetKey(KeyCode key, bool pressed);
  static void SetAxis(const std::string& axis, float value);
  static void SetPointer(const Vector2& position, bool pressed);
  static void MovePointer(const Vector2& position) { pointerPosition_ = position; }

  // Called by the runtime once the frame's Update and LateUpdate have seen the edges.
  static void EndFrame();
  static void Reset();

 private:
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Max);
  static size_t Index(KeyCode key);
  static inline std::array<bool, kKeys> held_{};
  static inline std::array<bool, kKeys> down_{};
  static inline std::array<bool, kKeys> up_{};
  static inline bool anyKeyDown_ = false;
  static inline std::map<std::string, float> axes_;
  static inline Vector2 pointerPosition_{0.0f};
  static inline bool pointerHeld_ = false;
  static inline bool pointerDown_ = false;
  static inline bool pointerUp_ = false;
};

}  // namespace platform
