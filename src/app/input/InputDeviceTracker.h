#pragma once
#include "platform/Time.h"

namespace app {

// Pointer is the mouse; Touch a finger on a touch screen (the browser on a phone).
enum class InputDevice { None, Keyboard, Gamepad, Pointer, Touch };

// Which device the player touched last, and in which frame, so the game can show the controls
// that match it (keyboard keys, pad buttons or the on-screen controls). Written by the desktop
// front end; header-only so anything may read it without linking the front end.
class InputDeviceTracker {
 public:
  static InputDevice lastDevice() { return lastDevice_; }
  static long lastFrame() { return lastFrame_; }
  static void Note(InputDevice device) {
    lastDevice_ = device;
    lastFrame_ = platform::Time::frameCount();
  }
  static void Reset() {
    lastDevice_ = InputDevice::None;
    lastFrame_ = 0;
  }

 private:
  static inline InputDevice lastDevice_ = InputDevice::None;
  static inline long lastFrame_ = 0;
};

}  // namespace app
