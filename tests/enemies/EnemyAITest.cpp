/*
 * Checks how an enemy picks a tactic, walks up to the player, attacks, takes or blocks blows, is
 * knocked down and dies, inside a simulated scene. Every test builds its enemies as JSON with
 * Grunt and spawns them with SpawnGrunt. It then drives them by running frames, calling the AI
 * directly or forcing a state through EnemyStateSeam. Blows an enemy deals are read back from the
 * fixture's blows list, while blows it takes are made by Blow and passed to Hit. Start puts an
 * enemy on EnemyManager's list, so a test that reads that list runs a frame first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "EnemyFixture.h"
#include "combat/HealthSystem.h"
#include "combat/KnockdownFlight.h"
#include "combat/LandingSlide.h"
#include "combat/PlayerMovement.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyStateSeam.h"
#include "enemies/IStoppableEnemy.h"
#include "enemies/MyEnemy.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using game::DamageObject;
using game::DIRECTION;
using game::EnemyAI;
using game::EnemyManager;
using game::ENEMYTACTIC;
using game::RANGE;
using game::UNITSTATE;
using platform::GameObject;
using platform::Vector3;

// The collision values are fixed, so two calls with the same trigger, damage and duration give
// equal JSON. The test of shared attack lists relies on that to make two enemies of one kind.
nlohmann::json Attack(const char* trigger, int damage, float duration) {
  return {{"animTrigger", trigger}, {"damage", damage},    {"duration", duration},
          {"CollSize", 1.0},        {"collDistance", 0.7}, {"collHeight", 1.0}};
}

// An enemy with three attacks of damage 1, 2 and 3, no random tuning and no animation.
nlohmann::json Grunt(const nlohmann::json& overrides = nlohmann::json::object()) {
  nlohmann::json ai = {
      {"type", "EnemyAI"},
      {"randomizeValues", false},
      {"GFX", "GFX"},
      {"CollisionLayer", {"Environment"}},
      {"KnockdownTimeout", 1.0},
      {"AttackList", {Attack("Attack1", 1, 0.3f), Attack("Attack2", 2, 0.3f), Attack("Attack3", 3, 0.3f)}}};
  // update replaces whole top-level keys and does not merge what is inside them. An override with
  // a one-entry AttackList therefore leaves one attack, not four, and keys that aren't overridden
  // keep the values above.
  ai.update(overrides);
  return {{"name", "Grunt"},
          {"tag", "Enemy"},
          {"layer", "Enemy"},
          {"components",
           {{{"type", "IPooleable"}},
            {{"type", "Enemy"}},
            {{"type", "HealthSystem"}},
            {{"type", "EnemyScore"}},
            {{"type", "Rigidbody"}, {"freezeRotation", true}},
            {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.3}, {"height", 1.8}},
            ai,
            {{"type", "IStoppableEnemy"}}}},
          {"children", {{{"name", "GFX"}, {"components", {{{"type", "PunkAnimator"}}}}}}}};
}

class EnemyAITest : public enemies_testing::EnemyTest {
 protected:
  // Spawns a Grunt and runs its Init at once, before any frame. The health figures in these tests
  // depend on the default level of 3, at which an enemy starts with 11 points.
  EnemyAI* SpawnGrunt(const Vector3& position, const nlohmann::json& overrides = nlohmann::json::object(),
                      int level = 3) {
    GameObject* o = Spawn(Grunt(overrides), position);
    EXPECT_NE(o, nullptr);
    o->GetComponent<game::MyEnemy>()->Init(level, game::ExplosionManagerGateway(), "Grunt");
    return o->GetComponent<EnemyAI>();
  }
  // Sets just the damage and the inflictor. Tests that need a knockdown, a ground attack or an
  // undefendable blow set that flag on the result before passing it to Hit.
  static DamageObject Blow(int damage, GameObject* from) {
    DamageObject blow;
    blow.damage = damage;
    blow.inflictor.Set(from);
    return blow;
  }
};

TEST_F(EnemyAITest, TheTargetsBandFollowsHorizontalReachAndDepth) {
  EnemyAI* ai = SpawnGrunt(Vector3(0.0f));
  ai->target.Set(player);
  struct Case {
    float dx, dz;
    RANGE expected;
  };
  // The pairs bracket the limits. A depth of 0.99 still allows an attack and 1.2 does not,
  // although x is nearer in the second. The sign of dx has no effect: -1.4 and 1.4 land in the
  // same band. At 3.5 along x the target is in MIDRANGE, and adding 3.5 of depth moves it to
  // FARRANGE.
  const Case cases[] = {
      {1.0f, 1.2f, RANGE::CLOSERANGE},  // within reach, too deep to hit
      {1.0f, 0.5f, RANGE::ATTACKRANGE}, {-1.4f, 0.0f, RANGE::ATTACKRANGE}, {1.4f, 0.99f, RANGE::ATTACKRANGE},
      {2.5f, 0.0f, RANGE::CLOSERANGE},  {-3.5f, 0.0f, RANGE::MIDRANGE},    {3.5f, 3.5f, RANGE::FARRANGE},
      {5.0f, 0.0f, RANGE::FARRANGE},
  };
  for (const Case& c : cases) {
    player->transform().SetPosition(Vector3(c.dx, 0.0f, c.dz));
    EXPECT_EQ(ai->GetDistanceToTarget(), c.expected) << c.dx << ", " << c.dz;
  }
  // Without a target the answer is the farthest band, so a caller gets a valid RANGE and no
  // separate "no target" value.
  ai->target.Set(nullptr);
  EXPECT_EQ(ai->GetDistanceToTarget(), RANGE::FARRANGE);
}

TEST_F(EnemyAITest, AnEngagedEnemyStaysEngaged) {
  EnemyAI* ai = SpawnGrunt(Vector3(0.0f));
  // Asks for the same new tactic from three starting points. ENGAGE refuses the change and the
  // other two accept it, so code that wants to release an engaged enemy has to write enemyTactic
  // directly, as the tests do.
  for (ENEMYTACTIC from : {ENEMYTACTIC::ENGAGE, ENEMYTACTIC::KEEPCLOSEDISTANCE, ENEMYTACTIC::STANDSTILL}) {
    ai->enemyTactic = from;
    ai->SetEnemyTactic(ENEMYTACTIC::KEEPFARDISTANCE);
    EXPECT_EQ(ai->enemyTactic, from == ENEMYTACTIC::ENGAGE ? ENEMYTACTIC::ENGAGE : ENEMYTACTIC::KEEPFARDISTANCE);
  }
}

TEST_F(EnemyAITest, TheManagerEngagesTheFirstFourAndKeepsTheRestClose) {
  std::vector<EnemyAI*> ais;
  // All six start at KEEPFARDISTANCE, which is neither of the tactics expected below, so each one
  // must really have been reassigned by the manager.
  for (int i = 0; i < 6; ++i)
    ais.push_back(SpawnGrunt(Vector3(10.0f + static_cast<float>(i), 0.0f, 0.0f), {{"enemyTactic", "KEEPFARDISTANCE"}}));
  Frames(1);  // Start lists them
  ASSERT_EQ(EnemyManager::enemyList.size(), 6u);

  EnemyManager::SetEnemyTactics();
  // Indices 0 to 3 engage, while 4 and 5 are told to keep close. The spawn order decides who is
  // among the first four.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ais[i]->enemyTactic, i <= 3 ? ENEMYTACTIC::ENGAGE : ENEMYTACTIC::KEEPCLOSEDISTANCE) << i;
  }
  // Written straight to the field, so that the ENGAGE expected of enemy 5 can come from
  // SetAgressive alone.
  ais[5]->enemyTactic = ENEMYTACTIC::KEEPFARDISTANCE;
  ais[4]->enemyTactic = ENEMYTACTIC::KEEPFARDISTANCE;
  EnemyManager::SetAgressive(&ais[5]->gameObject());
  EXPECT_EQ(ais[5]->enemyTactic, ENEMYTACTIC::ENGAGE);
  EXPECT_EQ(ais[0]->enemyTactic, ENEMYTACTIC::ENGAGE) << "the first other one is engaged and stays so";

  EnemyManager::PlayerHasDied();
  for (EnemyAI* ai : ais) EXPECT_FALSE(ai->enableAI);
}

TEST_F(EnemyAITest, AttacksComeInTurnAndEachHitFrameAppliesThePlayedAttack) {
  EnemyAI* ai = SpawnGrunt(Vector3(-1.0f, 0.0f, 0.0f));
  Frames(1);
  std::vector<int> counters;
  // Ready ends the previous attack before the next one starts, and CheckForHit stands in for the
  // animation, which these enemies lack. One blow is recorded per round.
  for (int i = 0; i < 4; ++i) {
    ai->Ready();
    ai->Attack();
    counters.push_back(ai->AttackCount());
    EXPECT_EQ(ai->EnemyState(), UNITSTATE::ATTACK);
    ai->CheckForHit();  // the clip's impact frame
  }
  ASSERT_EQ(blows->blows.size(), 4u);
  std::vector<int> damage;
  for (const auto& b : blows->blows) {
    damage.push_back(b.damage);
    EXPECT_EQ(b.direction, DIRECTION::Right);
    EXPECT_EQ(b.inflictor, &ai->gameObject());
  }
  // The fourth attack wraps round to the first. AttackCount has already moved on when it is read,
  // so it names the next attack: after the third attack, index 2, it goes back to 0, and the
  // fourth leaves it at 1.
  EXPECT_EQ(damage, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 0, 1}));
}

// Enemies built from the same blows hold one list of them; a kind with other blows has its own.
// Attacking writes nothing into the shared records: each blow names its own attacker.
TEST_F(EnemyAITest, EnemiesOfAKindShareTheirBlowsAndAttackingLeavesThemAsAuthored) {
  EnemyAI* first = SpawnGrunt(Vector3(-1.0f, 0.0f, 0.0f));
  EnemyAI* second = SpawnGrunt(Vector3(1.0f, 0.0f, 0.0f));
  EnemyAI* other = SpawnGrunt(Vector3(-1.0f, 0.0f, 0.5f), {{"AttackList", {Attack("Attack2", 9, 0.3f)}}});
  ASSERT_EQ(first->AttackList.size(), 3u);
  // Compares addresses, not contents: equal copies would pass a comparison of values yet fail
  // here.
  EXPECT_EQ(&first->AttackList[0], &second->AttackList[0]);
  ASSERT_EQ(other->AttackList.size(), 1u);
  EXPECT_NE(&other->AttackList[0], &first->AttackList[0]);
  EXPECT_EQ(other->AttackList[0].damage, 9);
  EXPECT_EQ(first->AttackList[0].AnimTriggerHash(), platform::Animator::StringToHash("Attack1"));
  Frames(1);

  // Both attack from opposite sides of the player with the same shared record. If Attack wrote the
  // attacker into that record, the check of its inflictor at the end would find one set.
  for (EnemyAI* ai : {first, second}) {
    ai->Attack();
    ai->CheckForHit();
  }
  ASSERT_EQ(blows->blows.size(), 2u);
  EXPECT_EQ(blows->blows[0].inflictor, &first->gameObject());
  EXPECT_EQ(blows->blows[1].inflictor, &second->gameObject());
  for (const DamageObject& attack : first->AttackList) EXPECT_EQ(attack.inflictor.get(), nullptr);
}

TEST_F(EnemyAITest, AHitFrameOutOfReachOrOutOfDepthHitsNobody) {
  EnemyAI* ai = SpawnGrunt(Vector3(-1.0f, 0.0f, 0.0f));
  Frames(1);
  // The gap along x stays 1, which is within reach, so the depth of 1.5 is what makes the blow
  // miss.
  player->transform().SetPosition(Vector3(0.0f, 0.0f, 1.5f));
  // No frame runs between the move and CheckForHit, so the new position has to be handed to
  // physics explicitly.
  platform::Physics::SyncTransforms();
  ai->Attack();
  ai->CheckForHit();
  EXPECT_TRUE(blows->blows.empty());
}

TEST_F(EnemyAITest, AttackIntervalSpacesTheAttacksOfAnEnemyInReach) {
  EnemyAI* ai = SpawnGrunt(Vector3(-1.0f, 0.0f, 0.0f), {{"attackInterval", 1.2}});
  std::vector<float> starts;
  UNITSTATE last = UNITSTATE::IDLE;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    Frames(1);
    // Notes the time just on the frame where ATTACK begins. Without the comparison with last, an
    // attack lasting many frames would be counted once per frame.
    if (ai->EnemyState() == UNITSTATE::ATTACK && last != UNITSTATE::ATTACK) starts.push_back(platform::Time::time());
    last = ai->EnemyState();
  }
  ASSERT_GE(starts.size(), 3u);
  EXPECT_GT(starts[0], 1.2f);
  // A gap may exceed the 1.2 s interval by less than 0.1 s, which is six frames. The lower bound
  // catches attacks that come early, the upper one an enemy that idles after its interval has
  // passed.
  for (size_t i = 1; i < starts.size(); ++i) {
    const float gap = starts[i] - starts[i - 1];
    EXPECT_GT(gap, 1.2f) << "attack " << i;
    EXPECT_LT(gap, 1.3f) << "attack " << i;
  }
}

TEST_F(EnemyAITest, NoAttackOnAJumpingTargetUnlessAllowed) {
  auto& movement = player->AddComponent<game::PlayerMovement>();
  movement.jumpInProgress = true;
  for (bool airborne : {false, true}) {
    EnemyAI* ai = SpawnGrunt(Vector3(-1.0f, 0.0f, 0.0f), {{"AttackPlayerAirborne", airborne}});
    // No frame runs in this test, so the target is assigned by hand.
    ai->target.Set(player);
    ai->Attack();
    // A refused attack leaves no trace: the state stays IDLE and LastAttack stays empty. Code that
    // reads LastAttack can take a value there to mean that an attack really started.
    EXPECT_EQ(ai->EnemyState(), airborne ? UNITSTATE::ATTACK : UNITSTATE::IDLE) << airborne;
    EXPECT_EQ(ai->LastAttack().has_value(), airborne);
  }
}

TEST_F(EnemyAITest, BlowsLandOnlyInHitableStatesAndGroundedEnemiesNeedGroundAttacks) {
  struct Case {
    const char* what;
    UNITSTATE before;
    bool groundAttack;
    bool lands;
    UNITSTATE after;
  };
  // A ground attack is needed against a lying enemy, but it does not open up the other states:
  // flying and dead enemies ignore it too. Where a blow does not land, both health and state must
  // stay as they were.
  const Case cases[] = {
      {"standing", UNITSTATE::IDLE, false, true, UNITSTATE::HIT},
      {"walking", UNITSTATE::WALK, false, true, UNITSTATE::HIT},
      {"lying, plain blow", UNITSTATE::KNOCKDOWNGROUNDED, false, false, UNITSTATE::KNOCKDOWNGROUNDED},
      {"lying, ground attack", UNITSTATE::KNOCKDOWNGROUNDED, true, true, UNITSTATE::GROUNDHIT},
      {"flying", UNITSTATE::KNOCKDOWN, true, false, UNITSTATE::KNOCKDOWN},
      {"dead", UNITSTATE::DEATH, true, false, UNITSTATE::DEATH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyAI* ai = SpawnGrunt(Vector3(-1.0f, 0.0f, 0.0f));
    game::EnemyStateSeam::Set(*ai, c.before);
    DamageObject blow = Blow(3, player);
    blow.isGroundAttack = c.groundAttack;
    ai->Hit(blow, DIRECTION::Left);
    // The enemy starts with 11 points and the blow takes 3, so 8 means it landed and 11 that it
    // was ignored.
    EXPECT_EQ(ai->healthSystem->CurrentHp, c.lands ? 8 : 11);
    EXPECT_EQ(ai->EnemyState(), c.after);
  }
}

TEST_F(EnemyAITest, AHitEnemyRecoversAndFacesItsAttacker) {
  EnemyAI* ai = SpawnGrunt(Vector3(-1.0f, 0.0f, 0.0f), {{"hitRecoveryTime", 0.4}});
  // Turned away from the player first, so that facing right afterwards can be credited to Hit.
  ai->TurnToDir(DIRECTION::Left);
  ai->Hit(Blow(2, player), DIRECTION::Left);
  EXPECT_EQ(ai->EnemyState(), UNITSTATE::HIT);
  EXPECT_EQ(ai->CurrentDirection(), DIRECTION::Right) << "the player stands to its right";
  EXPECT_FLOAT_EQ(ai->LastAttackTime(), 0.0f);
  ai->enableAI = false;  // keep decisions out of the way
  // 0.3 s is shorter than the hitRecoveryTime of 0.4 s. The return to IDLE seen here therefore
  // comes from the per-frame Ready and not from the recovery timer.
  Advance(0.3f);
  EXPECT_EQ(ai->EnemyState(), UNITSTATE::IDLE) << "an idle AI-off enemy is readied every frame";
}

TEST_F(EnemyAITest, DefendChanceBlocksAboutThatShareAndDefenceOverrideIsNeverBlocked) {
  EnemyAI* ai = SpawnGrunt(Vector3(-1.0f, 0.0f, 0.0f), {{"defendChance", 30}});
  for (bool override : {false, true}) {
    // Enough health to outlast a hundred blows of damage 1. Death would otherwise leave health
    // unchanged and be mistaken for a block.
    ai->healthSystem->Init(100000);
    int blocked = 0;
    for (int i = 0; i < 100; ++i) {
      // Puts every blow on the same footing: without it, later blows would meet an enemy still in
      // HIT or DEFEND.
      game::EnemyStateSeam::Set(*ai, UNITSTATE::IDLE);
      DamageObject blow = Blow(1, player);
      blow.DefenceOverride = override;
      const int before = ai->healthSystem->CurrentHp;
      ai->Hit(blow, DIRECTION::Left);
      if (ai->healthSystem->CurrentHp == before) {
        EXPECT_EQ(ai->EnemyState(), UNITSTATE::DEFEND);
        ++blocked;
      }
    }
    if (override) {
      EXPECT_EQ(blocked, 0);
    } else {
      // With a chance of 30 in 100 about 30 blocks are expected, with a standard deviation near
      // 4.6. The limits of 15 and 45 lie more than three deviations away, so chance alone rarely
      // fails the test.
      EXPECT_GE(blocked, 15);
      EXPECT_LE(blocked, 45);
    }
  }
}

TEST_F(EnemyAITest, ABlockEndsAfterHalfASecondEvenWhenBlockedAgain) {
  EnemyAI* ai = SpawnGrunt(Vector3(-1.0f, 0.0f, 0.0f), {{"defendChance", 100}});
  // WALK is chosen because it differs from the IDLE that Ready would give, which makes a true
  // return to the earlier state visible. The second block must not store DEFEND as the state to go
  // back to, or the enemy would stay in its guard.
  game::EnemyStateSeam::Set(*ai, UNITSTATE::WALK);
  ai->Hit(Blow(1, player), DIRECTION::Left);
  ASSERT_EQ(ai->EnemyState(), UNITSTATE::DEFEND);
  ai->Hit(Blow(1, player), DIRECTION::Left);  // blocked while blocking
  ASSERT_EQ(ai->EnemyState(), UNITSTATE::DEFEND);
  ai->SetEnabled(false);  // no decisions and no per-frame Ready; the block's own timer still runs
  Advance(0.55f);
  EXPECT_EQ(ai->EnemyState(), UNITSTATE::WALK) << "back to the state before the first block";
}

TEST_F(EnemyAITest, DeathRaisesTheUnitDestroyedEventOnceAndTakesTheEnemyOutOfPlay) {
  EnemyAI* ai = SpawnGrunt(Vector3(-1.0f, 0.0f, 0.0f));
  Frames(1);
  ASSERT_EQ(EnemyManager::enemyList.size(), 1u);
  // Declared before the subscription, so it is destroyed after it; the callback writes to this
  // vector by reference.
  std::vector<GameObject*> destroyed;
  auto sub = game::EnemyActions::OnUnitDestroy.Subscribe([&](GameObject* unit) { destroyed.push_back(unit); });

  DamageObject lethal = Blow(50, player);
  // 50 damage exceeds the 11 points of health. The direct calls to Death and SubstractHealth that
  // follow are two further ways to reach death, and neither may raise the event again.
  ai->Hit(lethal, DIRECTION::Left);
  ai->Death();
  ai->healthSystem->SubstractHealth(10);
  ASSERT_EQ(destroyed.size(), 1u);
  EXPECT_EQ(destroyed[0], &ai->gameObject());
  EXPECT_TRUE(ai->IsDead());
  EXPECT_FALSE(ai->enableAI);
  EXPECT_EQ(ai->EnemyState(), UNITSTATE::DEATH);
  EXPECT_EQ(ai->gameObject().layer(), platform::Layers::Default);
  EXPECT_TRUE(ai->LastHit().has_value());
  EXPECT_TRUE(EnemyManager::enemyList.empty());

  ai->Hit(lethal, DIRECTION::Left);  // a corpse takes no more blows
  EXPECT_EQ(destroyed.size(), 1u);
  // DEATH does not outlast the next frame, so EnemyState is no lasting sign of a dead enemy.
  Frames(1);
  EXPECT_EQ(ai->EnemyState(), UNITSTATE::IDLE) << "an enemy with its AI off is readied every frame";

  // Undoes what death changed, so that the same object can be used again: the AI switch, the dead
  // flag, the layer and the place on the manager's list.
  ai->ResetAI();
  EXPECT_TRUE(ai->enableAI);
  EXPECT_FALSE(ai->IsDead());
  EXPECT_EQ(ai->gameObject().layer(), platform::Layers::Enemy);
  EXPECT_EQ(EnemyManager::enemyList.size(), 1u) << "back on the list for its next release";
}

TEST_F(EnemyAITest, AnEnemyWalksUpToItsTargetAndAStoppedOneStaysPut) {
  EnemyAI* walker = SpawnGrunt(Vector3(-6.0f, 0.0f, 0.0f));
  EnemyAI* stopped = SpawnGrunt(Vector3(6.0f, 0.0f, 0.0f));
  stopped->GetComponent<game::IStoppableEnemy>()->Stop();
  bool walked = false;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    Frames(1);
    // Latched over the whole run, since the walker may have arrived and changed state long before
    // the last frame.
    walked = walked || walker->EnemyState() == UNITSTATE::WALK;
  }
  EXPECT_TRUE(walked);
  EXPECT_GT(walker->transform().position().x, -1.6f);
  EXPECT_LT(walker->transform().position().x, -0.5f);
  EXPECT_NEAR(walker->transform().position().y, 0.0f, 0.05f) << "on the floor";
  EXPECT_EQ(walker->CurrentDirection(), DIRECTION::Right);
  EXPECT_NEAR(stopped->transform().position().x, 6.0f, 0.01f);
  EXPECT_EQ(stopped->EnemyState(), UNITSTATE::IDLE);
}

// Level with its target along x, an engaged enemy in the target's lane steps back to where its
// blows land; one in another lane has nothing to gain along x and closes in depth instead (it
// used to back off and come back for as long as the fight lasted).
TEST_F(EnemyAITest, AnEngagedEnemyLevelWithItsTargetStepsBackOnlyInItsLane) {
  struct Case {
    const char* label;
    float targetDepth;
  };
  for (const Case& c : {Case{"in the target's lane", 0.3f}, Case{"in another lane", 1.6f}}) {
    SCOPED_TRACE(c.label);
    SetUp();
    player->transform().SetPosition(Vector3(0.0f, 0.0f, c.targetDepth));
    // An interval of 100 s keeps attacks out of the 3 s run, so the final position is the result
    // of movement alone. At x = 0.2 the enemy is nearly level with the player, so ending beyond
    // 0.6 means it moved away.
    EnemyAI* ai = SpawnGrunt(Vector3(0.2f, 0.0f, 0.0f), {{"enemyTactic", "ENGAGE"}, {"attackInterval", 100.0}});
    Advance(3.0f);
    const Vector3 p = ai->transform().position();
    EXPECT_LT(std::fabs(c.targetDepth - p.z), 1.0f) << "within its blows' depth reach (z " << p.z << ")";
    EXPECT_GT(std::fabs(p.x), 0.6f) << "then stepped back to striking distance";
    TearDown();
  }
}

TEST_F(EnemyAITest, AnEnemyDoesNotWalkOffTheEdgeOfTheFloor) {
  GameObject* floor = scene().Find("Floor");
  floor->transform().SetPosition(Vector3(-7.0f, -0.5f, 0.0f));
  // Centred at -7 and 6 wide, the floor spans x from -10 to -4. The walker starts on it at -8 and
  // its target is past the right edge, so walking straight on would take it over.
  floor->GetComponent<platform::BoxCollider>()->size = Vector3(6.0f, 1.0f, 20.0f);  // ends at x = -4
  platform::Physics::SyncTransforms();
  EnemyAI* walker = SpawnGrunt(Vector3(-8.0f, 0.0f, 0.0f));
  Advance(5.0f);
  EXPECT_LT(walker->transform().position().x, -4.0f);
  EXPECT_GT(walker->transform().position().x, -5.5f);
  EXPECT_NEAR(walker->transform().position().y, 0.0f, 0.05f);
  EXPECT_TRUE(walker->CliffSpotted());
}

TEST_F(EnemyAITest, AKnockDownThrowsTheEnemyAwayAndItGetsUpAgain) {
  EnemyAI* ai = SpawnGrunt(Vector3(1.0f, 0.0f, 0.0f), {{"standUpTime", 1.1}});
  Frames(2);
  DamageObject blow = Blow(1, player);
  blow.knockDown = true;
  // The two frames before may have let the AI begin something. Forcing IDLE makes sure the blow
  // meets a state in which it can land.
  game::EnemyStateSeam::Set(*ai, UNITSTATE::IDLE);
  ai->Hit(blow, DIRECTION::Right);

  std::vector<UNITSTATE> states;
  float highest = 0.0f;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    Frames(1);
    // Stores a state only when it differs from the last one, so 360 frames shrink to the sequence
    // of changes.
    if (states.empty() || states.back() != ai->EnemyState()) states.push_back(ai->EnemyState());
    highest = std::max(highest, ai->transform().position().y);
  }
  auto seen = [&](UNITSTATE s) { return std::find(states.begin(), states.end(), s) != states.end(); };
  EXPECT_TRUE(seen(UNITSTATE::KNOCKDOWN));
  EXPECT_TRUE(seen(UNITSTATE::KNOCKDOWNGROUNDED));
  EXPECT_TRUE(seen(UNITSTATE::STANDUP));
  EXPECT_GT(highest, 0.5f) << "thrown up";
  EXPECT_GT(ai->transform().position().x, 1.5f) << "away from the player on its left";
  EXPECT_EQ(ai->CurrentDirection(), DIRECTION::Left) << "facing the one who threw it";
  EXPECT_NE(ai->EnemyState(), UNITSTATE::KNOCKDOWN);
}

TEST_F(EnemyAITest, AKnockedDownEnemySlidesFromItsLandingToRestAndLiesStill) {
  EnemyAI* ai = SpawnGrunt(Vector3(1.0f, 0.0f, 0.0f));
  Frames(2);
  DamageObject blow = Blow(1, player);
  blow.knockDown = true;
  game::EnemyStateSeam::Set(*ai, UNITSTATE::IDLE);
  ai->Hit(blow, DIRECTION::Right);
  // Bounded at three seconds of frames, so an enemy that never lands fails the check below instead
  // of hanging the run.
  for (int frame = 0; frame < 3 * 60 && ai->EnemyState() != UNITSTATE::KNOCKDOWNGROUNDED; ++frame) Frames(1);
  ASSERT_EQ(ai->EnemyState(), UNITSTATE::KNOCKDOWNGROUNDED) << "landed";
  auto* body = ai->GetComponent<platform::Rigidbody>();
  // Position and speed are taken on the landing frame, because the slide changes both from then
  // on. A speed fading evenly to zero covers half of speed times duration: 4 units per second over
  // 0.5 s would give 1 unit.
  const float landedAt = ai->transform().position().x;
  const float speed = body->velocity.x;
  EXPECT_NEAR(speed, ai->KnockbackForce, 0.01f) << "lands still going away from the player";

  Advance(game::LandingSlide::kSeconds + 0.05f);
  EXPECT_EQ(body->velocity.x, 0.0f);
  // The area under the fading speed, give or take the landing step and the fade's sampling.
  EXPECT_NEAR(ai->transform().position().x - landedAt, speed * game::LandingSlide::kSeconds / 2.0f,
              speed * 2.0f * platform::Time::fixedDeltaTime());
  const float restedAt = ai->transform().position().x;
  Advance(0.3f);
  EXPECT_EQ(ai->EnemyState(), UNITSTATE::KNOCKDOWNGROUNDED) << "KnockdownTimeout is 1 s";
  EXPECT_EQ(ai->transform().position().x, restedAt);
}

TEST_F(EnemyAITest, AKnockdownThatNeverLeavesTheGroundEndsByTheTimeCap) {
  EnemyAI* ai = SpawnGrunt(Vector3(1.0f, 0.0f, 0.0f), {{"standUpTime", 1.1}});
  Frames(2);
  // With no upward force there is no flight and so no landing to detect, which leaves the time cap
  // as the way out of KNOCKDOWN.
  ai->KnockdownUpForce = 0.0f;
  DamageObject blow = Blow(1, player);
  blow.knockDown = true;
  game::EnemyStateSeam::Set(*ai, UNITSTATE::IDLE);
  ai->Hit(blow, DIRECTION::Right);
  // Stops 0.1 s short of the cap. With the 3 s named in the warning that is 174 frames, and the 12
  // more below reach 186, or 3.1 s, so the change of state must fall between the two checks.
  Frames(static_cast<int>((game::KnockdownFlight::kMaxSeconds - 0.1f) * 60));
  EXPECT_EQ(ai->EnemyState(), UNITSTATE::KNOCKDOWN);
  Frames(12);
  EXPECT_EQ(ai->EnemyState(), UNITSTATE::KNOCKDOWNGROUNDED);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "did not land within 3 s"));
  // Standing up must both happen and finish: the flag records that STANDUP was seen, and the last
  // checks require that the enemy is no longer lying or still rising.
  bool stoodUp = false;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    Frames(1);
    stoodUp = stoodUp || ai->EnemyState() == UNITSTATE::STANDUP;
  }
  EXPECT_TRUE(stoodUp);
  EXPECT_NE(ai->EnemyState(), UNITSTATE::KNOCKDOWNGROUNDED);
  EXPECT_NE(ai->EnemyState(), UNITSTATE::STANDUP);
}

// Content can destroy an enemy's figure (a child) while the enemy lives: it fights on without it.
TEST_F(EnemyAITest, AnEnemyWhoseFigureIsDestroyedGoesOnWithoutIt) {
  EnemyAI* ai = SpawnGrunt(Vector3(1.0f, 0.0f, 0.0f), {{"standUpTime", 1.1}});
  Frames(2);
  ASSERT_NE(ai->GFX.get(), nullptr);
  // Makes sure the figure is a separate object; otherwise destroying it would destroy the enemy
  // under test as well.
  ASSERT_NE(ai->GFX.get(), &ai->gameObject());
  scene().Destroy(ai->GFX.get());
  Frames(2);
  // Both references must read as null once the figure is gone, since later code tells from them
  // that there is nothing to animate.
  EXPECT_EQ(ai->unitAnimator.get(), nullptr);
  EXPECT_EQ(ai->GFX.get(), nullptr);
  DamageObject blow = Blow(1, player);
  blow.knockDown = true;
  game::EnemyStateSeam::Set(*ai, UNITSTATE::IDLE);
  ai->Hit(blow, DIRECTION::Right);
  // Five seconds exceed the 3 s cap on a knockdown, so an enemy still in KNOCKDOWN here would be
  // stuck for want of its figure.
  Frames(5 * 60);
  EXPECT_NE(ai->EnemyState(), UNITSTATE::KNOCKDOWN);
}

}  // namespace
