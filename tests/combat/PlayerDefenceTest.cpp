/*
 * Strikes a spawned fighter with hand-built damage records and checks what follows: stun,
 * knockdown, block, death or nothing at all. A case calls SpawnFighter first, changes a flag or a
 * pointer if it needs to, hits through StrikeFighter, and then moves time on with Steps, Wait or
 * Frames. Results are read from the combat state, the health value, the animator's flags and the
 * counts of sounds and effects. Health starts at 20, so the expected values are 20 minus the
 * damage that got through. Loops that try several settings destroy the fighter and let time pass
 * before they spawn the next, while the sound counts and the held keys carry over.
 */
#include <gtest/gtest.h>

#include "FightFixture.h"
#include "combat/ComboSystem.h"
#include "combat/KnockdownFlight.h"
#include "combat/LandingSlide.h"
#include "enemies/EnemyAI.h"

namespace {

using namespace fight_testing;

// Sets neither knockDown nor DefenceOverride, so the record stuns and can be blocked. Tests that
// need more set those flags on the returned copy.
DamageObject Blow(int damage) {
  DamageObject record;
  record.damage = damage;
  record.collDistance = 0.8f;
  record.collHeight = 1.2f;
  record.hitSFX = "PunchHit";
  return record;
}

class PlayerDefenceTest : public FightTest {
 protected:
  void HoldDefend(bool held) { Input::SetKey(KeyCode::C, held); }
};

TEST_F(PlayerDefenceTest, AHitStunsForItsRecoveryTimeAndHurts) {
  SpawnFighter();
  // Starts at -1 so that the 0 expected below can come from nothing but a raised event.
  int combo = -1;
  auto comboSub = game::ComboSystem::onComboChange.Subscribe([&combo](int c) { combo = c; });
  StrikeFighter(Blow(3), 1.0f);
  EXPECT_EQ(state(), UNITSTATE::HIT);
  EXPECT_EQ(health->CurrentHp, 17);
  EXPECT_EQ(combat->HitKnockDownCount(), 1);
  EXPECT_EQ(combo, 0) << "a hit taken resets the combo";
  // Either clip may be the one that plays, so the two counts are added: a sum of 1 means one clip,
  // once.
  EXPECT_EQ(sounds->PlayCount("Audio/Punch") + sounds->PlayCount("Audio/Hit"), 1) << "the record's hit sound";
  EXPECT_EQ(sounds->PlayCount("Audio/VoiceGruntA") + sounds->PlayCount("Audio/VoiceGruntB"), 1) << "the hit voice";
  Steps(1);
  EXPECT_EQ(ActiveEffects("hit"), 1);
  EXPECT_EQ(ActiveEffects("blood"), 1);
  // Brackets the end of the stun: still HIT one step and 0.36 s after the blow, IDLE 0.06 s later.
  // A change to the recovery time has to stay inside that window or move both waits.
  Wait(0.36f);
  EXPECT_EQ(state(), UNITSTATE::HIT);
  Wait(0.06f);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
}

// Being stunned does not itself protect the fighter. The blow at 0.1 s is dropped with no damage,
// count or effect, yet the one at 0.22 s lands (17 - 3 = 14) although the stun from the first is
// still running.
TEST_F(PlayerDefenceTest, AHitTooSoonAfterTheLastIsIgnoredEntirely) {
  SpawnFighter();
  StrikeFighter(Blow(3), 1.0f);
  Wait(0.1f);
  StrikeFighter(Blow(3), 1.0f);
  EXPECT_EQ(health->CurrentHp, 17);
  EXPECT_EQ(combat->HitKnockDownCount(), 1);
  EXPECT_EQ(ActiveEffects("hit"), 1);
  Wait(0.12f);
  StrikeFighter(Blow(3), 1.0f);
  EXPECT_EQ(health->CurrentHp, 14) << "0.22 s after the first";
}

struct SeriesCase {
  float gap;
  bool thirdKnocksDown;
};

// With gaps of 1.5 s the count climbs until the third blow turns into a knockdown, which sets it
// back to 0. With gaps of 2.5 s the series lapses in between, so the third blow counts as a first
// one and leaves 1.
TEST_F(PlayerDefenceTest, TheThirdHitOfAQuickSeriesKnocksDown) {
  for (const SeriesCase& c : {SeriesCase{1.5f, true}, SeriesCase{2.5f, false}}) {
    SCOPED_TRACE(c.gap);
    SpawnFighter();
    for (int i = 0; i < 3; ++i) {
      if (i > 0) Wait(c.gap);
      StrikeFighter(Blow(1), 1.0f);
    }
    EXPECT_EQ(state(), c.thirdKnocksDown ? UNITSTATE::KNOCKDOWN : UNITSTATE::HIT);
    EXPECT_EQ(combat->HitKnockDownCount(), c.thirdKnocksDown ? 0 : 1);
    scene().Destroy(fighter);
    Steps(1);
  }
}

TEST_F(PlayerDefenceTest, TheKnockdownFliesLandsSlidesLiesAndGetsUp) {
  SpawnFighter();
  DamageObject heavy = Blow(2);
  heavy.knockDown = true;
  StrikeFighter(heavy, 1.0f);  // from the right
  EXPECT_EQ(state(), UNITSTATE::KNOCKDOWN);
  EXPECT_EQ(combat->HitKnockDownCount(), 0);

  float highest = 0.0f;
  float lowestVx = 0.0f;
  int frames = 0;
  // The landing sound marks the end of the flight. The limit of 200 frames keeps the test from
  // hanging if the fighter never lands.
  while (!sounds->PlayCount("Audio/Land") && frames++ < 200) {
    Steps(1);
    highest = std::max(highest, fighter->transform().position().y);
    // Thrown from the right, the fighter moves towards -x, so the lowest value is the peak speed.
    lowestVx = std::min(lowestVx, body->velocity.x);
  }
  EXPECT_GT(highest, 0.5f) << "thrown up";
  EXPECT_NEAR(lowestVx, -4.0f, 0.01f) << "away from the attacker";
  EXPECT_EQ(combat->CurrentDirection(), DIRECTION::Right) << "facing the attacker";
  EXPECT_TRUE(combat->IsGrounded());
  EXPECT_EQ(state(), UNITSTATE::KNOCKDOWN);

  // Half a second of sliding, about the area under the fading speed, then KnockdownTimeout
  // (0.5 s) lying still.
  const float landedAt = fighter->transform().position().x;
  Wait(0.52f);
  EXPECT_NEAR(body->velocity.x, 0.0f, 1e-4f);
  // A speed fading evenly from 4 to 0 over half a second covers the triangle 4 * 0.5 / 2 = 1 unit,
  // to the left.
  EXPECT_NEAR(fighter->transform().position().x - landedAt, -4.0f * game::LandingSlide::kSeconds / 2.0f, 0.16f);
  EXPECT_EQ(state(), UNITSTATE::KNOCKDOWN);
  const float restedAt = fighter->transform().position().x;
  Wait(0.48f);
  // Compared exactly: the body must not creep at all while it lies.
  EXPECT_EQ(fighter->transform().position().x, restedAt);
  Wait(0.02f);
  EXPECT_EQ(state(), UNITSTATE::STANDUP);
  // Neither hit nor attack while getting up.
  StrikeFighter(Blow(5), 1.0f);
  Punch();
  // 20 - 2 from the knockdown itself; the blow of 5 took nothing.
  EXPECT_EQ(health->CurrentHp, 18);
  EXPECT_EQ(state(), UNITSTATE::STANDUP);
  Wait(0.8f);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
}

// Content refuses an up-force of 0; the cap is the net for what content cannot foresee.
TEST_F(PlayerDefenceTest, AKnockdownThatNeverLeavesTheGroundEndsByTheTimeCap) {
  SpawnFighter();
  combat->KnockdownUpForce = 0.0f;
  DamageObject heavy = Blow(2);
  heavy.knockDown = true;
  StrikeFighter(heavy, 1.0f);
  // The two waits straddle the cap: with 3 s, the checks fall at 2.9 s and at 3.1 s.
  Wait(game::KnockdownFlight::kMaxSeconds - 0.1f);
  EXPECT_EQ(state(), UNITSTATE::KNOCKDOWN);
  EXPECT_EQ(sounds->PlayCount("Audio/Land"), 0) << "still in the flight";
  Wait(0.2f);
  EXPECT_EQ(sounds->PlayCount("Audio/Land"), 1) << "landed by the cap";
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "did not land within 3 s"));
  Wait(0.52f + 0.5f + 0.8f + 0.1f);  // slide, lying, getting up
  EXPECT_EQ(state(), UNITSTATE::IDLE);
}

