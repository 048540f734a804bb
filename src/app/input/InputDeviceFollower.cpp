#include "app/input/InputDeviceFollower.h"

#include "combat/InputManager.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"

namespace app {

void InputDeviceFollower::Update() {
  FollowInputDevice();
  touchControls_.Update(InputDeviceTracker::lastDevice());
}

// The fighter listens to the device the player used last; the on-screen controls work either way.
void InputDeviceFollower::FollowInputDevice() {
  InputDevice device = InputDeviceTracker::lastDevice();
  // A finger, or the mouse held down on the on-screen controls, puts the fighter on them, which
  // then alone steer it (the keyboard's poll would undo a held stick every frame). A mouse that
  // only moves changes nothing, so a nudge never takes a held key away.
  if (device == InputDevice::Pointer && platform::Input::GetPointer()) device = InputDevice::Touch;
  if (device != InputDevice::Keyboard && device != InputDevice::Gamepad && device != InputDevice::Touch) return;
  // Only on a change: input managers created later start from deviceInputType by themselves.
  if (device == followedDevice_) return;
  followedDevice_ = device;
  const auto type = device == InputDevice::Gamepad ? game::INPUTTYPE::JOYPAD
                    : device == InputDevice::Touch ? game::INPUTTYPE::TOUCHSCREEN
                                                   : game::INPUTTYPE::KEYBOARD;
  game::InputManager::deviceInputType = type;
  platform::Scene* scene = platform::SceneManager::ActiveScene();
  auto* input = scene ? scene->FindObjectOfType<game::InputManager>() : nullptr;
  if (input) input->inputType = type;
}

}  // namespace app
