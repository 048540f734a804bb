/*
 * Checks how raw SDL input becomes the game's own: keycodes and pad buttons turn into KeyCode
 * values, and stick readings into a direction. The mapping functions are called directly with
 * SDL's constants, so no window or event loop is needed, and tables pair each input with its
 * expected result. The device tracker keeps its state between calls, so its test resets it at both
 * ends.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/GamepadSet.h"
#include "app/desktop/SdlInputMap.h"
#include "app/input/InputDeviceTracker.h"

namespace {

using app::SdlInputMap;
using platform::KeyCode;

TEST(DesktopInputMapping, KeyboardKeysMapToOurCodes) {
  // Both Enter keys give Return, and a key without a counterpart, such as Caps Lock, gives None.
  const std::pair<SDL_Keycode, KeyCode> cases[] = {
      {SDLK_a, KeyCode::A},
      {SDLK_z, KeyCode::Z},
      {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},
      {SDLK_SPACE, KeyCode::Space},
      {SDLK_RETURN, KeyCode::Return},
      {SDLK_KP_ENTER, KeyCode::Return},
      {SDLK_ESCAPE, KeyCode::Escape},
      {SDLK_LEFT, KeyCode::LeftArrow},
      {SDLK_UP, KeyCode::UpArrow},
      {SDLK_F1, KeyCode::F1},
      {SDLK_F12, KeyCode::F12},
      {SDLK_LSHIFT, KeyCode::LeftShift},
      {SDLK_RCTRL, KeyCode::RightControl},
      {SDLK_BACKSPACE, KeyCode::Backspace},
      {SDLK_CAPSLOCK, KeyCode::None},
      {SDLK_KP_5, KeyCode::None},
  };
  for (const auto& [sdl, ours] : cases) EXPECT_EQ(SdlInputMap::FromKeycode(sdl), ours) << SDL_GetKeyName(sdl);
}

TEST(DesktopInputMapping, PadButtonsFollowTheCommonLayout) {
  const std::pair<int, int> cases[] = {
      {SDL_CONTROLLER_BUTTON_A, 0},
      {SDL_CONTROLLER_BUTTON_B, 1},
      {SDL_CONTROLLER_BUTTON_X, 2},
      {SDL_CONTROLLER_BUTTON_Y, 3},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
      {SDL_CONTROLLER_BUTTON_BACK, 6},
      {SDL_CONTROLLER_BUTTON_START, 7},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, 8},
  };
  for (const auto& [button, n] : cases) {
    // The pad codes must follow JoystickButton0 without gaps, since n is added to it: Start, 7,
    // gives JoystickButton0 + 7.
    EXPECT_EQ(SdlInputMap::FromControllerButton(button),
              static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + n));
  }
  EXPECT_EQ(SdlInputMap::FromControllerButton(SDL_CONTROLLER_BUTTON_DPAD_UP), KeyCode::None);  // steers instead
}

TEST(DesktopInputMapping, StickHasADeadZoneAndUpIsPositive) {
  struct Case {
    Sint16 x, y;
    float ex, ey;
  };
  // The halfway row fits a dead zone of a quarter of the travel, with the rest stretched to 0..1:
  // (0.5 - 0.25) / 0.75 = 0.3333. SDL's y grows downward, hence the flipped sign.
  const Case cases[] = {
      {0, 0, 0.0f, 0.0f},      {5000, -5000, 0.0f, 0.0f},                           // resting wobble
      {32767, 0, 1.0f, 0.0f},  {-32768, 0, -1.0f, 0.0f},  {0, -32768, 0.0f, 1.0f},  // pushed up
      {0, 32767, 0.0f, -1.0f}, {16384, 0, 0.3333f, 0.0f},  // halfway: a third past the dead zone
  };
  for (const auto& c : cases) {
    const auto v = app::GamepadSet::StickDirection(c.x, c.y);
    EXPECT_NEAR(v.x, c.ex, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(v.y, c.ey, 1e-3f) << c.x << "," << c.y;
  }
  // Two full axes would give a length of about 1.414 if left alone; the result must stay within 1.
  const auto diagonal = app::GamepadSet::StickDirection(32767, 32767);
  EXPECT_LE(std::sqrt(diagonal.x * diagonal.x + diagonal.y * diagonal.y), 1.0f + 1e-5f);
  EXPECT_EQ(app::GamepadSet().Direction(), platform::Vector2(0.0f));  // no pads, no direction
}

TEST(DesktopInputMapping, TrackerRemembersTheLastDeviceAndFrame) {
  app::InputDeviceTracker::Reset();
  EXPECT_EQ(app::InputDeviceTracker::lastDevice(), app::InputDevice::None);
  app::InputDeviceTracker::Note(app::InputDevice::Gamepad);
  EXPECT_EQ(app::InputDeviceTracker::lastDevice(), app::InputDevice::Gamepad);
  // No frame passes between Note and this check, so the noted frame is still the current one.
  EXPECT_EQ(app::InputDeviceTracker::lastFrame(), platform::Time::frameCount());
  app::InputDeviceTracker::Reset();
}

}  // namespace
