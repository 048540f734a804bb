#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MyPlayerFixture.h"
#include "combat/SpecialMoveCallback.h"
#include "combat/SpecialMoves.h"
#include "combat/UISpecialMoveButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace player_testing;

class SpecialMoveTest : public TrainingTest {
 protected:
  // A special-move button on a touch panel, the way the HUD lays one out.
  game::UISpecialMoveButton& AddSpecialButton() {
    platform::GameObject& object = AddTouchButton("TouchPanel", "SpecialButton", buttonAt, 100.0f);
    greyed = &object.AddComponent<platform::Button>();
    greyed->navigable = false;
    auto& button = object.AddComponent<game::UISpecialMoveButton>();
    button.actionDown = "Special";
    button.specialMoveButton = greyed;
    // Hear the answer the button gets, then let the button handle it.
    game::ResponseCallback own = button.buttonCallback;
    button.buttonCallback = [this, own](const game::CallbackResponse* response) {
      answers.push_back(response ? (dynamic_cast<const game::SpecialMoveCallback*>(response) ? "move" : "other")
                                 : "empty");
      own(response);
    };
    return button;
  }
  void PressButton() { Touch(buttonAt); }

  platform::Vector2 buttonAt{1100.0f, 560.0f};
  platform::Button* greyed = nullptr;
  std::vector<std::string> answers;
};

// The whole move from the player's side: charge by punching, press the key, and for the move's
// length the fighter fights on its own, cannot be hurt and ignores the player.
TEST_F(SpecialMoveTest, TheMoveLocksInputAndShieldsTheFighterForItsLengthThenPaysWithEnergy) {
  LoadTraining();
  ChargeEnergyByPunching();
  const float energyBefore = energy->energy->GetTotalEnergy();
  const int hitsBefore = dummy->totalHits;
  const float y = fighter->transform().position().y;

  Tap("Special");
  const float started = platform::Time::time() - kStep;  // the frame the key went down
  EXPECT_TRUE(log.Contains("Executing SpecialMove..."));
  EXPECT_FLOAT_EQ(energy->energy->GetTotalEnergy(), energyBefore - 10.0f) << "one full slot is spent";
  EXPECT_TRUE(input->locked);
  EXPECT_TRUE(health->invulnerable);

  // The player's own keys do nothing meanwhile.
  Tap("Jump");
  Wait(0.2f);
  EXPECT_NE(state->currentState(), UNITSTATE::JUMPING);
  EXPECT_NEAR(fighter->transform().position().y, y, 0.05f);
  // Blows land but take no health.
  StrikeFighter(5, fighter->transform().position().x + 0.8f);
  EXPECT_EQ(health->CurrentHp, health->MaxHp);

  while (platform::Time::time() < started + MoveLength() - 2 * kStep) Steps(1);
  EXPECT_TRUE(input->locked) << "still inside the move's " << MoveLength() << " s";
  EXPECT_FALSE(log.Contains("SpecialMove::OnSpecialMoveHasEnded()"));
  Wait(4 * kStep);
  EXPECT_FALSE(input->locked);
  EXPECT_FALSE(health->invulnerable);
  EXPECT_TRUE(log.Contains("SpecialMove::OnSpecialMoveHasEnded()"));
  EXPECT_GT(dummy->totalHits, hitsBefore) << "the move's presses go through the ordinary attacks";

  // Control is back.
  StrikeFighter(5, fighter->transform().position().x + 0.8f);
  EXPECT_EQ(health->CurrentHp, health->MaxHp - 5);
}

// The button greys out on press and comes back on any answer: at once without energy, at the
// end of the move with it.
TEST_F(SpecialMoveTest, TheButtonComesBackOnTheEmptyAnswerAndOnTheMovesEnd) {
  LoadTraining();
  AddSpecialButton();
  Steps(1);

  PressButton();
  EXPECT_EQ(answers, std::vector<std::string>{"empty"});
  EXPECT_TRUE(greyed->interactable);
  EXPECT_FALSE(input->locked) << "nothing is paid, nothing runs";
  EXPECT_FALSE(log.Contains("Executing SpecialMove..."));

  energy->AddEnergy(10);
  PressButton();
  EXPECT_FALSE(greyed->interactable);
  EXPECT_TRUE(input->locked);
  Wait(MoveLength() - 0.1f);
  EXPECT_FALSE(greyed->interactable) << "greyed until the move answers";
  EXPECT_EQ(answers.size(), 1u);
  Wait(0.2f);
  EXPECT_EQ(answers, (std::vector<std::string>{"empty", "move"}));
  EXPECT_TRUE(greyed->interactable);
}

// A move with no presses still turns the fighter, lasts its opening pause and costs a slot; an
// action with "Left" in it turns the fighter left.
TEST_F(SpecialMoveTest, AnEmptyMoveTurnsTheFighterWaitsAndStillCostsASlot) {
  LoadTraining();
  ASSERT_EQ(combat->CurrentDirection(), DIRECTION::Right);
  move->moveCount = 0;
  energy->AddEnergy(10);

  Tap("SpecialLeft");
  EXPECT_EQ(combat->CurrentDirection(), DIRECTION::Left);
  EXPECT_EQ(player->movement->currentDirection, DIRECTION::Left);
  EXPECT_FALSE(energy->HasEnergyAvailable());
  EXPECT_TRUE(input->locked);
  Wait(game::PunchSequence::kStartDelay + 2 * kStep);
  EXPECT_FALSE(input->locked);
  EXPECT_EQ(state->currentState(), UNITSTATE::IDLE);
  EXPECT_EQ(dummy->totalHits, 0);

  energy->AddEnergy(10);
  Tap("Special");
  EXPECT_EQ(combat->CurrentDirection(), DIRECTION::Right);
}

// A move cut short (its object switched off) gives control back instead of leaving the fighter
// locked and invulnerable for the rest of the run.
TEST_F(SpecialMoveTest, AMoveCutShortGivesControlBack) {
  LoadTraining();
  energy->AddEnergy(10);
  Tap("Special");
  ASSERT_TRUE(input->locked);
  move->gameObject().SetActive(false);
  EXPECT_FALSE(input->locked);
  EXPECT_FALSE(health->invulnerable);
  EXPECT_TRUE(log.Contains("SpecialMove::OnSpecialMoveHasEnded()"));
}

struct PickCase {
  std::string action;
  int expectedMove;  // index into the list, -1 for none
};

// The first move whose name the action contains wins; an empty name matches anything.
TEST_F(SpecialMoveTest, TheFirstMoveWhoseNameTheActionContainsIsChosen) {
  platform::GameObject& object = scene().CreateGameObject("Moves");
  auto& moves = object.AddComponent<game::SpecialMoves>();
  for (const char* name : {"Flurry", "Special"}) {
    auto& sequence = object.AddComponent<game::PunchSequence>();
    sequence.specialMoveName = name;
    moves.specialMoves.push_back(&sequence);
  }
  for (const PickCase& c :
       {PickCase{"SpecialFlurry", 0}, PickCase{"Special", 1}, PickCase{"SpecialLeft", 1}, PickCase{"Kick", -1}}) {
    SCOPED_TRACE(c.action);
    game::SpecialMove* found = moves.findSpecialMove(c.action);
    EXPECT_EQ(found, c.expectedMove < 0 ? nullptr : moves.specialMoves[c.expectedMove]);
  }
  auto& anything = object.AddComponent<game::PunchSequence>();
  anything.specialMoveName = "";
  moves.specialMoves.push_back(&anything);
  EXPECT_EQ(moves.findSpecialMove("Kick"), &anything);
}

}  // namespace
