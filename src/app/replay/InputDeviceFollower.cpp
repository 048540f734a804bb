#include "app/replay/InputDeviceFollower.h"

#include "combat/InputManager.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace app {

void InputDeviceFollower::Update() {
  FollowInputDevice();
  touchControls_.Update(InputDeviceTracker::lastDevice());
}

// The fighter listens to the device the player used last; the on-screen controls work either way.
void InputDeviceFollower::FollowInputDevice() {
  const InputDevice device = InputDeviceTracker::lastDevice();
  if (device != InputDevice::Keyboard && device != InputDevice::Gamepad) return;
  // Only on a change: input managers created later start from deviceInputType by themselves.
  if (device == followedDevice_) return;
  followedDevice_ = device;
  const auto type = device == InputDevice::Gamepad ? game::INPUTTYPE::JOYPAD : game::INPUTTYPE::KEYBOARD;
  game::InputManager::deviceInputType = type;
  platform::Scene* scene = platform::SceneManager::ActiveScene();
  auto* input = scene ? scene->FindObjectOfType<game::InputManager>() : nullptr;
  if (input) input->inputType = type;
}

}  // namespace app
