/*
 * Checks how keys, pad and touch calls become action events, direction events and the held defend
 * and crouch flags. Most tests set the state of simulated keys or axes, run frames so the input
 * manager polls them, and compare what the InputLog received. Touch input goes in through a direct
 * call and needs no frame. A second fixture loads bindings written by the test itself, to check
 * how faulty key names are handled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "combat/InputManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "platform/resources/ContentFixture.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace {

using game::BUTTONSTATE;
using game::InputManager;
using game::INPUTTYPE;
using platform::Input;
using platform::KeyCode;
using platform::Vector2;

using Action = combat_testing::InputLog::Action;

// The shipped input manager, created the way a level creates it, on a machine with a keyboard.
class InputManagerTest : public combat_testing::CombatTest {
 protected:
  // The device type is set before Init, which copies it into the manager's input type. Listening
  // starts last, so the log holds only what the test causes.
  void SetUp() override {
    CombatTest::SetUp();
    InputManager::deviceInputType = INPUTTYPE::KEYBOARD;
    auto prefab = platform::Resources::LoadPrefab("InputManager");
    ASSERT_NE(prefab, nullptr);
    platform::GameObject* object = scene().Instantiate(*prefab);
    ASSERT_NE(object, nullptr);
    input = object->GetComponent<InputManager>();
    ASSERT_NE(input, nullptr);
    input->Init(input);
    events.Listen();
  }

  // A key press of one frame followed by its release in the next.
  void Tap(KeyCode key, float frame = 0.01f) {
    // The two states need a frame each, because a press and release set between the same two polls
    // would not be seen.
    Input::SetKey(key, true);
    Frames(1, frame);
    Input::SetKey(key, false);
    Frames(1, frame);
  }

  InputManager* input = nullptr;
  combat_testing::InputLog events;
};

// The counts follow the shipped prefab and have to change with it. Since a bad key name is logged
// as a warning, the check for plain entries also catches a misspelt binding.
TEST_F(InputManagerTest, ShippedBindingsLoadWithoutComplaint) {
  EXPECT_EQ(input->inputType, INPUTTYPE::KEYBOARD);
  EXPECT_EQ(input->keyBoardControls.size(), 24u);
  EXPECT_EQ(input->joypadControls.size(), 6u);
  for (const auto& entry : log.entries()) {
    EXPECT_EQ(entry.level, platform::Log::Level::Plain) << entry.message;
  }
}

struct KeyCase {
  KeyCode key;
  const char* action;
};

// The whole action log is compared, so a key that also triggers a second action fails the test, as
// does a repeated press.
TEST_F(InputManagerTest, EveryShippedKeySendsItsActionPressedThenReleased) {
  const std::vector<KeyCase> cases = {
      {KeyCode::Z, "Punch"},
      {KeyCode::J, "Punch"},
      {KeyCode::X, "Kick"},
      {KeyCode::K, "Kick"},
      {KeyCode::C, "Defend"},
      {KeyCode::L, "Defend"},
      {KeyCode::Space, "Jump"},
      {KeyCode::LeftShift, "Run"},
      {KeyCode::Alpha1, "items.baseball"},
      {KeyCode::Alpha2, "items.knife"},
      {KeyCode::Alpha3, "items.gun"},
      {KeyCode::LeftArrow, "Left"},
      {KeyCode::A, "Left"},
      {KeyCode::D, "Right"},
      {KeyCode::W, "Up"},
      {KeyCode::DownArrow, "Down"},
      {KeyCode::B, "Crouch"},
      {KeyCode::M, "Crouch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    events.Clear();
    Tap(c.key, 1.0f);  // a second apart, so no press is a double tap
    EXPECT_EQ(events.actions,
              (std::vector<Action>{{c.action, BUTTONSTATE::PRESS, false}, {c.action, BUTTONSTATE::RELEASE, false}}));
  }
}

TEST_F(InputManagerTest, KeysWithoutABindingSendNoActionButTheDirectionStillGoesOut) {
  // Four keys at two frames each give the eight directions expected below. The pad button is among
  // them because it must send nothing while the keyboard is polled.
  for (KeyCode key : {KeyCode::Q, KeyCode::F5, KeyCode::Return, KeyCode::JoystickButton0}) Tap(key);
  EXPECT_TRUE(events.actions.empty());
  ASSERT_EQ(events.directions.size(), 8u) << "one direction every frame";
  for (const auto& d : events.directions) {
    EXPECT_EQ(d.dir, Vector2(0.0f));
    EXPECT_FALSE(d.doubleTap);
  }
}

// The gap is the time in seconds from the first key-down frame to the second.
struct TapCase {
  KeyCode first;
  KeyCode second;
  float gap;
  bool doubleTap;
};

// The two cases at 0.29 and 0.31 seconds enclose the limit of the window. The match is made on the
// action and not on the key, so RightArrow followed by D counts, while two different actions do
// not.
TEST_F(InputManagerTest, SecondPressOfTheSameActionWithinTheWindowIsADoubleTap) {
  const std::vector<TapCase> cases = {
      {KeyCode::RightArrow, KeyCode::RightArrow, 0.29f, true}, {KeyCode::RightArrow, KeyCode::RightArrow, 0.31f, false},
      {KeyCode::RightArrow, KeyCode::D, 0.1f, true},  // two keys, one action
      {KeyCode::RightArrow, KeyCode::LeftArrow, 0.1f, false},  {KeyCode::Z, KeyCode::X, 0.1f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << platform::KeyCodeName(c.first) << " then " << platform::KeyCodeName(c.second)
                                      << " after " << c.gap);
    Frames(100, 0.01f);  // out of any earlier window
    Input::SetKey(c.first, true);
    Frames(1, 0.01f);
    // For a gap of 0.29 the count below is 29 minus 1, so 28 frames pass with the key up and the
    // second press falls on the 29th frame after the first.
    Input::SetKey(c.first, false);
    // Time between the two key-down frames is exactly `gap`.
    Frames(static_cast<int>(c.gap / 0.01f + 0.5f) - 1, 0.01f);
    // Clearing here makes the first logged direction the one sent in the frame of the second
    // press, which is where the flag must appear.
    events.Clear();
    Input::SetKey(c.second, true);
    Frames(1, 0.01f);
    Input::SetKey(c.second, false);
    ASSERT_FALSE(events.directions.empty());
    EXPECT_EQ(events.directions.front().doubleTap, c.doubleTap);
    Frames(1, 0.01f);
    EXPECT_FALSE(events.directions.back().doubleTap) << "the flag lasts one frame";
  }
}

// Keys give the stick's length: a diagonal stays under the jump and crouch thresholds. Their y
// walks in depth only, unless the player chose the old rule (straight Up jumps).
TEST_F(InputManagerTest, HeldArrowsGiveANormalisedDirectionAndTheLaterBindingWinsAnAxis) {
  // Left and up together give (-1, 1) with length 1.414, so each part shrinks to about 0.707.
  const float diagonal = 1.0f / std::sqrt(2.0f);
  Input::SetKey(KeyCode::LeftArrow, true);
  Input::SetKey(KeyCode::UpArrow, true);
  Frames(3);
  EXPECT_NEAR(events.directions.back().dir.x, -diagonal, 1e-6f);
  EXPECT_NEAR(events.directions.back().dir.y, diagonal, 1e-6f);
  EXPECT_EQ(events.directions.back().steer, game::VerticalSteer::DepthOnly);

  // The opposite keys do not cancel out to zero: the binding read later overwrites the axis, and x
  // turns positive.
  Input::SetKey(KeyCode::D, true);  // "Right" on D is bound after LeftArrow
  Frames(1);
  EXPECT_NEAR(events.directions.back().dir.x, diagonal, 1e-6f);

  // With x back at zero the remaining axis has full length again, so y rises from 0.707 to 1.
  Input::SetKey(KeyCode::LeftArrow, false);
  Input::SetKey(KeyCode::D, false);
  Frames(1);
  EXPECT_EQ(events.directions.back().dir, Vector2(0.0f, 1.0f));
  EXPECT_EQ(events.directions.back().steer, game::VerticalSteer::DepthOnly);

  // The option changes how the direction is to be used, not the direction itself, so only steer
  // differs from the frame before.
  input->keysJumpAndCrouch = true;
  Frames(1);
  EXPECT_EQ(events.directions.back().dir, Vector2(0.0f, 1.0f));
  EXPECT_EQ(events.directions.back().steer, game::VerticalSteer::JumpAndCrouch);

  // With no key held the vector has no length, and it must stay zero when normalised.
  Input::SetKey(KeyCode::UpArrow, false);
  Frames(1);
  EXPECT_EQ(events.directions.back().dir, Vector2(0.0f));
}

TEST_F(InputManagerTest, DefendIsHeldWhileEitherDefendKeyIsDown) {
  EXPECT_FALSE(InputManager::defendKeyDown);
  Input::SetKey(KeyCode::C, true);
  Frames(2);
  EXPECT_TRUE(InputManager::defendKeyDown) << "C comes before L in the bindings and must still hold";
  // Both changes fall between two polls, so the hold passes from C to L without a frame in which
  // the flag drops.
  Input::SetKey(KeyCode::L, true);
  Input::SetKey(KeyCode::C, false);
  Frames(1);
  EXPECT_TRUE(InputManager::defendKeyDown);
  Input::SetKey(KeyCode::L, false);
  Frames(1);
  EXPECT_FALSE(InputManager::defendKeyDown);
}

// Crouch is held like Defend, but every poll reads it afresh, so a key let go while the pad
// steered cannot keep the fighter down.
TEST_F(InputManagerTest, CrouchIsHeldWhileACrouchKeyIsDownOnTheDeviceThatIsPolled) {
  Input::SetKey(KeyCode::B, true);
  Frames(1);
  EXPECT_TRUE(InputManager::crouchKeyDown);
  Input::SetKey(KeyCode::M, true);
  Input::SetKey(KeyCode::B, false);
  Frames(1);
  EXPECT_TRUE(InputManager::crouchKeyDown) << "either key holds it";

  // The type is read at each poll, so the switch takes effect in the next frame without another
  // Init. M is still down, but the pad is polled now and holds no crouch.
  input->inputType = INPUTTYPE::JOYPAD;  // the player takes up the pad, M still down
  Frames(1);
  EXPECT_FALSE(InputManager::crouchKeyDown);
  Input::SetKey(KeyCode::M, false);

  // A touch event sets the flag within the call itself, so no frame is needed, and this works
  // although the input type is still the pad.
  input->OnTouchScreenInputEvent("Crouch", BUTTONSTATE::PRESS);
  EXPECT_TRUE(InputManager::crouchKeyDown);
  input->OnTouchScreenInputEvent("Crouch", BUTTONSTATE::RELEASE);
  EXPECT_FALSE(InputManager::crouchKeyDown);
}

TEST_F(InputManagerTest, LockDropsEveryDeviceAndKeepsTheDefendFlag) {
  Input::SetKey(KeyCode::C, true);
  Frames(1);
  ASSERT_TRUE(InputManager::defendKeyDown);
  events.Clear();

  input->Lock();
  // The release happens while nothing is polled, so the defend flag cannot notice it until after
  // Unlock.
  Input::SetKey(KeyCode::C, false);
  Tap(KeyCode::Z);
  Input::SetKey(KeyCode::RightArrow, true);
  Frames(2);
  input->OnTouchScreenInputEvent("Kick", BUTTONSTATE::PRESS);
  EXPECT_TRUE(events.actions.empty());
  EXPECT_TRUE(events.directions.empty());
  EXPECT_TRUE(InputManager::defendKeyDown) << "the flag keeps its last value while locked";
  // Double taps are refused while locked too, whatever was pressed before.
  EXPECT_FALSE(input->DetectDoubleTap("Right"));

  // RightArrow has been down since the lock, so the first poll after it already reports (1, 0).
  // The same polling finds C released and clears the defend flag.
  input->Unlock();
  Tap(KeyCode::Z);
  EXPECT_EQ(events.Count("Punch", BUTTONSTATE::PRESS), 1);
  EXPECT_EQ(events.directions.front().dir, Vector2(1.0f, 0.0f));
  EXPECT_FALSE(InputManager::defendKeyDown);
}

TEST_F(InputManagerTest, ListenerThatLocksMidPollStopsTheRestOfThatFrame) {
  // The returned subscription is kept in a local variable so that the listener stays connected
  // while the frame runs.
  auto locker = InputManager::onInputEvent.Subscribe([this](const std::string& a, BUTTONSTATE, const auto&) {
    if (a == "Punch") input->Lock();
  });
  // Both keys go down in the same frame. Punch is sent first and its listener locks the manager,
  // so the poll must check the lock again between bindings: no Kick follows, and no direction.
  Input::SetKey(KeyCode::Z, true);
  Input::SetKey(KeyCode::X, true);  // bound after Z
  Frames(1);
  EXPECT_EQ(events.actions, (std::vector<Action>{{"Punch", BUTTONSTATE::PRESS, false}}));
  EXPECT_TRUE(events.directions.empty());
}

TEST_F(InputManagerTest, NobodyListeningStopsThePollWithoutADirection) {
  // Only the action listener is removed. The poll ends early without one, so the direction event
  // is not sent either, even with an arrow key held.
  events.actionSub.Reset();
  Input::SetKey(KeyCode::RightArrow, true);
  Frames(2);
  EXPECT_TRUE(events.directions.empty());
}

TEST_F(InputManagerTest, TouchEventsCarryTheirCallbackAndDriveTheDefendFlag) {
  input->inputType = INPUTTYPE::TOUCHSCREEN;
  Input::SetKey(KeyCode::Z, true);
  Frames(2);
  EXPECT_TRUE(events.actions.empty()) << "touch mode polls no keys";
  EXPECT_TRUE(events.directions.empty());

  int answers = 0;
  // The true in the expected entry below marks that a callback came with the event. The Defend
  // calls pass none and log false.
  input->OnTouchScreenInputEvent("items.health", BUTTONSTATE::PRESS, [&](const game::CallbackResponse*) { ++answers; });
  input->OnTouchScreenInputEvent("Defend", BUTTONSTATE::PRESS);
  EXPECT_TRUE(InputManager::defendKeyDown);
  input->OnTouchScreenInputEvent("Defend", BUTTONSTATE::RELEASE);
  EXPECT_FALSE(InputManager::defendKeyDown);
  EXPECT_EQ(events.actions, (std::vector<Action>{{"items.health", BUTTONSTATE::PRESS, true},
                                                 {"Defend", BUTTONSTATE::PRESS, false},
                                                 {"Defend", BUTTONSTATE::RELEASE, false}}));
}

// Unlike the keyboard, the pad logs no release: the button goes up before the second frame, yet
// only the press appears. Z going down in that frame adds nothing, as the keys are not read.
TEST_F(InputManagerTest, JoypadSendsPressesOnlyAndANormalisedStick) {
  input->inputType = INPUTTYPE::JOYPAD;
  Input::SetKey(KeyCode::JoystickButton2, true);  // X
  Frames(1);
  Input::SetKey(KeyCode::JoystickButton2, false);
  Input::SetKey(KeyCode::Z, true);  // keyboard is not polled now
  Frames(1);
  EXPECT_EQ(events.actions, (std::vector<Action>{{"Punch", BUTTONSTATE::PRESS, false}}));

  Input::SetKey(KeyCode::JoystickButton1, true);  // B
  // The stick at (0.3, -0.4) has length 0.5, so dividing by it gives (0.6, -0.8). A half-pushed
  // stick thus counts as a full one.
  Input::SetAxis(platform::axes::kHorizontal, 0.3f);
  Input::SetAxis(platform::axes::kVertical, -0.4f);
  Frames(1);
  EXPECT_TRUE(InputManager::defendKeyDown);
  EXPECT_NEAR(events.directions.back().dir.x, 0.6f, 1e-5f);
  EXPECT_NEAR(events.directions.back().dir.y, -0.8f, 1e-5f);
  EXPECT_FALSE(events.directions.back().doubleTap);

  // A push this small must count as zero. Normalising it would turn the slight drift into a full
  // step to the right.
  Input::SetAxis(platform::axes::kHorizontal, 0.000001f);
  Input::SetAxis(platform::axes::kVertical, 0.0f);
  Frames(1);
  EXPECT_EQ(events.directions.back().dir, Vector2(0.0f));
}

// The manager starts out locked to show that Init clears the lock. With the device still set to
// touch, forceJoypad then overrides it.
TEST_F(InputManagerTest, InitUnlocksAndPicksTheDeviceOrTheForcedJoypad) {
  input->Lock();
  InputManager::deviceInputType = INPUTTYPE::TOUCHSCREEN;
  input->Init(input);
  EXPECT_FALSE(input->locked);
  EXPECT_EQ(input->inputType, INPUTTYPE::TOUCHSCREEN);
  input->forceJoypad = true;
  input->Init(input);
  EXPECT_EQ(input->inputType, INPUTTYPE::JOYPAD);
}

class InputManagerContentTest : public testing_support::ContentTest {
 protected:
  // The component types must be registered before a test loads its own prefab, since the JSON
  // names them.
  void SetUp() override {
    ContentTest::SetUp();
    app::RegisterCombatTypes();
    platform::Runtime::RunResetHooks();
  }
};

// Five keyboard bindings are authored and two survive. "Zed" is no key name, Jump has no key at
// all and is reported with an empty name, and 9999 is no key code. The number 304 is accepted and
// becomes LeftShift.
TEST_F(InputManagerContentTest, BadKeyNamesAreReportedAndOnlyThoseBindingsAreDropped) {
  Write("InputManager.json", R"({"name": "InputManager", "components": [{"type": "InputManager",
    "keyBoardControls": [{"Action": "Punch", "key": "Zed"}, {"Action": "Kick", "key": "X"},
                         {"Action": "Jump"}, {"Action": "Run", "key": 304}, {"Action": "Defend", "key": 9999}],
    "joypadControls": [{"Action": "Jump", "key": "JoystickButton0"}]}]})");
  auto prefab = platform::Resources::LoadPrefab("InputManager");
  ASSERT_NE(prefab, nullptr);
  platform::GameObject* object = scene().Instantiate(*prefab);
  ASSERT_NE(object, nullptr);
  auto* input = object->GetComponent<InputManager>();
  ASSERT_EQ(input->keyBoardControls.size(), 2u);
  // The survivors keep their order and close up, so Kick moves from the second place to the first.
  EXPECT_EQ(input->keyBoardControls[0].key, KeyCode::X);
  EXPECT_EQ(input->keyBoardControls[1].key, KeyCode::LeftShift);
  // The JSON gives no input type for this binding; it follows from the list the binding stands in.
  EXPECT_EQ(input->joypadControls[0].inputType, INPUTTYPE::JOYPAD);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "unknown key \"Zed\" for action \"Punch\""));
  // The message names the entry by its place in the authored list, which still counts the dropped
  // ones.
  EXPECT_TRUE(log.Contains("keyBoardControls/0"));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "unknown key \"\" for action \"Jump\""));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "unknown key code 9999 for action \"Defend\""));

  combat_testing::InputLog events;
  events.Listen();
  // Init is not called in this test, so the bindings that survived loading work without it.
  Input::SetKey(KeyCode::X, true);
  Frames(1);
  EXPECT_EQ(events.actions, (std::vector<Action>{{"Kick", BUTTONSTATE::PRESS, false}}));
}

}  // namespace
