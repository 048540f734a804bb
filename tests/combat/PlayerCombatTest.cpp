/*
 * Drives a fighter's attacks and checks their effect on its state, its place in the punch and kick
 * chains, the combo count, energy and the blows its targets record. A typical test spawns the
 * fighter, puts a target in reach, presses a key, steps the game clock and then reads the state.
 * The waits lean on an attack of 0.4 s and a chain window of 0.5 s after it, so 0.45 s is just
 * past the end of one attack. Combo counts arrive through a static event, which tests subscribe to
 * with a local that lives as long as the test body. A longer scenario at the end plays the same
 * attacks against a brawler loaded from its prefab.
 */
#include <gtest/gtest.h>

#include "FightFixture.h"
#include "combat/ComboSystem.h"
#include "combat/EnergySystem.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyStateSeam.h"
#include "enemies/MyEnemy.h"

namespace {

using namespace fight_testing;

class PlayerCombatTest : public FightTest {};

TEST_F(PlayerCombatTest, InitWiresTheFighterWithoutComplaint) {
  SpawnFighter();
  EXPECT_NE(combat->unitAnimator.get(), nullptr);
  EXPECT_EQ(combat->playerState, unitState);
  EXPECT_EQ(combat->rb, body);
  // The mask is compared for equality, so a layer added to what the fighter can hit fails here
  // just as a missing one does.
  EXPECT_EQ(combat->HitLayerMask, platform::Layers::Mask(platform::Layers::Enemy) |
                                      platform::Layers::Mask(platform::Layers::DestroyableObject));
  EXPECT_EQ(combat->EnvironmentLayer, platform::Layers::Environment);
  EXPECT_EQ(combat->StaminaSystem(), stamina);
  EXPECT_NE(combat->EnergySystem(), nullptr);
  EXPECT_EQ(combat->CurrentDirection(), DIRECTION::Right) << "an unsteered fighter attacks the way it faces";
  EXPECT_NE(combat->PunchCombo[0].AnimTriggerHash(), 0) << "records get their trigger ids when enabled";
  // Hit while airborne unless told otherwise.
  EXPECT_NE(std::find(combat->HitableStates.begin(), combat->HitableStates.end(), UNITSTATE::JUMPKICK),
            combat->HitableStates.end());
  EXPECT_TRUE(combat->IsGrounded());
  EXPECT_TRUE(combat->unitAnimator->IsGrounded());
  EXPECT_FALSE(log.Contains(platform::Log::Level::Error, ""));
  EXPECT_FALSE(log.Contains(platform::Log::Level::Warning, ""));
}

// The clip's impact frame lands the punch through the animation driver; the timer ends it.
TEST_F(PlayerCombatTest, APunchLandsAtItsImpactFrameAndEndsAfterItsDuration) {
  SpawnFighter();
  Target& target = AddTarget("Target", 1.0f);
  // Starts at -1, a value the tests never expect from the event, so "no event came" can be told
  // from "the combo was reset to 0".
  int combo = -1;
  auto comboSub = game::ComboSystem::onComboChange.Subscribe([&combo](int c) { combo = c; });

  Punch();
  EXPECT_EQ(state(), UNITSTATE::PUNCH);
  EXPECT_EQ(combat->AttackNum(), 0);
  EXPECT_EQ(combat->LastAttackInput(), "Punch");
  // Right after the press the animator may still be blending towards Punch1, so either the clip or
  // a running transition counts.
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Punch1") || animator->IsInTransition());
  // 0.2 s is past the impact frame but short of the 0.4 s duration, so the blow is checked while
  // the punch is still running.
  Wait(0.2f);
  ASSERT_EQ(target.blows.size(), 1u);
  EXPECT_EQ(target.blows[0].damage, 2);
  EXPECT_EQ(target.blows[0].direction, DIRECTION::Right);
  EXPECT_EQ(target.blows[0].inflictor, fighter);
  EXPECT_TRUE(combat->TargetHit());
  EXPECT_EQ(combo, 1);
  EXPECT_FLOAT_EQ(combat->EnergySystem()->energy->GetTotalEnergy(), 2.0f);

  // Brings the total to 0.45 s, just past the 0.4 s after which Ready returns the fighter to IDLE.
  Wait(0.25f);
  EXPECT_EQ(state(), UNITSTATE::IDLE) << "Ready after the record's 0.4 s";
}

// The gap is counted in seconds from the end of the 0.4 s attack, not from the press. An expected
// index of 1 means the chain went on, 0 that it began again.
struct WindowCase {
  float gapAfterDuration;
  int expectedIndex;
};

// duration 0.4 + comboResetTime 0.5: a press inside the window continues, a later one restarts.
TEST_F(PlayerCombatTest, ThePressAfterALandedAttackContinuesTheChainOnlyInsideTheWindow) {
  // With a gap of 0.3 the second press comes 0.7 s after the first, inside the 0.9 s that duration
  // and window make together. With 0.6 it comes at 1.0 s, too late, and the chain starts at 0
  // again.
  for (const WindowCase& c : {WindowCase{0.3f, 1}, WindowCase{0.6f, 0}}) {
    SCOPED_TRACE(c.gapAfterDuration);
    SpawnFighter();
    AddTarget("Target", 1.0f);
    Punch();
    // The wait below counts from the time the fighter itself recorded for the attack. It aims half
    // a step short of the target time, so that rounding in the summed clock cannot add a whole
    // extra step.
    const float started = combat->LastAttackTime();
    while (platform::Time::time() < started + 0.4f + c.gapAfterDuration - 0.5f * kStep) Steps(1);
    ASSERT_EQ(state(), UNITSTATE::IDLE);
    Punch();
    EXPECT_EQ(combat->AttackNum(), c.expectedIndex);
    EXPECT_EQ(state(), UNITSTATE::PUNCH);
    // The next round spawns a fighter and a "Target" of its own, so both old ones go first and a
    // step passes before the loop repeats.
    scene().Destroy(fighter);
    scene().Destroy(scene().Find("Target"));
    Steps(1);
  }
}

// The queue is a flag, not a count: two extra presses still give one more punch. The two blows at
// the end prove it, as a counted queue would have started a third punch instead of reaching IDLE.
TEST_F(PlayerCombatTest, PressesDuringAPunchQueueOneContinuationThatStartsAtReady) {
  SpawnFighter();
  Target& target = AddTarget("Target", 1.0f);
  Punch();
  Punch();
  Punch();
  EXPECT_TRUE(combat->ContinuePunchCombo());
  EXPECT_EQ(combat->AttackNum(), 0);
  while (combat->AttackNum() == 0) Steps(1);
  EXPECT_EQ(combat->AttackNum(), 1) << "one step per Ready";
  EXPECT_EQ(state(), UNITSTATE::PUNCH);
  EXPECT_FALSE(combat->ContinuePunchCombo());
  Wait(0.45f);
  EXPECT_EQ(state(), UNITSTATE::IDLE) << "only one continuation was queued";
  EXPECT_EQ(target.blows.size(), 2u);
}

// The second press is queued before the hit test has run, so the miss has to take back a
// continuation that was already accepted. The last attack time going to 0 is what closes the
// window: the press at 0.45 s would otherwise fall within 0.9 s and give index 1.
TEST_F(PlayerCombatTest, AMissDropsTheQueuedContinuationAndClosesTheWindow) {
  SpawnFighter();  // nobody in reach
  Punch();
  Punch();
  ASSERT_TRUE(combat->ContinuePunchCombo());
  Wait(0.45f);
  EXPECT_FALSE(combat->TargetHit());
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  EXPECT_FALSE(combat->ContinuePunchCombo());
  EXPECT_EQ(combat->LastAttackTime(), 0.0f);
  Punch();
  EXPECT_EQ(combat->AttackNum(), 0);
}

// The same two presses at empty air as in the miss test, but with the setting off. The queued
// punch starts at about 0.4 s, so at 0.45 s the fighter is already in record 1.
TEST_F(PlayerCombatTest, WithoutComboContinueOnHitAMissStillContinues) {
  SpawnFighter([](nlohmann::json& c) { c["comboContinueOnHit"] = false; });
  Punch();
  Punch();
  Wait(0.45f);
  EXPECT_EQ(combat->AttackNum(), 1);
  EXPECT_EQ(state(), UNITSTATE::PUNCH);
}

TEST_F(PlayerCombatTest, TheLastRecordOfAChainQueuesNothingAndThePressAfterStartsOver) {
  SpawnFighter();
  AddTarget("Target", 1.0f);
  Punch();
  // Walks the chain from index 0 to 2, one queued press per round. Each round waits until the
  // queued press has been used up and the next punch is running, because a press made earlier
  // would only set the same flag again.
  for (int i = 0; i < 2; ++i) {
    Punch();
    while (combat->ContinuePunchCombo() || state() != UNITSTATE::PUNCH) Steps(1);
  }
  ASSERT_EQ(combat->AttackNum(), 2);
  Punch();
  EXPECT_FALSE(combat->ContinuePunchCombo());
  while (state() == UNITSTATE::PUNCH) Steps(1);
  Punch();  // well inside the window of the landed last punch
  EXPECT_EQ(combat->AttackNum(), 0);
}

// Both chains read one index. The punch lands at index 0 and the kick follows 0.45 s later, inside
// the window, so it starts at record 1 of the kick chain, or at 0 when changing chains restarts.
TEST_F(PlayerCombatTest, ThePunchAndKickChainsShareTheirIndexUnlessChangingRestarts) {
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart);
    SpawnFighter([restart](nlohmann::json& c) { c["resetComboChainOnChangeCombo"] = restart; });
    AddTarget("Target", 1.0f);
    Punch();
    Wait(0.45f);
    ASSERT_EQ(state(), UNITSTATE::IDLE);
    Kick();
    EXPECT_EQ(state(), UNITSTATE::KICK);
    EXPECT_EQ(combat->AttackNum(), restart ? 0 : 1);
    scene().Destroy(fighter);
    scene().Destroy(scene().Find("Target"));
    Steps(1);
  }
}