// A blow of 1 without knockDown would stun a standing fighter; in the air it knocks down instead.
// With the setting on, the same blow is dropped whole, damage included.
TEST_F(PlayerDefenceTest, AnAirborneFighterIsKnockedDownUnlessInvulnerableDuringJumps) {
  for (bool invulnerable : {false, true}) {
    SCOPED_TRACE(invulnerable);
    SpawnFighter([invulnerable](nlohmann::json& c) { c["invulnerableDuringJump"] = invulnerable; });
    Tap(KeyCode::Space);
    Steps(3);
    ASSERT_EQ(state(), UNITSTATE::JUMPING);
    StrikeFighter(Blow(1), 1.0f);
    EXPECT_EQ(state(), invulnerable ? UNITSTATE::JUMPING : UNITSTATE::KNOCKDOWN);
    EXPECT_EQ(health->CurrentHp, invulnerable ? 20 : 19);
    scene().Destroy(fighter);
    Steps(1);
  }
}

// The stun must cancel the running punch's end, or that end would put the fighter back to IDLE too
// early. The second punch, already accepted, must survive the stun and start when it is over,
// between 0.3 s and 0.42 s after the blow.
TEST_F(PlayerDefenceTest, AStunCancelsThePendingEndAndAQueuedContinuationStartsAtItsReady) {
  SpawnFighter();
  AddTarget("Target", 1.0f);
  Punch();
  Punch();
  Wait(0.15f);
  ASSERT_TRUE(combat->TargetHit());
  ASSERT_TRUE(combat->ContinuePunchCombo());
  StrikeFighter(Blow(1), 1.0f);
  ASSERT_EQ(state(), UNITSTATE::HIT);
  Wait(0.3f);
  EXPECT_EQ(state(), UNITSTATE::HIT) << "the punch's own end was cancelled";
  Wait(0.12f);
  EXPECT_EQ(state(), UNITSTATE::PUNCH);
  EXPECT_EQ(combat->AttackNum(), 1);
}

