/*
 * Checks how wave records are generated and counted. The generator tests call the static count
 * function directly, then build generators from lists of WaveData and read the result through
 * CurrentEnemyWave, which shows a new record after each Generate. The EnemyWave tests need no
 * runtime, so they use plain TEST and move the release and kill counters by hand. The blueprints
 * are bare JSON with a name: they are compared by pointer and never instantiated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "TestRuntime.h"
#include "enemies/EnemyWave.h"
#include "enemies/EnemyWavesGenerator.h"
#include "enemies/WaveData.h"
#include "platform/resources/Prefab.h"

namespace {

using game::EnemyWave;
using game::EnemyWavesGenerator;
using game::WaveData;

// Each call makes a new object, so two blueprints with the same path are still unequal as
// pointers. The list comparisons and the removal test rely on that.
std::shared_ptr<const platform::Prefab> Blueprint(const std::string& path) {
  return std::make_shared<platform::Prefab>(path, path + ".json", nlohmann::json{{"name", path}});
}

using EnemyWavesGeneratorTest = testing_support::RuntimeTest;

TEST_F(EnemyWavesGeneratorTest, CountFromWaveFiveFollowsTheSineTable) {
  // Single-precision results, including wave 22 at 26.50005 which rounds up.
  const int expected[] = {16, 16, 16, 16, 17, 18, 19, 21, 24, 26, 29, 30, 30,
                          30, 29, 27, 26, 27, 28, 31, 35, 39, 42, 45, 46, 45};
  // The table starts at wave 5, hence the offset: wave 22 reads expected[17], which is 27. Its 26
  // entries cover waves 5 to 30 exactly, so a longer loop needs a longer table.
  for (int w = 5; w <= 30; ++w) {
    EXPECT_EQ(EnemyWavesGenerator::GetEnemyCount(w), expected[w - 5]) << "wave " << w;
  }
}

TEST_F(EnemyWavesGeneratorTest, FirstFiveWavesDrawTenToNineteen) {
  std::set<int> seen;
  // The count is drawn at random here, so 400 draws, 80 for each of waves 0 to 4, make it very
  // unlikely that one of the ten values is missed.
  for (int i = 0; i < 400; ++i) {
    const int w = i % 5;
    const int count = EnemyWavesGenerator::GetEnemyCount(w);
    ASSERT_GE(count, 10) << "wave " << w;
    ASSERT_LE(count, 19) << "wave " << w;
    seen.insert(count);
  }
  EXPECT_EQ(seen.size(), 10u) << "every count from 10 to 19 turns up";
}

TEST_F(EnemyWavesGeneratorTest, GeneratedWavesCarryTheirDataAFreshRecordAndOneBoss) {
  WaveData first;
  first.enemyPrefabs = {Blueprint("Enemies/Punk")};
  first.bossPrefab = {Blueprint("Enemies/BossBruiser")};
  WaveData bossless;
  bossless.enemyPrefabs = {Blueprint("Enemies/Punk"), Blueprint("Enemies/Thug")};
  std::vector<WaveData> waves{first, bossless, bossless, bossless, bossless, bossless, bossless};

  // The constructor already prepares wave 0, so its record can be read without a call to Generate.
  EnemyWavesGenerator generator(waves);
  EXPECT_EQ(generator.GetWavesCount(), 7);
  const EnemyWave& wave0 = generator.CurrentEnemyWave();
  EXPECT_EQ(wave0.WaveName, "Wave_0");
  EXPECT_GE(wave0.EnemyCount, 10);
  EXPECT_LE(wave0.EnemyCount, 19);
  EXPECT_EQ(wave0.EnemyList, first.enemyPrefabs);
  EXPECT_EQ(wave0.BossList, first.bossPrefab);
  EXPECT_EQ(wave0.BossCount, 1);
  EXPECT_TRUE(wave0.HasABoss());

  // A kill is recorded first so that a counter carried over into wave 6 would show up as 3 instead
  // of 0.
  generator.CurrentEnemyWave().SetEnemyKill(3);
  generator.Generate(6);
  const EnemyWave& wave6 = generator.CurrentEnemyWave();
  EXPECT_EQ(wave6.WaveName, "Wave_6");
  EXPECT_EQ(wave6.EnemyCount, 16);
  EXPECT_EQ(wave6.EnemyKill(), 0) << "each Generate makes a fresh record";
  EXPECT_EQ(wave6.EnemyList.size(), 2u);
  EXPECT_EQ(wave6.BossCount, 1);
  EXPECT_FALSE(wave6.HasABoss()) << "an empty boss list means no boss even with BossCount 1";
}

TEST_F(EnemyWavesGeneratorTest, WaveBeyondTheDataIsEmptyAndSaysSo) {
  // Two entries give the valid indexes 0 and 1, so wave 2 is the first one past the end.
  EnemyWavesGenerator generator(std::vector<WaveData>(2));
  generator.Generate(2);
  const EnemyWave& wave = generator.CurrentEnemyWave();
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "no wave data for wave 2"));
  EXPECT_EQ(wave.WaveName, "Wave_2");
  EXPECT_EQ(wave.EnemyCount, 0);
  EXPECT_FALSE(wave.CanReleaseSimpleEnemy());
  EXPECT_FALSE(wave.HasABoss());

  // The braces matter: with parentheses this line would declare a function instead of an object.
  EnemyWavesGenerator empty{std::vector<WaveData>()};
  EXPECT_EQ(empty.GetWavesCount(), 0);
  EXPECT_EQ(empty.CurrentEnemyWave().EnemyCount, 0);
}

TEST(EnemyWaveTest, CountersGuardsAndCompletion) {
  EnemyWave wave;
  EXPECT_EQ(wave.WaveName, "Wave");
  wave.EnemyCount = 2;
  wave.BossCount = 1;

  EXPECT_TRUE(wave.CanReleaseSimpleEnemy());
  wave.SetEnemyReleased(2);
  EXPECT_FALSE(wave.CanReleaseSimpleEnemy());
  wave.SetEnemyReleased(3);  // stored: the count had not gone past EnemyCount yet
  EXPECT_EQ(wave.EnemyReleased(), 3);
  wave.SetEnemyReleased(4);  // ignored: it has
  EXPECT_EQ(wave.EnemyReleased(), 3);

  wave.SetEnemyKill(2);
  EXPECT_TRUE(wave.AllSimpleEnemiesAreDefeated());
  // The ordinary enemies are done, but BossCount is 1 and no boss kill is recorded, so the wave
  // stays open.
  EXPECT_FALSE(wave.WaveComplete());
  wave.SetBossKill(1);
  EXPECT_TRUE(wave.AllBossesAreDefeated());
  EXPECT_TRUE(wave.WaveComplete());

  // Reset clears even a count that had run past EnemyCount.
  wave.SetBossReleased(1);
  // By now all four counters are above zero (3 released, 2 killed, 1 boss released, 1 boss
  // killed), so a counter that Reset forgot would be noticed.
  wave.Reset();
  EXPECT_EQ(wave.EnemyReleased(), 0);
  EXPECT_EQ(wave.EnemyKill(), 0);
  EXPECT_EQ(wave.BossReleased(), 0);
  EXPECT_EQ(wave.BossKill(), 0);
  EXPECT_TRUE(wave.CanReleaseSimpleEnemy());

  wave.EnemyCount = 0;
  EXPECT_FALSE(wave.CanReleaseSimpleEnemy());
}

TEST(EnemyWaveTest, RemoveEnemyFromWaveDropsOnlyThatBlueprint) {
  auto punk = Blueprint("Enemies/Punk");
  auto thug = Blueprint("Enemies/Thug");
  EnemyWave wave;
  wave.EnemyList = {punk, thug};
  wave.RemoveEnemyFromWave(Blueprint("Enemies/Punk"));  // a different blueprint with the same path
  EXPECT_EQ(wave.EnemyList.size(), 2u);
  wave.RemoveEnemyFromWave(punk);
  ASSERT_EQ(wave.EnemyList.size(), 1u);
  EXPECT_EQ(wave.EnemyList[0], thug);
}

}  // namespace
