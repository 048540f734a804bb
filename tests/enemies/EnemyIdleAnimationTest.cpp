#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "enemies/EnemyAI.h"
#include "enemies/MyEnemy.h"
#include "platform/animation/Animator.h"
#include "platform/resources/Resources.h"

namespace {

using game::EnemyAI;
using platform::Animator;
using platform::GameObject;
using platform::Vector3;

// Strikes one enemy once, from its Update: after the enemy's own decision in the same frame and
// before the animators step, as a blow from another unit can land.
class Striker : public platform::Component {
 public:
  EnemyAI* victim = nullptr;
  GameObject* attacker = nullptr;
  void Update() override {
    if (!victim) return;
    game::DamageObject blow;
    blow.damage = 1;
    blow.inflictor.Set(attacker);
    victim->Hit(blow, game::DIRECTION::Left);
    victim = nullptr;
  }
};

// The shipped punk waiting in reach of the fighter for its next attack.
class EnemyIdleAnimationTest : public enemies_testing::EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    auto prefab = platform::Resources::LoadPrefab("Enemies/Punk");
    ASSERT_NE(prefab, nullptr);
    GameObject* punk = scene().Instantiate(*prefab, Vector3(-1.0f, 0.0f, 0.0f), platform::math::Identity());
    ASSERT_NE(punk, nullptr);
    punk->GetComponent<game::MyEnemy>()->Init(0, game::ExplosionManagerGateway(), "Punk");
    ai = punk->GetComponent<EnemyAI>();
    animator = punk->GetComponentInChildren<Animator>();
    ASSERT_NE(ai, nullptr);
    ASSERT_NE(animator, nullptr);
    ai->defendChance = 0.0f;
    ai->attackInterval = 100.0f;  // it waits in reach for the whole test
    Advance(0.5f);
    ASSERT_EQ(ai->Range(), game::RANGE::ATTACKRANGE);
    ASSERT_EQ(ai->EnemyState(), game::UNITSTATE::IDLE);
  }
  bool InState(const char* name) const { return animator->GetCurrentStateInfo().IsName(name); }

  EnemyAI* ai = nullptr;
  Animator* animator = nullptr;
};

TEST_F(EnemyIdleAnimationTest, WaitingInReachKeepsTheIdleStatePlayingInsteadOfRestartingIt) {
  ASSERT_TRUE(InState("Idle"));
  EXPECT_FALSE(animator->IsInTransition()) << "no cross-fade into Idle every frame";
  float before = animator->GetCurrentStateInfo().normalizedTime;
  for (int frame = 0; frame < 10; ++frame) {
    Frames(1, 1.0f / 60.0f);
    ASSERT_TRUE(InState("Idle"));
    const float now = animator->GetCurrentStateInfo().normalizedTime;
    EXPECT_GT(now, before) << "frame " << frame;
    before = now;
  }
  EXPECT_GT(before, 0.5f) << "half a second of idling shows half a pass of the loop and more";
}

TEST_F(EnemyIdleAnimationTest, AWaitingEnemyHitInTheSameFramePlaysItsWholeHitReaction) {
  auto& striker = scene().CreateGameObject("Striker").AddComponent<Striker>();
  striker.victim = ai;
  striker.attacker = player;
  Frames(1, 1.0f / 60.0f);
  ASSERT_TRUE(InState("Hit1") || InState("Hit2"));
  // A leftover Idle request from the frame's decision must not cut the reaction short.
  for (int frame = 0; frame < 10; ++frame) {
    Frames(1, 1.0f / 60.0f);
    EXPECT_TRUE(InState("Hit1") || InState("Hit2")) << "frame " << frame;
  }
}

}  // namespace