struct BlockCase {
  const char* name;
  float attackerX;  // the fighter faces right
  bool blockAttacksFromBehind;
  bool defenceOverride;
  bool blocked;
};

// Direction decides whether a block can hold, and DefenceOverride beats it in both directions,
// even with blocking from behind allowed.
TEST_F(PlayerDefenceTest, DefendingBlocksFromTheFrontAndFromBehindOnlyWhenAllowed) {
  const std::vector<BlockCase> cases = {
      {"front", 1.0f, false, false, true},
      {"behind", -1.0f, false, false, false},
      {"behind, allowed", -1.0f, true, false, true},
      {"front, unblockable", 1.0f, false, true, false},
      {"behind, allowed, unblockable", -1.0f, true, true, false},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnFighter([&c](nlohmann::json& f) { f["blockAttacksFromBehind"] = c.blockAttacksFromBehind; });
    HoldDefend(true);
    Steps(2);
    ASSERT_EQ(state(), UNITSTATE::DEFEND);
    EXPECT_TRUE(animator->GetBool("Defend"));
    // The sound counts run on through the loop, so a case compares with the count taken just
    // before its blow.
    const int blocks = sounds->PlayCount("Audio/Block");
    DamageObject blow = Blow(4);
    blow.DefenceOverride = c.defenceOverride;
    StrikeFighter(blow, c.attackerX);
    Steps(1);
    if (c.blocked) {
      EXPECT_EQ(health->CurrentHp, 20);
      EXPECT_EQ(state(), UNITSTATE::DEFEND);
      // A blocked blow does not count towards the series that ends in a knockdown.
      EXPECT_EQ(combat->HitKnockDownCount(), 0);
      EXPECT_EQ(sounds->PlayCount("Audio/Block"), blocks + 1);
      EXPECT_GE(ActiveEffects("defend"), 1);
    } else {
      EXPECT_EQ(health->CurrentHp, 16);
      EXPECT_EQ(state(), UNITSTATE::HIT);
      EXPECT_FALSE(animator->GetBool("Defend"));
    }
    // The key state lives in Input, not in the fighter, so it has to be released or the next
    // fighter would spawn with defend held.
    HoldDefend(false);
    scene().Destroy(fighter);
    Wait(1.0f);
  }
}

