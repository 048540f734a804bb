/*
 * Checks that the on-screen controls show or hide with the device in use and can be clicked either
 * way. The shipped HUD is opened first; each Update is then given a device and the resulting alpha
 * is read back.
 */
#include <gtest/gtest.h>

#include "app/input/TouchControlsVisibility.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "ui/ShippedCanvasFixture.h"

namespace {

using app::InputDevice;

class TouchControlsVisibilityTest : public game::testing::ShippedCanvasTest {
 protected:
  void SetUp() override {
    ShippedCanvasTest::SetUp();
    LoadShippedCanvas("English");
    ui->ShowMenu("HUD");
    Advance(1.0f);
  }
  // Reads the combined alpha, not the object's own, so a control also counts as hidden when a
  // group above it is.
  float Alpha(const std::string& path) { return platform::CanvasGroup::Combined(At(path)).alpha; }

  app::TouchControlsVisibility visibility;
};

TEST_F(TouchControlsVisibilityTest, KeysAndPadsHideTheOnScreenControlsAndTheMouseBringsThemBack) {
  const std::string punch = "ZedTouchScreenControls/ButtonsArea/PunchButton";
  visibility.Update(InputDevice::None);
  EXPECT_EQ(Alpha(punch), 1.0f) << "nothing used yet: shown";
  visibility.Update(InputDevice::Keyboard);
  EXPECT_EQ(Alpha(punch), 0.0f);
  EXPECT_EQ(Alpha("ZedTouchScreenControls/JoystickArea/Joystick"), 0.0f);
  EXPECT_EQ(Alpha("HUD"), 1.0f) << "the HUD itself stays";
  // Hidden, a click still lands on the button it is aimed at.
  auto* events = scene().FindSystem<platform::EventSystem>();
  ASSERT_NE(events, nullptr);
  // With its alpha at 0 the button must still be what a raycast at its centre hits.
  EXPECT_EQ(events->Raycast(Centre(punch)), &At(punch));
  visibility.Update(InputDevice::Pointer);
  EXPECT_EQ(Alpha(punch), 1.0f);
  visibility.Update(InputDevice::Gamepad);
  EXPECT_EQ(Alpha(punch), 0.0f);
}

}  // namespace