TEST_F(PlayerCombatTest, ALandedKickQueuesTheNextKick) {
  SpawnFighter();
  Target& target = AddTarget("Target", 1.0f);
  Kick();
  Kick();
  EXPECT_TRUE(combat->ContinueKickCombo());
  EXPECT_FALSE(combat->ContinuePunchCombo());
  Punch();  // a punch during a kick does nothing
  EXPECT_TRUE(combat->ContinueKickCombo());
  while (combat->AttackNum() == 0) Steps(1);
  EXPECT_EQ(state(), UNITSTATE::KICK);
  EXPECT_EQ(combat->LastAttackInput(), "Kick");
  Wait(0.45f);
  EXPECT_EQ(target.blows.size(), 2u);
  // Two blows landed, and this one belongs to the second kick, the one that was queued.
  EXPECT_EQ(target.blows[1].damage, 4);
}

TEST_F(PlayerCombatTest, RunningCrouchingAndGroundAttacksComeBeforeTheChains) {
  SpawnFighter();
  // Running.
  Input::SetKey(KeyCode::RightArrow, true);
  Tap(KeyCode::LeftShift);
  ASSERT_EQ(state(), UNITSTATE::RUN);
  Punch();
  EXPECT_EQ(state(), UNITSTATE::ATTACK);
  EXPECT_EQ(combat->LastAttack()->animTrigger, "RunningPunch");
  EXPECT_FALSE(animator->GetBool("Run"));
  // The arrow is let go before the wait, so no direction is held when the fighter is expected back
  // in IDLE.
  Input::SetKey(KeyCode::RightArrow, false);
  Wait(0.55f);
  EXPECT_EQ(state(), UNITSTATE::IDLE);

  // Crouching, on the Crouch key.
  Input::SetKey(KeyCode::B, true);
  Steps(2);
  ASSERT_EQ(state(), UNITSTATE::CROUCH);
  Kick();
  // A crouching attack leaves the state at CROUCH, so the state alone cannot show that the kick
  // ran; the recorded input "LowKick" does.
  EXPECT_EQ(state(), UNITSTATE::CROUCH);
  EXPECT_EQ(combat->LastAttackInput(), "LowKick");
  Input::SetKey(KeyCode::B, false);
  Wait(0.45f);
  ASSERT_EQ(state(), UNITSTATE::IDLE);

  // An enemy lying on the ground in front.
  GameObject& enemy = scene().CreateGameObject("Lying");
  enemy.transform().SetPosition(Vector3(1.0f, 0.0f, 0.0f));
  auto& actions = enemy.AddComponent<game::EnemyActions>();
  // The lying state is set directly instead of being reached by a knockdown, which keeps this case
  // free of the fall and its timing.
  game::EnemyStateSeam::Set(actions, UNITSTATE::KNOCKDOWNGROUNDED);
  game::EnemyManager::AddEnemyToList(&enemy);
  Punch();
  EXPECT_EQ(state(), UNITSTATE::GROUNDPUNCH);
  Wait(0.45f);
  // Behind the fighter it does not count.
  combat->UpdateDirection(DIRECTION::Left);
  // The enemy still lies at x = 1, but the fighter now faces left, so the press falls through to
  // the ordinary punch chain.
  Punch();
  EXPECT_EQ(state(), UNITSTATE::PUNCH);
}

