#include <gtest/gtest.h>

#include <string>

#include "GameScenarioTest.h"
#include "combat/DamageObject.h"
#include "combat/HealthSystem.h"
#include "combat/InputManager.h"
#include "combat/MyPlayer.h"
#include "combat/PlayerCombat.h"
#include "combat/UIButton.h"
#include "combat/UIJoystick.h"
#include "combat/UnitState.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace {

using game::UNITSTATE;
using platform::Input;
using platform::Vector2;

// The shipped street on a phone: the fighter steered by a thumb on the on-screen stick, struck
// while the thumb stays where it is.
class TouchStickScenarioTest : public testing_support::GameScenarioTest {
 protected:
  void SetUp() override {
    GameScenarioTest::SetUp();
    game::InputManager::deviceInputType = game::INPUTTYPE::TOUCHSCREEN;
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("01_Street"));
    fighter = scene().FindObjectOfType<game::MyPlayer>();
    stick = scene().FindObjectOfType<game::UIJoystick>();
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(fighter->combat, nullptr);
    fighter->health->MaxHp = fighter->health->CurrentHp = 1000;  // a few blows must not end the run
    state = fighter->GetComponent<game::UnitState>();
    ASSERT_NE(state, nullptr);
    centre = stick->GetComponent<platform::RectTransform>()->rect().center();
    Advance(1.0f);  // standing, before the first wave comes
    ASSERT_EQ(state->currentState(), UNITSTATE::IDLE);
  }

  // A blow from an attacker on the fighter's left, as an enemy deals it.
  void Strike(bool knockDown) {
    if (!attacker) attacker = &scene().CreateGameObject("Attacker");
    attacker->transform().SetPosition(Position() - platform::Vector3(1.0f, 0.0f, 0.0f));
    game::DamageObject blow;
    blow.damage = 1;
    blow.knockDown = knockDown;
    blow.inflictor.Set(attacker);
    fighter->combat->Hit(blow, game::DIRECTION::Right);
  }
  Vector2 ButtonCentre(const std::string& action) {
    for (const game::UIButton* button : scene().FindObjectsOfType<game::UIButton>()) {
      if (button->actionDown == action) return button->GetComponent<platform::RectTransform>()->rect().center();
    }
    ADD_FAILURE() << "no on-screen button for " << action;
    return Vector2(0.0f);
  }
  platform::Vector3 Position() const { return fighter->transform().position(); }
  // Frames until the fighter is back in a state it walks from, or `seconds` have passed.
  void RecoverWithin(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && state->currentState() != UNITSTATE::IDLE;
         ++frame) {
      Frames(1);
    }
    ASSERT_EQ(state->currentState(), UNITSTATE::IDLE) << "the fighter gets over the blow";
  }

  game::MyPlayer* fighter = nullptr;
  game::UIJoystick* stick = nullptr;
  game::UnitState* state = nullptr;
  platform::GameObject* attacker = nullptr;
  // The middle of the stick in its resting place, read once in SetUp; thumb positions are given
  // relative to it.
  Vector2 centre{0.0f};
};

TEST_F(TouchStickScenarioTest, AThumbPutOnTheStickDuringABlowWalksTheFighterOnceItRecovers) {
  Strike(false);
  Advance(0.05f);
  ASSERT_EQ(state->currentState(), UNITSTATE::HIT);
  Input::SetPointer(centre + Vector2(75.0f, 0.0f), true);  // pressed while reeling, then held still
  Advance(0.05f);
  RecoverWithin(2.0f);
  const float recoveredAt = Position().x;
  Advance(0.5f);
  EXPECT_GT(Position().x, recoveredAt + 0.5f) << "the held stick walks the fighter right without the thumb moving";
  EXPECT_EQ(state->currentState(), UNITSTATE::IDLE) << "the fighter walks in IDLE, by the stick as by the keys";
}

TEST_F(TouchStickScenarioTest, AThumbPutOnTheStickWhileAnotherFingerPunchesWalksOnceThePunchEnds) {
  Input::SetPointer(2, ButtonCentre("Punch"), true);
  Frames(2);
  ASSERT_EQ(state->currentState(), UNITSTATE::PUNCH);
  Input::SetPointer(2, ButtonCentre("Punch"), false);
  Input::SetPointer(1, centre + Vector2(75.0f, 0.0f), true);  // while the punch plays, then held still
  Frames(2);
  ASSERT_EQ(state->currentState(), UNITSTATE::PUNCH);
  RecoverWithin(2.0f);
  const float readyAt = Position().x;
  Advance(0.5f);
  EXPECT_GT(Position().x, readyAt + 0.5f) << "the punch over, the held stick walks the fighter right";
}

TEST_F(TouchStickScenarioTest, AStickTurnedDuringAKnockdownAndHeldStillWalksTheNewWayAfterward) {
  Input::SetPointer(centre + Vector2(75.0f, 0.0f), true);
  Advance(0.3f);
  const float walkedTo = Position().x;
  EXPECT_GT(walkedTo, 0.3f) << "held right, the fighter walks right";

  Strike(true);
  Advance(0.1f);
  ASSERT_EQ(state->currentState(), UNITSTATE::KNOCKDOWN);
  Input::MovePointer(centre + Vector2(-75.0f, 0.0f));  // turned while down, then held still
  Advance(0.1f);
  RecoverWithin(5.0f);
  const float recoveredAt = Position().x;
  Advance(0.5f);
  EXPECT_LT(Position().x, recoveredAt - 0.5f) << "the fighter gets up and walks left, where the stick points";

  Input::SetPointer(Input::pointerPosition(), false);
  Advance(0.5f);
  const float stoppedAt = Position().x;
  Advance(0.5f);
  EXPECT_FLOAT_EQ(Position().x, stoppedAt) << "let go, the stick glides home and the fighter stops";
}

// A thumb in the right letterbox bar lands on the picture's right edge (the page pins it there):
// it presses the button beside it, as a thumb on the button would.
TEST_F(TouchStickScenarioTest, AThumbAtTheRightEdgePressesTheButtonBesideIt) {
  const float edge = 1279.0f;
  const struct {
    const char* where;
    float y;
    UNITSTATE state;
  } cases[] = {
      {"beside Jump", ButtonCentre("Jump").y, UNITSTATE::JUMPING},
      {"well above Jump", 200.0f, UNITSTATE::JUMPING},
      {"beside Kick", ButtonCentre("Kick").y, UNITSTATE::KICK},
      {"at the bottom corner", 719.0f, UNITSTATE::KICK},
  };
  for (const auto& c : cases) {
    RecoverWithin(3.0f);
    Input::SetPointer(3, Vector2(edge, c.y), true);
    Frames(2);
    EXPECT_EQ(state->currentState(), c.state) << c.where;
    Input::SetPointer(3, Vector2(edge, c.y), false);
    Advance(1.5f);
  }
}

}  // namespace
