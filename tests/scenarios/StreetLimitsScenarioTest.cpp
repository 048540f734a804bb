// The street on real content: nothing leaves it, whatever throws a unit at an end wall, and a
// wave fields what its record holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/bot/AutoplayBot.h"
#include "app/replay/InputReplayer.h"
#include "combat/DamageObject.h"
#include "combat/PlayerCombat.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyManager.h"
#include "enemies/MyEnemy.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "scenarios/GameScenarioTest.h"

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
// The shipped street's end walls (inner faces) and its depth band.
constexpr float kLeftWall = -12.5f;
constexpr float kRightWall = 44.5f;

class StreetLimitsScenarioTest : public testing_support::GameScenarioTest {
 protected:
  void Street() { ASSERT_TRUE(platform::SceneManager::LoadSceneNow("01_Street")); }
  static platform::Scene& Active() { return *platform::SceneManager::ActiveScene(); }
  static GameObject* Fighter() { return Active().FindGameObjectWithTag("Player"); }

  // Frames until `done` holds; false when `seconds` pass first. `each` sees every frame.
  static bool RunUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& each = {}) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      platform::Runtime::Frame(kFrame);
      if (each) each();
    }
    return done();
  }
  static void Run(float seconds, const std::function<void()>& each = {}) {
    RunUntil([] { return false; }, seconds, each);
  }

  static GameObject* FirstEnemy() {
    for (const auto& enemy : game::EnemyManager::enemyList) {
      if (enemy && enemy->activeInHierarchy()) return enemy.get();
    }
    return nullptr;
  }
};

// The careless jump: hold Left from the start and press Space at the end wall. She used
// to clear the 6-unit wall and fall for ever beside the street.
TEST_F(StreetLimitsScenarioTest, JumpingAtTheEndWallLandsBackInTheStreet) {
  // Space pressed again now and then: a blow taken at the wall can cost her the first jump.
  std::string text = "rumblerow-input 1\nseed 7\nscene 01_Street\n30 down Left\n";
  for (int frame = 700; frame < 1100; frame += 60) {
    text += std::to_string(frame) + " down Space\n" + std::to_string(frame + 5) + " up Space\n";
  }
  app::InputScript script;
  std::string error;
  ASSERT_TRUE(app::InputScript::Parse(text, script, error)) << error;
  platform::Random::InitState(*script.seed);
  Street();
  app::InputReplayer replay(script);
  float leftmost = 0.0f;
  float highest = 0.0f;
  long frame = 0;
  Run(20.0f, [&] {
    replay.FeedDue(++frame);
    const Vector3 p = Fighter()->transform().position();
    leftmost = std::min(leftmost, p.x);
    highest = std::max(highest, p.y);
  });
  const Vector3 p = Fighter()->transform().position();
  EXPECT_GT(highest, 1.0f) << "she jumped";
  EXPECT_LT(highest, 3.0f) << "a jump, not a climb up the wall";
  EXPECT_GE(leftmost, kLeftWall) << "never beyond the wall";
  EXPECT_LT(p.x, kLeftWall + 1.0f) << "she is at the wall she walked to";
  EXPECT_GT(p.y, -0.05f) << "on the street (or knocked off her feet above it), not falling below it";
}