TEST_F(PlayerCombatTest, FacingFollowsTheStickInMovementStatesOnly) {
  SpawnFighter();
  Input::SetKey(KeyCode::LeftArrow, true);
  Steps(2);
  EXPECT_EQ(combat->CurrentDirection(), DIRECTION::Left);
  Input::SetKey(KeyCode::LeftArrow, false);
  Steps(1);
  // Sets the state alone, with no attack running, so no timer or clip can change it before the
  // direction event arrives.
  unitState->SetState(UNITSTATE::PUNCH);
  // Raises the event by hand, pointing right. If PUNCH accepted steering, the facing would turn
  // from Left to Right.
  game::InputManager::DirectionEvent(platform::Vector2(1.0f, 0.0f), false);
  EXPECT_EQ(combat->CurrentDirection(), DIRECTION::Left);
}

// The jump kick tests its box every frame, hits each target once, and ends at landing.
TEST_F(PlayerCombatTest, AJumpKickHitsEachTargetOnceAndLandingEndsIt) {
  SpawnFighter();
  Tap(KeyCode::Space);
  Steps(3);
  ASSERT_EQ(state(), UNITSTATE::JUMPING);
  ASSERT_FALSE(combat->unitAnimator->IsGrounded());
  Kick();
  ASSERT_EQ(state(), UNITSTATE::JUMPKICK);
  EXPECT_TRUE(animator->GetBool("JumpKickActive"));

  // A target that passes through the box, leaves it and comes back.
  Target& target = AddTarget("Target", 0.8f);
  // Kept level with the airborne fighter.
  auto place = [this, &target](float dx) {
    // The height is read anew at each call, because the fighter rises and falls between passes and
    // a target at a fixed height could slip out of the box.
    const Vector3 at = combat->transform().position();
    target.transform().SetPosition(Vector3(at.x + dx, at.y, 0.0f));
  };
  GameObject* targetObject = &target.gameObject();
  int combo = -1;
  auto comboSub = game::ComboSystem::onComboChange.Subscribe([&combo](int c) { combo = c; });
  // Each pass keeps the target in the box for two steps and then 8 units away for two. A kick that
  // forgot its targets from frame to frame would hit twice in one pass, and one that forgot them
  // when they left the box would hit again in the second pass.
  for (int pass = 0; pass < 2; ++pass) {
    place(0.7f);
    Steps(2);
    place(8.0f);
    Steps(2);
  }
  EXPECT_EQ(target.blows.size(), 1u);
  EXPECT_EQ(combo, -1) << "jump-kick hits count for no combo";
  EXPECT_FLOAT_EQ(combat->EnergySystem()->energy->GetTotalEnergy(), 0.0f);

  // A second target is hit too, once.
  Target& second = AddTarget("Second", 0.0f);
  const Vector3 at = combat->transform().position();
  second.transform().SetPosition(Vector3(at.x + 0.7f, at.y, 0.0f));
  Steps(2);
  EXPECT_EQ(second.blows.size(), 1u);
  scene().Destroy(&second.gameObject());

  // The limit of 200 steps turns a jump kick that never ends into a failed check below instead of
  // an endless loop.
  for (int i = 0; i < 200 && state() == UNITSTATE::JUMPKICK; ++i) Steps(1);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  Steps(2);
  EXPECT_TRUE(combat->unitAnimator->IsGrounded());
  // On the ground the sequence is over: a fresh target in the box is not kicked.
  Target& third = AddTarget("Third", combat->transform().position().x + 0.7f);
  Steps(5);
  EXPECT_TRUE(third.blows.empty());
  EXPECT_EQ(targetObject, &target.gameObject());
}

