/*
 * Checks how an ordinary enemy and a boss turn a level into hit points, score and name, and how a
 * death is reported. Make gives each one its parts; Init then writes the level's values into the
 * health and the AI, where the tests read them back. A death runs from SubstractHealth through the
 * handler that Init installs to the shared OnUnitDestroy event. One test leaves the parts out to
 * pin down the logged fallback.
 */
#include <gtest/gtest.h>

#include <set>

#include "EnemyFixture.h"
#include "combat/HealthSystem.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyScore.h"

namespace {

using game::Boss;
using game::Enemy;
using game::MyEnemy;
using platform::GameObject;

class MyEnemyTest : public enemies_testing::EnemyTest {
 protected:
  // The parts go on before the Kind itself, so they are already there whenever it looks for them.
  // Leaving one out leads to the error path tested at the end.
  template <typename Kind>
  Kind& Make(const std::string& name) {
    GameObject& o = scene().CreateGameObject(name);
    o.AddComponent<game::HealthSystem>();
    o.AddComponent<game::EnemyScore>();
    o.AddComponent<game::EnemyAI>().randomizeValues = false;
    return o.AddComponent<Kind>();
  }
};

TEST_F(MyEnemyTest, HitPointsGrowWithTheLevel) {
  Enemy& grunt = Make<Enemy>("Grunt");
  Boss& boss = Make<Boss>("Boss");
  // The index is the level. The curve is not strictly rising: levels 3 to 5 all give 11.
  const std::vector<int> gruntHp{5, 9, 11, 11, 11, 13, 16, 20, 23, 24, 24};
  for (int level = 0; level < static_cast<int>(gruntHp.size()); ++level) {
    EXPECT_EQ(grunt.GetHpForLevel(level), gruntHp[level]) << "level " << level;
  }
  EXPECT_EQ(grunt.GetHpForLevel(20), 47);
  const std::vector<int> bossHp{25, 26, 33, 52, 89, 150};
  for (int level = 0; level < static_cast<int>(bossHp.size()); ++level) {
    EXPECT_EQ(boss.GetHpForLevel(level), bossHp[level]) << "level " << level;
  }
  EXPECT_EQ(boss.GetHpForLevel(10), 1025);
  // The boss values above fit 25 plus the level cubed, for example 25 + 125 = 150 at level 5. At
  // level 5000 that sum is far beyond a 32-bit int, so the result has to be limited.
  EXPECT_GT(boss.GetHpForLevel(5000), 0) << "a runaway level never wraps to negative hit points";
}

TEST_F(MyEnemyTest, ScoreIsOneToThreeTimesTheLevelPlusOneAndFiveTimesThatForABoss) {
  Enemy& grunt = Make<Enemy>("Grunt");
  Boss& boss = Make<Boss>("Boss");
  for (int level : {0, 4}) {
    std::set<int> gruntScores;
    std::set<int> bossScores;
    // Each Init draws the score again. The sets must match exactly, so 200 rounds are there to
    // make all three multiples turn up: at level 4 that is 5, 10, 15 for the grunt and 25, 50, 75
    // for the boss.
    for (int i = 0; i < 200; ++i) {
      grunt.Init(level, game::ExplosionManagerGateway(), "G");
      boss.Init(level, game::ExplosionManagerGateway(), "B");
      gruntScores.insert(grunt.GetScore());
      bossScores.insert(boss.GetScore());
    }
    const int f = level + 1;
    EXPECT_EQ(gruntScores, (std::set<int>{f, 2 * f, 3 * f})) << "level " << level;
    EXPECT_EQ(bossScores, (std::set<int>{5 * f, 10 * f, 15 * f})) << "level " << level;
  }
}

TEST_F(MyEnemyTest, InitGivesLevelNameAndOneDeathHandler) {
  Enemy& grunt = Make<Enemy>("Grunt");
  Boss& boss = Make<Boss>("Boss");
  grunt.Init(0, game::ExplosionManagerGateway(), "Vinnie");
  // The second Init must replace the first: level 3 gives 11 hit points where level 0 gave 5, and
  // the death handler must not be attached twice.
  grunt.Init(3, game::ExplosionManagerGateway(), "Rico");
  boss.Init(1, game::ExplosionManagerGateway(), "Tank");

  auto* health = grunt.GetComponent<game::HealthSystem>();
  EXPECT_EQ(health->MaxHp, 11);
  EXPECT_EQ(health->CurrentHp, 11);
  EXPECT_EQ(grunt.GetComponent<game::EnemyAI>()->enemyName, "Rico");
  EXPECT_EQ(boss.GetComponent<game::EnemyAI>()->enemyName, "Tank (Boss)");
  EXPECT_EQ(boss.GetComponent<game::HealthSystem>()->MaxHp, 26);
  EXPECT_FALSE(grunt.IsABoss());
  EXPECT_TRUE(boss.IsABoss());

  int deaths = 0;
  auto sub = game::EnemyActions::OnUnitDestroy.Subscribe([&](GameObject* unit) {
    EXPECT_EQ(unit, &grunt.gameObject());
    ++deaths;
  });
  health->SubstractHealth(100);
  health->SubstractHealth(100);  // the health calls its handler again at 0; the enemy dies once
  EXPECT_EQ(deaths, 1);
}

TEST_F(MyEnemyTest, SetInitialHealthValuesSetsBothAndIgnoresAMissingHealth) {
  Enemy& grunt = Make<Enemy>("Grunt");
  auto* health = grunt.GetComponent<game::HealthSystem>();
  MyEnemy::SetInitialHealthValues(health, 7);
  EXPECT_EQ(health->MaxHp, 7);
  EXPECT_EQ(health->CurrentHp, 7);
  // There is nothing to compare here; the check is that the call returns without touching the null
  // pointer.
  MyEnemy::SetInitialHealthValues(nullptr, 7);
}

TEST_F(MyEnemyTest, ARecordWithoutItsPartsIsLoggedAndSkipsThem) {
  GameObject& o = scene().CreateGameObject("Hollow");
  Enemy& hollow = o.AddComponent<Enemy>();
  hollow.Init(2, game::ExplosionManagerGateway(), "Nobody");
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "MyEnemy on Hollow lacks"));
  // Level 2 would score at least 3, so 0 shows that no score was set.
  EXPECT_EQ(hollow.GetScore(), 0);
  hollow.Stop();
}

}  // namespace
