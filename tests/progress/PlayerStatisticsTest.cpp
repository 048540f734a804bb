/*
 * Checks the running totals kept over all runs and per street. Record() adds one finished run to
 * what is stored and writes the result, Load() gives the totals back, and Read() also reports what
 * could not be read. When the stored text is damaged, the next Record() must set it aside under a
 * "damaged" key before writing, so each of these tests works through the default store and looks
 * there afterwards.
 */
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/KeptAsideSaves.h"
#include "progress/PlayerStatistics.h"

namespace game {
namespace {

class PlayerStatisticsTest : public testing_support::RuntimeTest {};

// The fields are filled by position, and Run's order differs from the parameters: the fighter
// comes third, before the score. Each run lasts 61.5 seconds, so three make 184.5.
PlayerStatistics::Run RunOn(const char* street, int score, int wave, int kills, int bosses, const char* fighter) {
  return {street, std::string(street) + " name", fighter, score, wave, kills, bosses, 61.5};
}

TEST_F(PlayerStatisticsTest, RunsAddUpPerStreetAndOverallAndAreKeptInTheStore) {
  ASSERT_TRUE(PlayerStatistics::Record(RunOn("Docks", 300, 2, 12, 1, "Characters/Fighter2")));
  ASSERT_TRUE(PlayerStatistics::Record(RunOn("City", 500, 4, 20, 3, "Characters/Fighter1")));
  ASSERT_TRUE(PlayerStatistics::Record(RunOn("Docks", 100, 1, 5, 0, "Characters/Fighter2")));
  const PlayerStatistics stats = PlayerStatistics::Load();
  EXPECT_EQ(stats.runs, 3);
  EXPECT_EQ(stats.totalScore, 900);
  EXPECT_EQ(stats.bestScore, 500);
  EXPECT_EQ(stats.bossesBeaten, 4);
  EXPECT_DOUBLE_EQ(stats.secondsFought, 184.5);
  // Fighter2 leads with two runs to one, although Fighter1 has the higher score. Among the sums,
  // the bosses are 1 + 3 + 0 = 4 and the kills on the Docks 12 + 5 = 17.
  EXPECT_EQ(stats.FavouriteFighter(), "Characters/Fighter2");
  const auto& docks = stats.streets.at("Docks");
  EXPECT_EQ(docks.name, "Docks name");
  EXPECT_EQ(docks.runs, 2);
  EXPECT_EQ(docks.bestScore, 300);
  EXPECT_EQ(docks.bestWave, 2);
  EXPECT_EQ(docks.kills, 17);
}

TEST_F(PlayerStatisticsTest, ADamagedRecordKeepsWhatReadsNamesWhatDoesNotAndIsKeptAsideBeforeTheNextRun) {
  auto& store = platform::KeyValueStore::Default();
  // Well-formed as an object, with faults in single fields: 1e309 is beyond the range of a double,
  // a best score is negative, and text or a bare number stands where another type belongs.
  const std::string damaged =
      R"({"runs":4,"totalScore":1e309,"bestScore":-5,"bossesBeaten":2,"secondsFought":"long",)"
      R"("fighters":{"Characters/Fighter1":3,"Characters/Fighter2":"x"},)"
      R"("streets":{"City":{"name":"City Streets","runs":4,"bestScore":700,"bestWave":3,"kills":40},"Docks":7})";
  store.Set(PlayerStatistics::Key, damaged);

  const auto read = PlayerStatistics::Read();
  ASSERT_TRUE(read.record);
  EXPECT_TRUE(read.Damaged());
  EXPECT_EQ(read.record->runs, 4);
  EXPECT_EQ(read.record->bossesBeaten, 2);
  EXPECT_EQ(read.record->bestScore, 0) << "clamped";
  EXPECT_EQ(read.record->streets.at("City").kills, 40);
  EXPECT_EQ(read.record->streets.count("Docks"), 0u) << "an unreadable street is left out alone";
  EXPECT_EQ(read.record->fighterRuns.count("Characters/Fighter2"), 0u);
  // The clamped best score is listed as a loss too, so a value that was only corrected is reported
  // like one left out.
  for (const char* named :
       {"streets[\"Docks\"]", "fighters[\"Characters/Fighter2\"]", "\"secondsFought\"", "\"bestScore\""}) {
    bool found = false;
    for (const auto& loss : read.notes.losses) found = found || loss.find(named) != std::string::npos;
    EXPECT_TRUE(found) << named;
  }

  // The new run builds on what could be read: 4 runs become 5, and 800 beats the City's 700.
  ASSERT_TRUE(PlayerStatistics::Record(RunOn("City", 800, 5, 9, 1, "Characters/Fighter1")));
  EXPECT_EQ(PlayerStatistics::Load().runs, 5);
  EXPECT_EQ(PlayerStatistics::Load().streets.at("City").bestScore, 800);
  const auto kept = store.KeysStartingWith("statistics.damaged.");
  ASSERT_EQ(kept.size(), 1u);
  // The copy is the original text, including the parts that did not read, and not the repaired
  // record.
  EXPECT_EQ(store.Get(kept[0]), damaged);
  EXPECT_EQ(KeptAsideSaves::RecordKeyOf(kept[0]), PlayerStatistics::Key);
}

TEST_F(PlayerStatisticsTest, ATextThatIsNoRecordGivesNoStatisticsAndIsNotWrittenOverUnkept) {
  // Nothing can be saved from this text, so counting starts from zero and the next run is number
  // 1, but the text itself must still be set aside.
  platform::KeyValueStore::Default().Set(PlayerStatistics::Key, "garbage");
  EXPECT_EQ(PlayerStatistics::Load().runs, 0);
  ASSERT_TRUE(PlayerStatistics::Record(RunOn("City", 10, 1, 1, 0, "Characters/Fighter1")));
  EXPECT_EQ(PlayerStatistics::Load().runs, 1);
  EXPECT_EQ(platform::KeyValueStore::Default().KeysStartingWith("statistics.damaged.").size(), 1u);
}

}  // namespace
}  // namespace game
