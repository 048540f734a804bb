/*
 * Checks an attack record: its trigger hash, its hit box, the place its attacker stands and how it
 * is read from JSON. The first two tests need nothing but the record itself. The scene tests build
 * on CombatTest, which registers the combat types, because one has to move and destroy a real game
 * object and the other looks for a warning in the captured log.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/DamageObject.h"
#include "platform/animation/Animator.h"
#include "platform/resources/FieldReader.h"

namespace {

using game::DamageObject;
using game::DIRECTION;
using platform::Vector3;

TEST(DamageObjectTest, InitHashesTheTriggerAndLeavesAnEmptyOneAlone) {
  DamageObject punch;
  punch.animTrigger = "Punch1";
  punch.Init();
  EXPECT_EQ(punch.AnimTriggerHash(), platform::Animator::StringToHash("Punch1"));

  DamageObject unnamed;
  unnamed.Init();
  EXPECT_EQ(unnamed.AnimTriggerHash(), 0);
  // A hash set by hand survives Init when animTrigger is empty.
  unnamed.animTriggerHash = 77;
  unnamed.Init();
  EXPECT_EQ(unnamed.AnimTriggerHash(), 77);
}

TEST(DamageObjectTest, HitBoxSitsInFrontOfTheFacingAtItsHeight) {
  DamageObject kick;
  kick.CollSize = 0.8f;
  kick.collDistance = 1.2f;
  kick.collHeight = 1.0f;
  EXPECT_EQ(kick.GetColliderPosition(DIRECTION::Right), Vector3(1.2f, 1.0f, 0.0f));
  EXPECT_EQ(kick.GetColliderPosition(DIRECTION::Left), Vector3(-1.2f, 1.0f, 0.0f));
  // Half of CollSize on each axis: 0.8 gives 0.4.
  EXPECT_EQ(kick.GetBoxHitSize(), Vector3(0.4f, 0.4f, 0.4f));
}

class DamageObjectSceneTest : public combat_testing::CombatTest {};

TEST_F(DamageObjectSceneTest, InflictorPositionFollowsTheAttackerAndIsTheOriginOnceItIsGone) {
  DamageObject bat;
  EXPECT_EQ(bat.GetInflictorPosition(), Vector3(0.0f));
  platform::GameObject& thug = scene().CreateGameObject("Thug");
  thug.transform().SetPosition(Vector3(3.0f, 0.0f, 1.0f));
  bat.inflictor = &thug;
  EXPECT_EQ(bat.GetInflictorPosition(), Vector3(3.0f, 0.0f, 1.0f));
  thug.transform().SetPosition(Vector3(4.0f, 0.5f, 1.0f));
  EXPECT_EQ(bat.GetInflictorPosition(), Vector3(4.0f, 0.5f, 1.0f));
  scene().Destroy(&thug);
  // A frame runs after Destroy before the record is asked again. Its inflictor was not reset by
  // the test, yet the answer must now be the origin.
  Frames(1);
  EXPECT_EQ(bat.GetInflictorPosition(), Vector3(0.0f));
}

TEST_F(DamageObjectSceneTest, AuthoredRecordKeepsDefaultsForAbsentFieldsAndFlagsTypos) {
  const auto json = nlohmann::json::parse(R"({
    "animTrigger": "Uppercut", "damage": 6, "duration": 0.45, "knockDown": true,
    "DefenceOverride": true, "CollSize": 1.0, "collDistance": 0.9, "collHeight": 1.4,
    "hitSFX": "PunchHeavy", "damgae": 60
  })");
  platform::FieldReader reader(json, "Characters/Brawler.json", "/components/1/PunchCombo/2", nullptr);
  DamageObject uppercut;
  uppercut.Deserialize(reader);
  EXPECT_EQ(uppercut.animTrigger, "Uppercut");
  EXPECT_EQ(uppercut.damage, 6);
  EXPECT_FLOAT_EQ(uppercut.duration, 0.45f);
  // Absent from the JSON, so 0.5 and the 1.0 below are the record's own defaults. The misspelt
  // "damgae": 60 likewise leaves damage at 6.
  EXPECT_FLOAT_EQ(uppercut.comboResetTime, 0.5f);
  EXPECT_FLOAT_EQ(uppercut.animationSpeed, 1.0f);
  EXPECT_TRUE(uppercut.knockDown);
  EXPECT_TRUE(uppercut.DefenceOverride);
  EXPECT_FALSE(uppercut.isGroundAttack);
  EXPECT_EQ(uppercut.hitSFX, "PunchHeavy");
  EXPECT_TRUE(
      log.Contains(platform::Log::Level::Warning,
                   "Characters/Brawler.json: at /components/1/PunchCombo/2/damgae: unknown field of DamageObject"));
}

}  // namespace