TEST_F(PlayerDefenceTest, DefenceEndsTheFrameStaminaRunsOutAndNeverStartsWithout) {
  SpawnFighter();
  stamina->stamina.currentValue = 0.2f;
  HoldDefend(true);
  // Defending drains 1 stamina per second: 0.2 - 0.1 leaves 0.1. The next frame would take 0.25,
  // so the value has to stop at 0 instead of reaching -0.15.
  Frames(1, 0.1f);
  ASSERT_EQ(state(), UNITSTATE::DEFEND);
  ASSERT_NEAR(stamina->stamina.currentValue, 0.1f, 1e-5f);
  Frames(1, 0.25f);  // more than is left
  EXPECT_EQ(stamina->stamina.currentValue, 0.0f);
  EXPECT_EQ(state(), UNITSTATE::IDLE) << "in the same frame";
  EXPECT_FALSE(animator->GetBool("Defend"));
  Steps(10);
  EXPECT_EQ(state(), UNITSTATE::IDLE) << "held with no stamina";

  // Released, it refills; held again, defence comes back.
  HoldDefend(false);
  Steps(5);
  HoldDefend(true);
  Steps(1);
  EXPECT_EQ(state(), UNITSTATE::DEFEND);
  HoldDefend(false);
  Steps(1);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
}

TEST_F(PlayerDefenceTest, TheLethalHitShowsItsEffectsAndDeathComesOnceLeavingTheState) {
  SpawnFighter();
  int deaths = 0;
  auto deathSub = combat->onPlayerHasDied.Subscribe([&deaths] { ++deaths; });
  // An enemy that stops fighting when the fighter dies.
  GameObject& enemy = scene().CreateGameObject("Enemy");
  enemy.transform().SetPosition(Vector3(30.0f, 0.0f, 0.0f));
  auto& ai = enemy.AddComponent<game::EnemyAI>();
  // Switched on here so that finding it off later proves the death reached the enemy list.
  ai.enableAI = true;
  game::EnemyManager::AddEnemyToList(&enemy);

  health->CurrentHp = 3;
  StrikeFighter(Blow(5), 1.0f);
  // 3 - 5 is held at 0.
  EXPECT_EQ(health->CurrentHp, 0);
  EXPECT_TRUE(combat->IsDead());
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(state(), UNITSTATE::IDLE) << "no stun, no knockdown, state unchanged";
  EXPECT_TRUE(animator->GetBool("Death"));
  EXPECT_FALSE(ai.enableAI);
  EXPECT_EQ(sounds->PlayCount("Audio/VoiceDeathCry"), 1);
  Steps(1);
  EXPECT_EQ(ActiveEffects("hit"), 1);

  // A later hit runs up to the damage; nothing else follows.
  Wait(0.5f);
  StrikeFighter(Blow(5), 1.0f);
  // Called directly as well, since a second Death must neither raise the event nor repeat the cry.
  combat->Death();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(sounds->PlayCount("Audio/VoiceDeathCry"), 1);
  EXPECT_EQ(state(), UNITSTATE::IDLE);

  // Dead fighters neither attack nor defend.
  Punch();
  HoldDefend(true);
  Steps(3);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
}

TEST_F(PlayerDefenceTest, NoHealthSystemStillStunsAndNoBodyStillGetsUp) {
  SpawnFighter();
  // Damage has nowhere to go, but the rest of the hit must still run.
  combat->healthSystem = nullptr;
  StrikeFighter(Blow(5), 1.0f);
  EXPECT_EQ(state(), UNITSTATE::HIT);
  EXPECT_EQ(health->CurrentHp, 20);

  // Without a body there is no flight; the knockdown still ends.
  combat->rb = nullptr;
  // Lets the first stun run out, so the next blow meets a fighter who is ready again.
  Wait(1.0f);
  DamageObject heavy = Blow(1);
  heavy.knockDown = true;
  StrikeFighter(heavy, 1.0f);
  ASSERT_EQ(state(), UNITSTATE::KNOCKDOWN);
  // Lying (0.5 s) and getting up (0.8 s) come to 1.3 s, which fits in this wait when there is no
  // flight.
  Wait(2.0f);
  EXPECT_EQ(state(), UNITSTATE::IDLE);
}

}  // namespace
