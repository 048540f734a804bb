/*
 * Checks the data behind a fight: the turn in which enemy names are given out, the loading of wave
 * tables and stage limits from JSON, and the shipped content. The plain tests build wave data in
 * code. The content tests write small files, load them through Resources and read the result or
 * the log. Asking for a name changes the wave's stored index, so the order of calls matters in
 * these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/registration/ComponentRegistration.h"
#include "app/registration/Registrations.h"
#include "enemies/EnemyWaveData.h"
#include "enemies/EnemyWavesGenerator.h"
#include "enemies/Stage.h"
#include "enemies/StageData.h"
#include "enemies/WaveData.h"
#include "platform/resources/ContentFixture.h"
#include "platform/resources/Resources.h"

namespace {

using game::EnemyWaveData;
using game::StageData;
using game::WaveData;

// Takes the wave by reference because each call moves its turn; a copy would leave the caller's
// index where it was.
std::vector<std::string> Names(WaveData& wave, int calls) {
  std::vector<std::string> out;
  for (int i = 0; i < calls; ++i) out.push_back(wave.GetEnemyName());
  return out;
}

TEST(WaveDataTest, NamesAreHandedOutInTurnStartingAfterTheStoredIndex) {
  WaveData abc;
  abc.enemyNames = {"A", "B", "C"};
  // The index moves first and is read afterwards: from 0 it goes to 1, 2, 0 and so on, which gives
  // B, C, A. Six calls are two full rounds, so the index ends at 0 again.
  EXPECT_EQ(Names(abc, 6), (std::vector<std::string>{"B", "C", "A", "B", "C", "A"}));
  EXPECT_EQ(abc.currentNameIndex, 0);

  WaveData single;
  single.enemyNames = {"Solo"};
  EXPECT_EQ(Names(single, 3), (std::vector<std::string>{"Solo", "Solo", "Solo"}));

  WaveData none;
  EXPECT_EQ(none.GetEnemyName(), "");

  // Out-of-range authored indices give the empty text rather than a crash, then rejoin the turn.
  WaveData negative;
  negative.enemyNames = {"A", "B"};
  negative.currentNameIndex = -2;
  // From -2 the first step reaches -1, which names nobody, and the next two reach 0 and 1.
  EXPECT_EQ(Names(negative, 3), (std::vector<std::string>{"", "A", "B"}));
  WaveData top;
  top.enemyNames = {"A", "B"};
  // The largest int: a plain step forward would overflow, so the turn has to go back to the first
  // name.
  top.currentNameIndex = 2147483647;
  EXPECT_EQ(top.GetEnemyName(), "A");
}

TEST(WaveDataTest, EnemyNameForAWaveNumberOutsideTheListIsEmpty) {
  EnemyWaveData data;
  data.waves.resize(2);
  data.waves[1].enemyNames = {"A", "B"};
  // The stored index starts at 0, so two names come out as B and then A. Number 2 below is one
  // past the end of the two waves.
  EXPECT_EQ(data.GetEnemyNameFor(1), "B");
  EXPECT_EQ(data.GetEnemyNameFor(1), "A");
  EXPECT_EQ(data.GetEnemyNameFor(0), "");
  EXPECT_EQ(data.GetEnemyNameFor(2), "");
  EXPECT_EQ(data.GetEnemyNameFor(-1), "");
  EXPECT_EQ(data.GetWaveData(1), &data.waves[1]);
  EXPECT_EQ(data.GetWaveData(2), nullptr);
}

class WaveContentTest : public testing_support::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    app::RegisterWaveDataTypes();
  }
};

TEST_F(WaveContentTest, WaveTableLoadsBlueprintsNamesAndState) {
  // The files must exist before the table is loaded. "Enemies/Ghost" is left unwritten on purpose,
  // to show that a missing blueprint costs a warning and its own entry, not the whole table.
  Write("Enemies/Punk.json", R"({"name": "Punk"})");
  Write("Enemies/Boss.json", R"({"name": "Boss"})");
  Write("Waves/Test.json", R"({
    "type": "EnemyWaveData", "attackers": 2,
    "waves": [
      {"enemyCount": 5, "enemyPrefabs": ["Enemies/Punk", "Enemies/Ghost"], "bossPrefab": ["Enemies/Boss"],
       "enemyNames": ["A", "B", "C"], "currentNameIndex": 1},
      {"enemyPrefabs": ["Enemies/Punk"]}
    ]})");

  auto data = platform::Resources::Load<EnemyWaveData>("Waves/Test");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->attackers, 2);
  ASSERT_EQ(data->waves.size(), 2u);
  const WaveData& first = data->waves[0];
  EXPECT_EQ(first.enemyCount, 5);
  ASSERT_EQ(first.enemyPrefabs.size(), 1u) << "the missing blueprint is left out";
  EXPECT_EQ(first.enemyPrefabs[0]->resourcePath(), "Enemies/Punk");
  ASSERT_EQ(first.bossPrefab.size(), 1u);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, "no blueprint at \"Enemies/Ghost\""));
  // The log also gives the place inside the table, counted from 0: the second blueprint of the
  // first wave.
  EXPECT_TRUE(log.Contains("/waves/0/enemyPrefabs/1"));
  EXPECT_TRUE(data->waves[1].bossPrefab.empty());

  // The name turn is state of the loaded data: it carries on for whoever asks next.
  EXPECT_EQ(data->GetEnemyNameFor(0), "C");
  // The second load gives back the same object. Its index went from 1 to 2 for "C" and now wraps
  // to 0 for "A"; freshly read data would say "C" again.
  EXPECT_EQ(platform::Resources::Load<EnemyWaveData>("Waves/Test")->GetEnemyNameFor(0), "A");

  // The generator has a filled wave straight after construction. Generate(1) moves it to the
  // second wave, which lists no boss.
  game::EnemyWavesGenerator generator(data->waves);
  EXPECT_FALSE(generator.CurrentEnemyWave().EnemyList.empty());
  generator.Generate(1);
  EXPECT_FALSE(generator.CurrentEnemyWave().HasABoss());
}

TEST_F(WaveContentTest, MalformedTablesAndStagesAreRefusedWithTheirLocation) {
  struct Case {
    const char* file;
    const char* text;
    const char* message;
  };
  // The expected text is the part of the error that tells an author where to look: a path into the
  // JSON or a plain description. A refused file gives a null asset as well as the error, not a
  // half-filled one.
  const Case cases[] = {
      {"Waves/NoAttackers", R"({"type": "EnemyWaveData", "attackers": 0, "waves": [{}]})", "/attackers"},
      {"Waves/NoWaves", R"({"type": "EnemyWaveData", "attackers": 2, "waves": []})", "at least one wave"},
      {"Waves/BadNames", R"({"type": "EnemyWaveData", "waves": [{"enemyNames": "A"}]})", "/waves/0/enemyNames"},
      {"Stages/Data/Flipped", R"({"type": "StageData", "leftBoundary": 5, "rightBoundary": -5})",
       "left boundary lies right"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(std::string(c.file) + ".json", c.text);
    log.Clear();
    EXPECT_EQ(platform::Resources::LoadAsset(c.file), nullptr);
    EXPECT_TRUE(log.Contains(platform::Log::Level::Error, c.message));
  }
}

TEST_F(WaveContentTest, StageDataBoundsAreReadAndWritable) {
  Write(
      "Stages/Data/Dock.json",
      R"({"type": "StageData", "stageSprite": "Dock", "stageName": "Dock", "leftBoundary": -3.5, "rightBoundary": 27})");
  auto stage = platform::Resources::Load<StageData>("Stages/Data/Dock");
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->stageName, "Dock");
  EXPECT_FLOAT_EQ(stage->LeftBoundary(), -3.5f);
  EXPECT_FLOAT_EQ(stage->RightBoundary(), 27.0f);
  stage->SetRightBoundary(30.0f);
  EXPECT_FLOAT_EQ(stage->RightBoundary(), 30.0f);
}

// The shipped tables, from the real content folder.
class ShippedWaveContentTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterWaveDataTypes();
  }
};

TEST_F(ShippedWaveContentTest, FightHasNamedWavesWithBossesAndAStageWithBounds) {
  auto data = platform::Resources::Load<EnemyWaveData>("Waves/CityStreets");
  ASSERT_NE(data, nullptr);
  EXPECT_GE(data->attackers, 1);
  ASSERT_GE(data->waves.size(), 5u);
  for (size_t i = 0; i < data->waves.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(data->waves[i].enemyNames.size(), 2u);
    EXPECT_NE(data->GetEnemyNameFor(static_cast<int>(i)), "");
  }
  // Read after the table is loaded and its names are used, so an error logged on the way fails the
  // test even if the values above look right.
  for (const auto& entry : log.entries()) EXPECT_NE(entry.level, platform::Log::Level::Error) << entry.message;

  auto stage = platform::Resources::Load<StageData>("Stages/Data/CityStreets");
  ASSERT_NE(stage, nullptr);
  EXPECT_FALSE(stage->stageName.empty());
  EXPECT_LT(stage->LeftBoundary(), stage->RightBoundary());

  // The stage resource a fight loads by name carries those limits.
  app::RegisterGameTypes();
  // SetUp registers only the wave data types. The game types are added just before this line so
  // that the prefab can be built with its Stage component.
  auto prefab = platform::Resources::LoadPrefab("Stages/CityStreets");
  ASSERT_NE(prefab, nullptr);
  platform::GameObject* object = scene().Instantiate(*prefab);
  ASSERT_NE(object, nullptr);
  auto* limits = object->GetComponent<game::Stage>();
  ASSERT_NE(limits, nullptr);
  // Compared exactly, because the component should pass on the loaded limits unchanged.
  EXPECT_EQ(limits->LeftBoundary(), stage->LeftBoundary());
  EXPECT_EQ(limits->RightBoundary(), stage->RightBoundary());
}

}  // namespace
