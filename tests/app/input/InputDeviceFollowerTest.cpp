/*
 * Checks how the device used last decides which controls steer the fighter. Use notes a device in
 * the static InputDeviceTracker and updates the follower, which sets the type on the scene's
 * InputManager and the static default for later ones. Both statics outlive a test, so the fixture
 * resets them before and after each one.
 */
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "app/input/InputDeviceFollower.h"
#include "app/input/InputDeviceTracker.h"
#include "combat/InputManager.h"
#include "platform/input/Input.h"

namespace {

using app::InputDevice;
using game::INPUTTYPE;

class InputDeviceFollowerTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::InputDeviceTracker::Reset();
    game::InputManager::deviceInputType = INPUTTYPE::KEYBOARD;
    input = &scene().CreateGameObject("InputManager").AddComponent<game::InputManager>();
    input->Init(input);
  }
  void TearDown() override {
    app::InputDeviceTracker::Reset();
    game::InputManager::deviceInputType = INPUTTYPE::KEYBOARD;
    RuntimeTest::TearDown();
  }
  void Use(InputDevice device) {
    app::InputDeviceTracker::Note(device);
    follower.Update();
  }

  game::InputManager* input = nullptr;
  app::InputDeviceFollower follower;
};

TEST_F(InputDeviceFollowerTest, AFingerPutsTheFighterOnTheTouchControlsAndAKeyTakesItBack) {
  Use(InputDevice::Touch);
  EXPECT_EQ(input->inputType, INPUTTYPE::TOUCHSCREEN);
  EXPECT_EQ(game::InputManager::deviceInputType, INPUTTYPE::TOUCHSCREEN) << "fights started later too";
  // No button is held in this test, so noting the pointer leaves the choice as it was.
  Use(InputDevice::Pointer);
  EXPECT_EQ(input->inputType, INPUTTYPE::TOUCHSCREEN) << "the mouse changes nothing";
  Use(InputDevice::Keyboard);
  EXPECT_EQ(input->inputType, INPUTTYPE::KEYBOARD);
  Use(InputDevice::Touch);
  EXPECT_EQ(input->inputType, INPUTTYPE::TOUCHSCREEN) << "and back again";
}

TEST_F(InputDeviceFollowerTest, TheMouseHeldOnTheControlsSteersLikeAFingerAndOnlyMovingItChangesNothing) {
  Use(InputDevice::Keyboard);
  platform::Input::MovePointer({100.0f, 600.0f});
  Use(InputDevice::Pointer);
  EXPECT_EQ(input->inputType, INPUTTYPE::KEYBOARD) << "a mouse that only moves leaves the keys in charge";
  // The position is the same as before and only the pressed flag differs, so it is the press that
  // switches to the touch controls.
  platform::Input::SetPointer({100.0f, 600.0f}, true);
  Use(InputDevice::Pointer);
  EXPECT_EQ(input->inputType, INPUTTYPE::TOUCHSCREEN);
  // Released before the key is noted, so no held button is left when the keyboard takes over.
  platform::Input::SetPointer({100.0f, 600.0f}, false);
  Use(InputDevice::Keyboard);
  EXPECT_EQ(input->inputType, INPUTTYPE::KEYBOARD);
}

}  // namespace
