/*
 * Checks how held keys or the pad's stick turn into walking, jumping and crouching. HoldKeys and
 * PushStick share one sequence: Street loads the level anew and waits for an idle fighter, the
 * input is set, Watch samples the state frame by frame, the input is let go, and a second Watch
 * extends the same record. The outcome also depends on two statics, the keysJumpAndCrouch
 * preference and deviceInputType, which must be set before the walk begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameScenarioTest.h"
#include "combat/MyPlayer.h"
#include "combat/UnitState.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "progress/PlayerPreferences.h"

namespace {

using game::UNITSTATE;
using platform::Input;
using platform::KeyCode;
using platform::Vector3;

// What a fighter did while the player held some keys (or pushed the pad's stick).
struct Walk {
  Vector3 moved{0.0f};  // z is the depth: Up walks away from the camera, towards +z
  bool jumped = false;
  bool crouched = false;
};

// The shipped street, the fighter steered by keys or the pad's stick in its first seconds,
// before any enemy has come near. Every walk starts from a fresh level, standing.
class KeyboardLanesScenarioTest : public testing_support::GameScenarioTest {
 protected:
  // The preferences are static and one test switches a rule in them, so they are reset here to
  // keep it out of later tests.
  void TearDown() override {
    game::PlayerPreferences::ResetStatics();
    GameScenarioTest::TearDown();
  }

  // Each load replaces the scene, so both pointers are looked up again. The idle check matters
  // because Watch records whatever state it sees, including a move the keys did not cause.
  void Street() {
    Input::Reset();
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("01_Street"));
    fighter = scene().FindObjectOfType<game::MyPlayer>();
    ASSERT_NE(fighter, nullptr);
    state = fighter->GetComponent<game::UnitState>();
    ASSERT_NE(state, nullptr);
    Advance(1.0f);
    ASSERT_EQ(state->currentState(), UNITSTATE::IDLE);
  }

  // Holds |keys| for |seconds|, then lets go and waits for the fighter to come down.
  Walk HoldKeys(const std::vector<KeyCode>& keys, float seconds = 0.8f) {
    Street();
    for (KeyCode key : keys) Input::SetKey(key, true);
    Walk walk = Watch(seconds);
    for (KeyCode key : keys) Input::SetKey(key, false);
    Watch(1.0f, &walk);
    return walk;
  }

  Walk PushStick(float x, float y, float seconds = 0.8f) {
    Street();
    Input::SetAxis(platform::axes::kHorizontal, x);
    Input::SetAxis(platform::axes::kVertical, y);
    Walk walk = Watch(seconds);
    Input::SetAxis(platform::axes::kHorizontal, 0.0f);
    Input::SetAxis(platform::axes::kVertical, 0.0f);
    Watch(1.0f, &walk);
    return walk;
  }

  // Passing an earlier walk continues it: subtracting its displacement from the current position
  // recovers the original start. With the fighter at x = 5 after moving 2, start is 3, and ending
  // at 5.5 gives 2.5 in total. The flags carry over too, staying true once one frame has shown the
  // state.
  Walk Watch(float seconds, Walk* into = nullptr) {
    Walk walk = into ? *into : Walk{};
    const Vector3 start = fighter->transform().position() - walk.moved;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      Frames(1);
      walk.jumped = walk.jumped || state->currentState() == UNITSTATE::JUMPING;
      walk.crouched = walk.crouched || state->currentState() == UNITSTATE::CROUCH;
    }
    walk.moved = fighter->transform().position() - start;
    return walk;
  }

  game::MyPlayer* fighter = nullptr;
  game::UnitState* state = nullptr;
};

struct KeysCase {
  const char* name;
  std::vector<KeyCode> keys;
  float alongSign;  // -1, 0, +1: where the fighter goes along the street
  float depthSign;
};

void ExpectWalked(const Walk& walk, float alongSign, float depthSign) {
  EXPECT_FALSE(walk.jumped);
  EXPECT_FALSE(walk.crouched);
  // Multiplying by the sign lets one comparison serve both directions: -1.2 with sign -1 becomes
  // 1.2 and passes, while with sign +1 it fails.
  const auto expectAxis = [](float moved, float sign, const char* axis) {
    if (sign == 0.0f) {
      EXPECT_NEAR(moved, 0.0f, 0.05f) << axis;
    } else {
      EXPECT_GT(moved * sign, 0.5f) << axis << " moved " << moved;
    }
  };
  expectAxis(walk.moved.x, alongSign, "x");
  expectAxis(walk.moved.z, depthSign, "depth");
}

TEST_F(KeyboardLanesScenarioTest, UpAndDownWalkInDepthAloneAndWithLeftOrRight) {
  const std::vector<KeysCase> cases = {
      {"Up", {KeyCode::UpArrow}, 0.0f, 1.0f},
      {"Down", {KeyCode::DownArrow}, 0.0f, -1.0f},
      {"W", {KeyCode::W}, 0.0f, 1.0f},
      {"Up+Right", {KeyCode::UpArrow, KeyCode::RightArrow}, 1.0f, 1.0f},
      {"Down+Left", {KeyCode::DownArrow, KeyCode::LeftArrow}, -1.0f, -1.0f},
      {"S+D", {KeyCode::S, KeyCode::D}, 1.0f, -1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectWalked(HoldKeys(c.keys), c.alongSign, c.depthSign);
  }
}

TEST_F(KeyboardLanesScenarioTest, JumpAndCrouchHaveTheirOwnKeys) {
  // Space is down for just 6 frames; the second watched after its release can still record the
  // jump.
  const Walk jump = HoldKeys({KeyCode::Space}, 0.1f);
  EXPECT_TRUE(jump.jumped);
  EXPECT_FALSE(jump.crouched);

  for (KeyCode crouchKey : {KeyCode::B, KeyCode::M}) {
    SCOPED_TRACE(platform::KeyCodeName(crouchKey));
    // Crouching holds the fighter where she is, even with a direction held.
    const Walk crouch = HoldKeys({crouchKey, KeyCode::RightArrow});
    EXPECT_TRUE(crouch.crouched);
    EXPECT_FALSE(crouch.jumped);
    // A walk of the same length must cover more than 0.5 in ExpectWalked, so this bound rules out
    // walking.
    EXPECT_NEAR(crouch.moved.x, 0.0f, 0.15f) << "at most the steps before the key was read";
  }
}

TEST_F(KeyboardLanesScenarioTest, TheOldRuleFromTheSettingsJumpsOnUpAndCrouchesOnDownButADiagonalStillWalks) {
  // Holds for all four walks below, since Street resets the input and the scene but not the
  // preferences.
  game::PlayerPreferences::Current().keysJumpAndCrouch = true;
  const Walk up = HoldKeys({KeyCode::UpArrow}, 0.2f);
  EXPECT_TRUE(up.jumped);
  EXPECT_NEAR(up.moved.z, 0.0f, 0.05f) << "a jump takes off straight up";
  const Walk down = HoldKeys({KeyCode::DownArrow});
  EXPECT_TRUE(down.crouched);
  EXPECT_NEAR(down.moved.z, 0.0f, 0.05f);

  ExpectWalked(HoldKeys({KeyCode::UpArrow, KeyCode::RightArrow}), 1.0f, 1.0f);
  ExpectWalked(HoldKeys({KeyCode::DownArrow, KeyCode::LeftArrow}), -1.0f, -1.0f);
}

TEST_F(KeyboardLanesScenarioTest, ThePadStickKeepsItsRule) {
  game::InputManager::deviceInputType = game::INPUTTYPE::JOYPAD;
  EXPECT_TRUE(PushStick(0.0f, 1.0f, 0.2f).jumped);
  EXPECT_TRUE(PushStick(0.0f, -1.0f).crouched);
  ExpectWalked(PushStick(0.7f, 0.7f), 1.0f, 1.0f);
}

}  // namespace
