#pragma once
#include "app/input/InputDeviceTracker.h"
#include "app/input/TouchControlsVisibility.h"

namespace app {

// Once a frame, after the input has come in: the fighter listens to the device the player used
// last, and the on-screen controls show for the mouse. The window and a headless replay both
// run it, so a replay switches devices where the recorded player did.
class InputDeviceFollower {
 public:
  void Update();

 private:
  void FollowInputDevice();

  InputDevice followedDevice_ = InputDevice::None;
  TouchControlsVisibility touchControls_;
};

}  // namespace app
