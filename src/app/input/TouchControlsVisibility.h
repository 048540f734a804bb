#pragma once
#include "app/input/InputDeviceTracker.h"
#include "platform/GameObject.h"

namespace platform {
class Scene;
}

namespace app {

// The on-screen stick and buttons are there for the mouse, as they would be for a touch screen.
// On the desktop they fade out while the player uses the keyboard or a pad and come back at the
// first touch of the mouse; hidden, they still take clicks, so that first click also acts.
class TouchControlsVisibility {
 public:
  static constexpr const char* kScreenName = "ZedTouchScreenControls";

  // Once a frame with the device used last; works on the active scene.
  void Update(InputDevice device);
  static bool HiddenFor(InputDevice device) {
    return device == InputDevice::Keyboard || device == InputDevice::Gamepad;
  }

 private:
  void FindControls(const platform::Scene& scene);

  const platform::Scene* scene_ = nullptr;
  platform::WeakRef<platform::GameObject> controls_;
  InputDevice appliedFor_ = InputDevice::None;
};

}  // namespace app
