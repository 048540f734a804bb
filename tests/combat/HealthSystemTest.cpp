/*
 * Checks how hit points are lost, restored, clamped and announced. The fixture puts a HealthSystem
 * on a bare unit, stores its change broadcasts and counts calls to its empty handler, and the
 * tests then call the component directly, mostly without running a frame. A second fixture loads
 * the component from JSON to check its authored fields and the reference to its heal effect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CombatFixture.h"
#include "combat/HealthSystem.h"
#include "platform/resources/ContentFixture.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace {

using game::HealthSystem;
using platform::GameObject;

// One broadcast as the listener received it.
struct Update {
  float percentage;
  GameObject* unit;
};

class HealthSystemTest : public combat_testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    unit_ = &scene().CreateGameObject("Brawler");
    health = &unit_->AddComponent<HealthSystem>();
    // The event is static and not tied to one component, so the unit is stored as well to show
    // whose health changed.
    listener_ = HealthSystem::onHealthChange.Subscribe([this](float p, GameObject* u) { updates.push_back({p, u}); });
    health->onHealthEmpty = [this] { ++emptyCalls; };
  }

  GameObject* unit_ = nullptr;
  HealthSystem* health = nullptr;
  std::vector<Update> updates;
  int emptyCalls = 0;
  // Declared last, so it is destroyed before the updates vector that its callback writes to.
  platform::Subscription listener_;
};

// Three frames run although one announcement is expected, which shows that later frames do not
// repeat it.
TEST_F(HealthSystemTest, StartAnnouncesTheStartingValueOnce) {
  Frames(3);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_FLOAT_EQ(updates[0].percentage, 1.0f);
  EXPECT_EQ(updates[0].unit, unit_);
}

TEST_F(HealthSystemTest, OverkillStopsAtZeroAndEveryHitAtZeroCallsEmptyAgain) {
  health->Init(20);
  health->CurrentHp = 3;
  // 3 minus 5 would be -2, but the value stops at 0 and the empty handler runs.
  health->SubstractHealth(5);
  EXPECT_EQ(health->CurrentHp, 0);
  EXPECT_EQ(emptyCalls, 1);
  health->SubstractHealth(5);
  EXPECT_EQ(health->CurrentHp, 0);
  EXPECT_EQ(emptyCalls, 2) << "the owner's death handling must ignore the repeat";
  // One broadcast per hit. Init and the direct write to CurrentHp add none.
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_FLOAT_EQ(updates[1].percentage, 0.0f);
}

TEST_F(HealthSystemTest, PercentageIsCurrentTimesOneOverMax) {
  health->Init(20);
  health->SubstractHealth(13);
  ASSERT_EQ(updates.size(), 1u);
  // 20 minus 13 leaves 7, and 7 times 1/20 is 0.35. The expected value is written as the same
  // product so that it rounds alike.
  EXPECT_FLOAT_EQ(updates[0].percentage, 7.0f * (1.0f / 20.0f));
  EXPECT_NEAR(updates[0].percentage, 0.35f, 1e-6f);
  EXPECT_EQ(emptyCalls, 0);
}

TEST_F(HealthSystemTest, InvulnerableTakesNoDamageButStillReports) {
  health->Init(20);
  health->SubstractHealth(4);
  health->BecomeInvulnerable();
  // The 50 damage is ignored, yet a second broadcast goes out with the unchanged 16 of 20, which
  // is 0.8.
  health->SubstractHealth(50);
  EXPECT_EQ(health->CurrentHp, 16);
  EXPECT_EQ(emptyCalls, 0);
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_FLOAT_EQ(updates[1].percentage, 0.8f);

  health->BecomeVulnerable();
  health->SubstractHealth(6);
  EXPECT_EQ(health->CurrentHp, 10);
}

TEST_F(HealthSystemTest, HealingClampsAtMaximumReportsAndShowsTheEffect) {
  GameObject& vfx = scene().CreateGameObject("HealGlow", &unit_->transform());
  // The effect starts hidden, so finding it active later proves that AddHealth switched it on.
  vfx.SetActive(false);
  health->healthVFX = &vfx;
  health->Init(20);
  health->SubstractHealth(5);
  // 15 plus 10 would be 25 and is cut to the maximum of 20.
  health->AddHealth(10);
  EXPECT_EQ(health->CurrentHp, 20);
  EXPECT_TRUE(health->IsFull());
  EXPECT_TRUE(vfx.activeSelf());

  updates.clear();
  vfx.SetActive(false);
  health->AddHealth(10);
  EXPECT_EQ(health->CurrentHp, 20);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_FLOAT_EQ(updates[0].percentage, 1.0f);
  EXPECT_TRUE(vfx.activeSelf()) << "the effect shows even when nothing was healed";
}

TEST_F(HealthSystemTest, NegativeDamageHealsUpToTheMaximumOnly) {
  health->Init(20);
  health->SubstractHealth(8);
  // Taking away -30 from 12 would give 42, so the upper limit has to hold in SubstractHealth as
  // well as in AddHealth.
  health->SubstractHealth(-30);
  EXPECT_EQ(health->CurrentHp, 20);
}

// Reset restores the maximum set by Init, here 50. Neither call broadcasts, so a display that
// listens for changes is not told of the new value.
TEST_F(HealthSystemTest, InitAndResetChangeTheValueSilently) {
  health->Init(50);
  EXPECT_EQ(health->MaxHp, 50);
  EXPECT_EQ(health->CurrentHp, 50);
  health->CurrentHp = 3;
  health->Reset();
  EXPECT_EQ(health->CurrentHp, 50);
  EXPECT_TRUE(updates.empty());
}

// The single hit takes the unit from 1 to 0, the moment when both the handler and the listener
// would be called.
TEST_F(HealthSystemTest, UnsetEmptyHandlerAndNoListenerAreHarmless) {
  health->onHealthEmpty = nullptr;
  listener_.Reset();
  health->Init(1);
  health->SubstractHealth(1);
  EXPECT_EQ(health->CurrentHp, 0);
  EXPECT_TRUE(updates.empty());
}

TEST_F(HealthSystemTest, UnitAuthoredWithNoHitPointsReportsEmptyNotNaN) {
  // Current times one over the maximum would be 0 times infinity here, which is NaN in floating
  // point. The broadcast must carry 0 instead.
  health->Init(0);
  health->SubstractHealth(1);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_FLOAT_EQ(updates[0].percentage, 0.0f);
}

class HealthSystemContentTest : public testing_support::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    app::RegisterCombatTypes();
    platform::Runtime::RunResetHooks();
  }
};

// The effect is authored as the name of a child and must arrive as a pointer to that child, even
// though the child is inactive.
TEST_F(HealthSystemContentTest, AuthoredFieldsAndHealEffectReferenceLoad) {
  Write("Units/Boss.json", R"({
    "name": "Boss",
    "components": [{"type": "HealthSystem", "MaxHp": 80, "CurrentHp": 80, "PlayerName": "Crusher",
                    "HUDPortrait": "UI/Portraits/Crusher", "healthVFX": "Glow"}],
    "children": [{"name": "Glow", "active": false}]
  })");
  auto prefab = platform::Resources::LoadPrefab("Units/Boss");
  ASSERT_NE(prefab, nullptr);
  GameObject* boss = scene().Instantiate(*prefab);
  ASSERT_NE(boss, nullptr);
  auto* health = boss->GetComponent<HealthSystem>();
  ASSERT_NE(health, nullptr);
  EXPECT_EQ(health->MaxHp, 80);
  EXPECT_EQ(health->PlayerName, "Crusher");
  EXPECT_EQ(health->HUDPortrait, "UI/Portraits/Crusher");
  ASSERT_TRUE(health->healthVFX);
  EXPECT_EQ(health->healthVFX->name(), "Glow");
  // The boss is already at 80 of 80, so this heals nothing, but it still has to switch the effect
  // on.
  health->AddHealth(1);
  EXPECT_TRUE(health->healthVFX->activeSelf());
}

}  // namespace