// Combo and energy are counted per hit test, not per target: two targets struck by one punch give
// a combo of 1 and 2.0 energy, the same as a single target does, while each target still receives
// its own blow.
TEST_F(PlayerCombatTest, OneHitTestCountsOneComboStepHoweverManyTargets) {
  SpawnFighter();
  Target& a = AddTarget("A", 0.9f);
  Target& b = AddTarget("B", 1.1f);
  int combo = -1;
  auto comboSub = game::ComboSystem::onComboChange.Subscribe([&combo](int c) { combo = c; });
  Punch();
  Wait(0.2f);
  EXPECT_EQ(a.blows.size(), 1u);
  EXPECT_EQ(b.blows.size(), 1u);
  EXPECT_EQ(combo, 1);
  EXPECT_FLOAT_EQ(combat->EnergySystem()->energy->GetTotalEnergy(), 2.0f);

  // A miss resets the counter.
  scene().Destroy(&a.gameObject());
  scene().Destroy(&b.gameObject());
  // The first punch began 0.2 s before this wait, so it is long over at 0.7 s and the next press
  // starts a new attack rather than queueing one.
  Wait(0.5f);
  Punch();
  Wait(0.2f);
  EXPECT_EQ(combo, 0);
}

TEST_F(PlayerCombatTest, RootMotionMovesTheFighterAlongItsFacing) {
  SpawnFighter();
  combat->UpdateDirection(DIRECTION::Left);
  const float before = fighter->transform().position().x;
  Punch();
  Wait(0.3f);
  // Punch1 carries the fighter 0.06 forward: to the left here.
  EXPECT_NEAR(fighter->transform().position().x, before - 0.06f, 0.005f);
  // The clip's movement must end up on the fighter itself. If it stayed on the animated child, the
  // model would drift away from the body that fights.
  EXPECT_EQ(combat->unitAnimator->transform().localPosition(), Vector3(0.0f));
}

