/*
 * Exercises bringing kept-aside copies of saved records back over the live ones. The fixture seeds
 * a live inventory and three backups, only one of which reads; the tests list what is offered,
 * restore by backup key and compare the stored text. A restore is expected to move the live text
 * to a "replaced" key with the backup's own time in it, and a refused one to leave the live
 * inventory as it was. The street test goes the whole way round: damaged text is set aside, a new
 * record is written, and the old text returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/CryptoUtils.h"
#include "progress/KeptAsideSaves.h"
#include "progress/ProgressFixture.h"
#include "progress/StreetProgress.h"

namespace game {
namespace {

using Outcome = KeptAsideSaves::Outcome;

const std::string kNow = CryptoUtils::EncryptBase64(R"({"items":[{"itemName":"Points","itemCount":250}]})");
// The stray 7 is no item object, so a restore that wrote back only the parsed items would lose it
// and fail the byte-for-byte comparison.
const std::string kKept = CryptoUtils::EncryptBase64(R"({"items":[{"itemName":"Points","itemCount":7777},7]})");

class KeptAsideSavesTest : public testing::ProgressFixture {
 protected:
  void SetUp() override {
    ProgressFixture::SetUp();
    store().Set("inventory", kNow);
    store().Set("inventory.damaged.20270101T100000Z", kKept);
    store().Set("inventory.damaged.20270102T100000Z", "%%% unreadable");
    store().Set("characters.damaged.20270103T100000Z", "{\"characters\":");  // plain JSON: not Base64
  }
};

TEST_F(KeptAsideSavesTest, ABackupComesBackOnlyWhenItReadsAndWhatItReplacesIsKept) {
  ASSERT_EQ(KeptAsideSaves::Restorable().size(), 1u) << "only the backup that reads is offered";
  EXPECT_EQ(KeptAsideSaves::Restorable()[0].backupKey, "inventory.damaged.20270101T100000Z");

  const auto result = KeptAsideSaves::Restore("inventory.damaged.20270101T100000Z");
  EXPECT_EQ(result.outcome, Outcome::Restored) << result.message;
  EXPECT_EQ(Stored("inventory"), kKept) << "the kept text, byte for byte";
  EXPECT_EQ(Stored("inventory.replaced.20270101T100000Z"), kNow) << "what it replaced is not lost";
  EXPECT_EQ(Stored("inventory.damaged.20270101T100000Z"), kKept);
  // The backup itself is still stored, as the check above shows, so the empty list does not come
  // from its having been deleted.
  EXPECT_TRUE(KeptAsideSaves::Restorable().empty()) << "a backup that is in place is not offered again";
}

TEST_F(KeptAsideSavesTest, ARestoreThatCannotGoThroughChangesNothingAndSaysWhy) {
  struct Case {
    const char* backupKey;
    Outcome outcome;
    const char* says;
  };
  // "settings" and "options" keys have the same form, yet only the second gets as far as being
  // looked up: the record name must be one that is kept aside.
  const Case cases[] = {
      {"inventory", Outcome::NotABackup, "is not a kept-aside save"},
      {"settings.damaged.20270101T100000Z", Outcome::NotABackup, "inventory.damaged.TIME"},
      {"options.damaged.20270101T100000Z", Outcome::Missing, "there is no kept-aside save"},
      {"inventory.damaged.20270102T100000Z", Outcome::Unreadable, "cannot be read as the saved inventory"},
      {"characters.damaged.20270103T100000Z", Outcome::Unreadable, "Base64"},
  };
  for (const auto& c : cases) {
    const auto result = KeptAsideSaves::Restore(c.backupKey);
    EXPECT_EQ(result.outcome, c.outcome) << c.backupKey << ": " << result.message;
    EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
    EXPECT_EQ(Stored("inventory"), kNow) << c.backupKey;
  }
  faults->failWrites = true;
  // This is the backup that restores without trouble in the test above, so the failing writes
  // alone account for the refusal.
  const auto refused = KeptAsideSaves::Restore("inventory.damaged.20270101T100000Z");
  faults->failWrites = false;
  EXPECT_EQ(refused.outcome, Outcome::NotStored);
  EXPECT_EQ(Stored("inventory"), kNow);
  EXPECT_FALSE(store().Has("inventory.replaced.20270101T100000Z")) << "both writes or neither";
}

// The street records (best scores, furthest waves, what is open) are kept aside when damaged and
// offered back like the older records.
TEST_F(KeptAsideSavesTest, DamagedStreetRecordsAreKeptAsideAndComeBack) {
  const std::string damaged = R"({"CityStreets":{"bestScore":900,"furthestWave":6,"cleared":true},"Docks":7})";
  store().Set("streets", damaged);
  const auto read = StreetProgress::Read();
  EXPECT_EQ(read.notes.kept, 1) << "what the main menu says: 1 of 2 streets kept, 1 left out";
  EXPECT_EQ(read.notes.dropped, 1);
  ASSERT_TRUE(read.KeepAsideIfDamaged(StreetProgress::Key));
  const auto kept = store().KeysStartingWith("streets.damaged.");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(KeptAsideSaves::RecordKeyOf(kept[0]), "streets");

  StreetProgress fresh;
  // Poorer than the damaged record and not cleared, so the cleared street found at the end can
  // only have come from the backup.
  fresh.Record("CityStreets", 10, 1, false);
  ASSERT_TRUE(StoredRecords::Write(StreetProgress::Key, fresh, RecordEncoding::Json));
  const auto offered = KeptAsideSaves::Restorable();
  // The readable inventory backup from SetUp can be offered here too, so the size is not pinned to
  // one; the street backup is expected first.
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered[0].backupKey, kept[0]);
  EXPECT_EQ(offered[0].key, "streets");
  const auto result = KeptAsideSaves::Restore(kept[0]);
  ASSERT_EQ(result.outcome, Outcome::Restored) << result.message;
  EXPECT_EQ(Stored("streets"), damaged);
  EXPECT_TRUE(StreetProgress::Load().Of("CityStreets").cleared) << "the next street is open again";
}

}  // namespace
}  // namespace game