// A knockdown flight from a blow struck from inside the street, with the unit against an end
// wall: it lands inside, where the next blow can reach it.
TEST_F(StreetLimitsScenarioTest, AKnockdownAgainstEitherEndWallLandsInside) {
  struct Case {
    const char* label;
    bool enemyFlies;  // else the fighter
    float wall;
  };
  const Case cases[] = {
      {"enemy at the left wall", true, kLeftWall},
      {"enemy at the right wall", true, kRightWall},
      {"fighter at the left wall", false, kLeftWall},
      {"fighter at the right wall", false, kRightWall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Street();
    ASSERT_TRUE(RunUntil([] { return FirstEnemy() != nullptr; }, 10.0f)) << "an enemy comes";
    GameObject* enemy = FirstEnemy();
    GameObject* fighter = Fighter();
    GameObject* flyer = c.enemyFlies ? enemy : fighter;
    GameObject* striker = c.enemyFlies ? fighter : enemy;
    const float inwards = c.wall < 0.0f ? 1.0f : -1.0f;
    // Leaning on the wall, as a shove leaves a body.
    const float radius = flyer->GetComponent<platform::CapsuleCollider>()->radius;
    flyer->transform().SetPosition(Vector3(c.wall + inwards * (radius - 0.02f), 0.0f, 0.0f));
    striker->transform().SetPosition(Vector3(c.wall + inwards * 1.4f, 0.0f, 0.0f));
    Run(0.05f);

    game::DamageObject blow;
    blow.damage = 1;
    blow.knockDown = true;
    blow.DefenceOverride = true;
    blow.inflictor.Set(striker);
    // The side the blow comes from, as the attackers pass it.
    const game::DIRECTION from = inwards > 0.0f ? game::DIRECTION::Left : game::DIRECTION::Right;
    if (c.enemyFlies) {
      enemy->GetComponent<game::EnemyAI>()->Hit(blow, from);
    } else {
      fighter->GetComponent<game::PlayerCombat>()->Hit(blow, from);
    }
    float farthestOut = 0.0f;
    float highest = 0.0f;
    Run(3.0f, [&] {
      const Vector3 p = flyer->transform().position();
      farthestOut = std::max(farthestOut, (p.x - c.wall) * inwards * -1.0f);
      highest = std::max(highest, p.y);
    });
    EXPECT_GT(highest, 0.3f) << "it was knocked off its feet";
    EXPECT_LT(highest, 3.0f) << "a flight, not a climb up the wall";
    EXPECT_LE(farthestOut, 0.0f) << "past the wall by " << farthestOut;
    EXPECT_NEAR(flyer->transform().position().y, 0.0f, 0.05f) << "it lies on the street";
  }
}

// An enemy pinned against the street's near edge, level with the fighter along x: it steps
// back along the street to where its blows land. The edge beside it used to count as a wall
// behind it, so it stood swinging at air while the fighter could not reach its lane.
TEST_F(StreetLimitsScenarioTest, AnEnemyPinnedAgainstTheStreetsEdgeStillStepsBackToStrike) {
  Street();
  ASSERT_TRUE(RunUntil([] { return FirstEnemy() != nullptr; }, 10.0f)) << "an enemy comes";
  GameObject* enemy = FirstEnemy();
  Fighter()->transform().SetPosition(Vector3(10.0f, 0.0f, -1.3f));
  enemy->transform().SetPosition(Vector3(10.05f, 0.0f, -2.5f));  // the limits put it against the edge
  Run(3.0f, [&] {
    if (std::fabs(Fighter()->transform().position().x - 10.0f) > 0.01f)
      Fighter()->transform().SetPosition(Vector3(10.0f, 0.0f, -1.3f));
  });
  EXPECT_GT(std::fabs(enemy->transform().position().x - 10.0f), 0.6f) << "it stepped back along the street";
}

// Wave 1 of the shipped street played by the bot: every ordinary enemy of its record comes
// and dies, none more, never more at once than the attackers allowed, then the boss.
TEST_F(StreetLimitsScenarioTest, TheFirstWaveFieldsExactlyItsRecordWithinTheAttackerLimit) {
  platform::Random::InitState(11);
  Street();
  auto* waves = Active().FindObjectOfType<game::MyEnemyWaveSystem>(true);
  ASSERT_NE(waves, nullptr);
  ASSERT_TRUE(RunUntil([&] { return waves->CurrentWave() != nullptr; }, 10.0f));
  const int record = waves->CurrentWave()->EnemyCount;
  int ordinaryDeaths = 0;
  int bossDeaths = 0;
  auto deaths = game::EnemyActions::OnUnitDestroy.Subscribe([&](GameObject* unit) {
    if (waves->currentWaveNumber != 0) return;
    const auto* dead = unit ? unit->GetComponent<game::MyEnemy>() : nullptr;
    (dead && dead->IsABoss() ? bossDeaths : ordinaryDeaths)++;
  });
  app::AutoplayBot bot(app::BotSkill::Expert);
  int mostAtOnce = 0;
  const bool cleared = RunUntil([&] { return waves->currentWaveNumber > 0; }, 400.0f,
                                [&] {
                                  bot.Tick(kFrame);
                                  int fighting = 0;
                                  for (const auto& enemy : game::EnemyManager::enemyList)
                                    fighting += enemy && enemy->activeInHierarchy() ? 1 : 0;
                                  mostAtOnce = std::max(mostAtOnce, fighting);
                                });
  ASSERT_TRUE(cleared) << "the expert clears wave 1 (" << ordinaryDeaths << " of " << record << " down)";
  EXPECT_EQ(ordinaryDeaths, record);
  EXPECT_EQ(bossDeaths, 1);
  EXPECT_LE(mostAtOnce, waves->maxAttackersAtTheSameTime);
  EXPECT_GE(mostAtOnce, 2) << "the fight was a crowd";
}

}  // namespace