// The three kinds of attack treat a record without a trigger name differently: a punch does not
// start, a kick runs its time without a clip, and a jump kick leaves the jump as it was.
TEST_F(PlayerCombatTest, EmptyOrMissingRecordsAreSkipped) {
  SpawnFighter([](nlohmann::json& c) {
    c["PunchCombo"][0]["animTrigger"] = "";
    c["PunchCombo"][1]["animTrigger"] = "";
    c["KickCombo"][0]["animTrigger"] = "";
    c["JumpKickData"]["animTrigger"] = "";
  });
  Punch();
  EXPECT_EQ(state(), UNITSTATE::IDLE) << "a punch without a trigger name does not start";
  EXPECT_EQ(combat->AttackNum(), 0);

  Kick();
  EXPECT_EQ(state(), UNITSTATE::KICK) << "a kick without a trigger name still runs";
  Wait(0.45f);
  EXPECT_EQ(state(), UNITSTATE::IDLE);

  Tap(KeyCode::Space);
  Steps(3);
  Kick();
  EXPECT_EQ(state(), UNITSTATE::JUMPING) << "no jump kick without its trigger";
  for (int i = 0; i < 200 && state() != UNITSTATE::IDLE; ++i) Steps(1);

  // A continuation into a record without a trigger name ends the attack in IDLE.
  combat->PunchCombo[0].animTrigger = "Punch1";
  // Trigger ids are filled in when the records are enabled, so a name changed afterwards needs
  // Init again before the punch can use it.
  combat->PunchCombo[0].Init();
  AddTarget("Target", 1.0f);
  Wait(1.0f);
  Punch();
  ASSERT_EQ(state(), UNITSTATE::PUNCH);
  Punch();
  Wait(0.45f);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
  // The chain had already moved on to record 1 when that record turned out to have no trigger, so
  // the index stays at 1 although the attack ended.
  EXPECT_EQ(combat->AttackNum(), 1);
}

