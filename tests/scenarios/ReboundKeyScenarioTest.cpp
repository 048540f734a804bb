/*
 * Loads the street with two actions rebound in the player's preferences, taps keys one at a time
 * and compares the actions announced on the input event with an exact list. The bindings are put
 * in place before the scene loads, and the four taps then run in the same scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"
#include "app/registration/ComponentRegistration.h"
#include "combat/InputManager.h"
#include "platform/input/Input.h"
#include "progress/PlayerPreferences.h"

namespace {

using platform::KeyCode;

// A key the player rebound in the options is the key the fighter answers to in the shipped
// street, and the authored key it replaced no longer is.
class ReboundKeyScenarioTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterGameTypes();
    game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
  }
  // Taps a key and returns the actions whose PRESS was announced meanwhile, in order; an empty
  // list means the key did nothing. The handler fills a local vector by reference, so the
  // subscription must not outlive this call.
  std::vector<std::string> PressesOf(KeyCode key) {
    std::vector<std::string> actions;
    auto listening = game::InputManager::onInputEvent.Subscribe(
        [&actions](const std::string& action, game::BUTTONSTATE state, const game::ResponseCallback&) {
          if (state == game::BUTTONSTATE::PRESS) actions.push_back(action);
        });
    platform::Input::SetKey(key, true);
    Frames(1);
    platform::Input::SetKey(key, false);
    // Still listening here, so an action announced late or twice also lands in the list and fails
    // the exact comparison.
    Frames(10);
    return actions;
  }
};

TEST_F(ReboundKeyScenarioTest, TheFighterPunchesWithTheReboundKey) {
  game::PlayerPreferences::Current().keyBindings = {{"Punch", {"Q"}}, {"Kick", {"Z"}}};
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("01_Street"));
  Frames(30);
  EXPECT_EQ(PressesOf(KeyCode::Q), std::vector<std::string>{"Punch"});
  EXPECT_EQ(PressesOf(KeyCode::Z), std::vector<std::string>{"Kick"}) << "Z moved to Kick, it no longer punches";
  EXPECT_EQ(PressesOf(KeyCode::J), std::vector<std::string>{}) << "Punch keeps only the player's keys";
  EXPECT_EQ(PressesOf(KeyCode::C), std::vector<std::string>{"Defend"}) << "untouched actions keep theirs";
}

}  // namespace
