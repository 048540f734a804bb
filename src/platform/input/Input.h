#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/input/KeyCode.h"

namespace platform {

// One pointer: the mouse, or one finger on a touch screen.
struct PointerState {
  int id = 0;
  Vector2 position{0.0f};  // canvas pixels
  bool held = false;
  bool down = false;  // pressed this frame
  bool up = false;    // released this frame
};

// Device state for one frame. Fed between frames by the desktop front end, the headless bot
// or a test; a press and release inside one frame still counts as a press.
// Pointers: every finger is its own pointer (by id; the mouse is kMousePointer). The single-pointer
// reads (pointerPosition, GetPointer...) follow the primary pointer: the mouse, or the finger that
// went down while no other was held, as browsers pick it.
class Input {
 public:
  static constexpr int kMousePointer = 0;

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown() { return anyKeyDown_; }
  // The axes of InputNames.h, in [-1, 1]; another name is an error (once) and reads 0.
  static float GetAxis(const std::string& axis);

  static const Vector2& pointerPosition() { return pointerPosition_; }  // canvas pixels
  static bool GetPointer() { return pointerHeld_; }
  static bool GetPointerDown() { return pointerDown_; }
  static bool GetPointerUp() { return pointerUp_; }
  // Every pointer held now or released this frame, in the order they first appeared.
  static const std::vector<PointerState>& pointers() { return pointers_; }

  // Feeding.
  static void SetKey(KeyCode key, bool pressed);
  static void SetAxis(const std::string& axis, float value);
  static void SetPointer(const Vector2& position, bool pressed) { SetPointer(kMousePointer, position, pressed); }
  static void MovePointer(const Vector2& position) { MovePointer(kMousePointer, position); }
  static void SetPointer(int id, const Vector2& position, bool pressed);
  static void MovePointer(int id, const Vector2& position);
  // Lets go of every key and pointer (the window lost the focus, the tab was hidden), with the
  // releases seen next frame, so nothing stays held.
  static void ReleaseAll();

  // Called by the runtime once the frame's Update and LateUpdate have seen the edges.
  static void EndFrame();
  static void Reset();

 private:
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Max);
  static size_t Index(KeyCode key);
  static PointerState& FindOrAddPointer(int id);
  static bool KnownAxis(const std::string& axis);
  static void FollowPrimary(const PointerState& pointer);
  static inline std::array<bool, kKeys> held_{};
  static inline std::array<bool, kKeys> down_{};
  static inline std::array<bool, kKeys> up_{};
  static inline bool anyKeyDown_ = false;
  static inline std::map<std::string, float> axes_;
  static inline std::set<std::string> unknownAxesReported_;
  static inline Vector2 pointerPosition_{0.0f};
  static inline bool pointerHeld_ = false;
  static inline bool pointerDown_ = false;
  static inline bool pointerUp_ = false;
  static inline std::vector<PointerState> pointers_;
  static inline int primaryPointer_ = kMousePointer;
};

}  // namespace platform