TEST_F(PlayerCombatTest, AFighterWithoutChainsOrPartsLogsAndNeverCrashes) {
  // No chains at all.
  SpawnFighter([](nlohmann::json& c) {
    c["PunchCombo"] = nlohmann::json::array();
    c["KickCombo"] = nlohmann::json::array();
  });
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "PlayerCombat: no punch combo authored on Fighter"));
  Punch();
  Kick();
  EXPECT_EQ(state(), UNITSTATE::IDLE);

  // No animation driver, state holder or body.
  GameObject& bare = scene().CreateGameObject("Bare");
  auto& bareCombat = bare.AddComponent<game::PlayerCombat>();
  bareCombat.Init(game::ExplosionManagerGateway(), nullptr, nullptr);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "No player animator found inside Bare"));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "No playerState component found on Bare"));
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "No rigidbody component found on Bare"));
  // The entry points are called directly, one after another, because each of them reaches for
  // parts this object lacks. The blow carries no inflictor either.
  bareCombat.OnInputEvent("Punch", game::BUTTONSTATE::PRESS, {});
  bareCombat.Hit(DamageObject{}, DIRECTION::Left);
  bareCombat.Ready();
  bareCombat.CheckForHit();
  bareCombat.Death();
  // Lets the per-frame updates, and whatever Death set going, run without the parts as well.
  Steps(10);
  EXPECT_TRUE(bareCombat.IsDead());
}

}  // namespace

namespace {

using namespace fight_testing;

// A fighter against a shipped brawler, through the keyboard: punches land and build the combo
// and energy; a bat knocks the brawler down and a punch then finishes it on the ground.
class FightScenarioTest : public FightTest {};

TEST_F(FightScenarioTest, PunchingABrawlerThenHittingItWhileItLiesOnTheGround) {
  SpawnFighter([](nlohmann::json& c) { c["GroundPunchData"]["isGroundAttack"] = true; });
  auto brawlerPrefab = platform::Resources::LoadPrefab("Enemies/Brawler");
  ASSERT_NE(brawlerPrefab, nullptr);
  GameObject* brawler = scene().Instantiate(*brawlerPrefab, Vector3(1.2f, 0.0f, 0.0f), platform::math::Identity());
  ASSERT_NE(brawler, nullptr);
  brawler->GetComponent<game::MyEnemy>()->Init(0, game::ExplosionManagerGateway(effects), "Brawler");
  auto* enemyHealth = brawler->GetComponent<game::HealthSystem>();
  auto* enemy = brawler->GetComponent<game::EnemyActions>();
  enemyHealth->Init(1000);  // it must outlast the test
  int bestCombo = 0;
  // Keeps the highest count seen, since a miss sets the counter back to 0 and the last value could
  // hide a combo that was reached.
  auto comboSub =
      game::ComboSystem::onComboChange.Subscribe([&bestCombo](int c) { bestCombo = std::max(bestCombo, c); });

  // The brawler is put back at 1.2 before each press, as it may move between blows. Three steps
  // between presses is shorter than a punch, so many presses arrive during an attack and feed the
  // chain.
  for (int i = 0; i < 40; ++i) {
    brawler->transform().SetPosition(Vector3(1.2f, 0.0f, 0.0f));  // keep it in reach
    Punch();
    Steps(3);
  }
  EXPECT_LT(enemyHealth->CurrentHp, 1000);
  EXPECT_GE(bestCombo, 2);
  EXPECT_GT(combat->EnergySystem()->energy->GetTotalEnergy(), 0.0f);

  // Knocked down by a blow that knocks down, it lies in reach; a punch now is a ground punch.
  Wait(1.0f);
  DamageObject heavy;
  heavy.damage = 1;
  heavy.knockDown = true;
  heavy.inflictor.Set(fighter);
  combat->UpdateDirection(DIRECTION::Right);
  // The blow goes straight to the enemy, so the knockdown does not depend on the fighter's own
  // attack or its reach.
  enemy->Hit(heavy, DIRECTION::Right);
  for (int i = 0; i < 200 && enemy->EnemyState() != UNITSTATE::KNOCKDOWNGROUNDED; ++i) Steps(1);
  ASSERT_EQ(enemy->EnemyState(), UNITSTATE::KNOCKDOWNGROUNDED);
  const float lyingAt = brawler->transform().position().x;
  // The fall may carry the brawler, so the fighter is placed 1.0 to the left of where it really
  // lies, facing it.
  fighter->transform().SetPosition(Vector3(lyingAt - 1.0f, 0.0f, 0.0f));
  Steps(1);
  // Read after the knockdown, so that blow's 1 damage is left out. The exact drop of 4 below then
  // stands for the ground punch alone.
  const int before = enemyHealth->CurrentHp;
  Punch();
  EXPECT_EQ(state(), UNITSTATE::GROUNDPUNCH);
  Wait(0.35f);
  EXPECT_EQ(enemyHealth->CurrentHp, before - 4);
}

}  // namespace
