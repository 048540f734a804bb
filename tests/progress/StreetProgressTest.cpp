/*
 * Checks which streets are open, how runs are merged into a street's record, and how the stored
 * record copes with damage. Runs go in through Record, travel through Save and Load as plain JSON
 * under "streets", and are read back with IsOpen and Of.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/ProgressFixture.h"
#include "progress/StoredRecord.h"
#include "progress/StreetProgress.h"

namespace game {
namespace {

// The position in this list decides what opens: the first street is open from the start, and a
// name that is not listed stays closed.
const std::vector<std::string> kOrder{"CityStreets", "Docks", "Subway"};

class StreetProgressTest : public testing::ProgressFixture {};

TEST_F(StreetProgressTest, AStreetOpensOnlyOnceTheOneBeforeIsClearedAndTheBestRunsAreKept) {
  StreetProgress progress;
  EXPECT_TRUE(progress.IsOpen(kOrder, "CityStreets"));
  EXPECT_FALSE(progress.IsOpen(kOrder, "Docks"));
  EXPECT_FALSE(progress.IsOpen(kOrder, "Nowhere"));

  progress.Record("CityStreets", 120, 4, false);
  progress.Record("CityStreets", 80, 2, false);  // a worse run lowers nothing
  EXPECT_FALSE(progress.IsOpen(kOrder, "Docks"));
  EXPECT_EQ(progress.Of("CityStreets").bestScore, 120);
  EXPECT_EQ(progress.Of("CityStreets").furthestWave, 4);

  // Each field keeps its own best: the score stays 120 although this run made 50, the wave rises
  // from 4 to 6, and cleared turns true. The saved entry thus combines several runs.
  progress.Record("CityStreets", 50, 6, true);
  progress.Record("CityStreets", 10, 1, false);  // cleared stays cleared
  EXPECT_TRUE(progress.IsOpen(kOrder, "Docks"));
  EXPECT_FALSE(progress.IsOpen(kOrder, "Subway")) << "only the next street opens";

  StreetProgress::Save(progress);
  EXPECT_EQ(Stored("streets"), R"({"CityStreets":{"bestScore":120,"furthestWave":6,"cleared":true}})");
  EXPECT_TRUE(StreetProgress::Load().IsOpen(kOrder, "Docks"));
}

TEST_F(StreetProgressTest, ADamagedRecordLosesOnlyWhatIsDamagedAndIsKeptAsideBeforeASave) {
  struct Case {
    const char* stored;
    int bestScore;
    int furthestWave;
    bool cleared;
    bool damaged;
  };
  // Numbers are clamped, so -4 reads as 0 and 5000 waves as 999. A wrong type costs only its
  // field, but 1e309 costs the whole street, including its wave and cleared flag.
  const Case cases[] = {
      {R"({"CityStreets":{"bestScore":5000.0,"furthestWave":3,"cleared":true}})", 5000, 3, true, false},
      {R"({"CityStreets":{"bestScore":-4,"furthestWave":5000,"cleared":true}})", 0, 999, true, true},
      {R"({"CityStreets":{"bestScore":1e309,"furthestWave":2,"cleared":true}})", 0, 0, false, true},
      {R"({"CityStreets":{"bestScore":"lots","furthestWave":2,"cleared":"yes"}})", 0, 2, false, true},
      {R"({"CityStreets":7,"Docks":{"bestScore":9,"furthestWave":1,"cleared":false}})", 0, 0, false, true},
      {R"(not json)", 0, 0, false, true},
  };
  for (const Case& c : cases) {
    store().Set("streets", c.stored);
    const StreetProgress progress = StreetProgress::Load();
    const auto city = progress.Of("CityStreets");
    EXPECT_EQ(city.bestScore, c.bestScore) << c.stored;
    EXPECT_EQ(city.furthestWave, c.furthestWave) << c.stored;
    EXPECT_EQ(city.cleared, c.cleared) << c.stored;
    EXPECT_EQ(StoredRecords::Read<StreetProgress>("streets", RecordEncoding::Json).Damaged(), c.damaged) << c.stored;
  }
  // The last case left a text that does not parse: it is copied aside, unchanged, before a save.
  StreetProgress::Save(StreetProgress::Load());
  const auto kept = store().notices().TakeKeptAside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].key, "streets");
  EXPECT_EQ(Stored(kept[0].backupKey), "not json");
  // Nothing could be read, so the saved record is empty and the old text remains only in the copy.
  EXPECT_EQ(Stored("streets"), "{}");
}

}  // namespace
}  // namespace game
