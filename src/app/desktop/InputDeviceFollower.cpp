#include "app/desktop/InputDeviceFollower.h"

#include "combat/InputManager.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace app {

void InputDeviceFollower::Update() {
  const InputDevice device = InputDeviceTracker::lastDevice();
  if (device != InputDevice::Keyboard && device != InputDevice::Gamepad) return;
  // Only on a change: input managers created later start from deviceInputType by themselves.
  if (device == followed_) return;
  followed_ = device;
  const auto type = device == InputDevice::Gamepad ? game::INPUTTYPE::JOYPAD : game::INPUTTYPE::KEYBOARD;
  game::InputManager::deviceInputType = type;
  platform::Scene* scene = platform::SceneManager::ActiveScene();
  auto* input = scene ? scene->FindObjectOfType<game::InputManager>() : nullptr;
  if (input) input->inputType = type;
}

}  // namespace app
