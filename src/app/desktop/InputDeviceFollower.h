#pragma once
#include "app/desktop/InputDeviceTracker.h"

namespace app {

// The fighter listens to the device the player used last (keyboard or gamepad); the on-screen
// controls work either way. Shared by the window and the browser page.
class InputDeviceFollower {
 public:
  // Once a frame, before the game's frame.
  void Update();

 private:
  InputDevice followed_ = InputDevice::None;
};

}  // namespace app
