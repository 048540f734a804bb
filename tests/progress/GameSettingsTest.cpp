/*
 * Runs level starts against a store and checks when default inventory, characters and options are
 * written and when saved data is kept. StartLevel configures a settings record with the three
 * repositories and updates it; the tests then read the store back. The character list is what
 * decides: if it is good, nothing is replaced, and if it is damaged, each damaged record is
 * replaced while the good ones stay. A different data version or a failing read must write nothing
 * at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "progress/CryptoUtils.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/EncryptedStowboxCharacterRepository.h"
#include "progress/GameSettings.h"
#include "progress/ProgressFixture.h"
#include "progress/StowboxOptionRepository.h"

namespace game {
namespace {

using platform::Log;

// The starter records are compared as exact text, so the order of fields and the spacing count as
// well as the values.
const std::string kStarterCharacters =
    R"({"characters":[{"id":1,"locked":0},{"id":2,"locked":1},{"id":3,"locked":1},{"id":4,"locked":1}]})";
const std::string kStarterInventory =
    R"({"items":[{"itemName":"items.baseball","itemCount":1},{"itemName":"items.knife","itemCount":1},)"
    R"({"itemName":"items.gun","itemCount":1},{"itemName":"items.health","itemCount":1},)"
    R"({"itemName":"Points","itemCount":250}]})";
// The player records differ from the starter ones (4200 points against 250, for example), so a
// comparison tells kept data from replaced data.
const std::string kPlayerInventory =
    R"({"items":[{"itemName":"items.gun","itemCount":7},{"itemName":"Points","itemCount":4200}]})";
const std::string kPlayerCharacters = R"({"characters":[{"id":1,"locked":0},{"id":2,"locked":0}]})";
const std::string kPlayerOptions = R"({"music":0,"sound":1})";

class FirstRunTest : public testing::ProgressFixture {
 protected:
  // One level start: what the bootstrap does with a settings record.
  void StartLevel(const std::string& version = "1.0.5") {
    // Record and repositories are new on each call, so one start passes data to the next only
    // through the store.
    GameSettings settings;
    settings.gameVersion = version;
    // Has to come before UpdateGameSettings, which without it logs a warning and writes nothing.
    settings.Config(std::make_shared<EncriptedStowboxItemRepository>(),
                    std::make_shared<EncryptedStowboxCharacterRepository>(),
                    std::make_shared<StowboxOptionRepository>());
    settings.UpdateGameSettings();
  }
  void StorePlayerProgress() {
    // Inventory and characters are stored as Base64, the options as plain JSON. Tests therefore
    // read the first two through Decoded and the options through Stored.
    store().Set("inventory", CryptoUtils::EncryptBase64(kPlayerInventory));
    store().Set("characters", CryptoUtils::EncryptBase64(kPlayerCharacters));
    store().Set("options", kPlayerOptions);
  }
  // DecryptBase64 throws on text that is not canonical Base64, so a record left in plain form
  // fails the test here.
  std::string Decoded(const std::string& key) { return CryptoUtils::DecryptBase64(Stored(key)); }
};

TEST_F(FirstRunTest, AFreshInstallGetsTheThreeDefaultRecords) {
  StartLevel();
  EXPECT_EQ(Decoded("inventory"), kStarterInventory);
  EXPECT_EQ(Decoded("characters"), kStarterCharacters);
  EXPECT_EQ(Stored("options"), R"({"music":1,"sound":1})");
  EXPECT_FALSE(log.Contains(Log::Level::Warning, "")) << "nothing was replaced on a fresh install";

  // The next level start finds everything and changes nothing.
  store().Set("options", "garbage");
  // The unreadable options survive because the character list written by the first start is good.
  StartLevel();
  EXPECT_EQ(Stored("options"), "garbage");
}

TEST_F(FirstRunTest, StoredProgressIsLeftAloneWhateverTheOptionsHold) {
  for (const char* options : {"", "not json", R"({"music":7,"sound":7})"}) {
    StorePlayerProgress();
    store().Set("options", options);
    StartLevel();
    EXPECT_EQ(Decoded("inventory"), kPlayerInventory);
    EXPECT_EQ(Decoded("characters"), kPlayerCharacters);
    EXPECT_EQ(Stored("options"), options);
  }
}

// `stored` is the raw text put into the store, encoding included, and `reason` is the end of the
// expected warning.
struct DamagedCharacters {
  std::string stored;
  const char* reason;
};

// Only the damaged character list is replaced: the player keeps coins, items and options.
TEST_F(FirstRunTest, ADamagedCharacterListIsReplacedAloneWithAWarning) {
  // The second and third cases fail at different steps: one is plain JSON where Base64 belongs,
  // the other decodes but its JSON is cut short. Both are reported with the same reason.
  const DamagedCharacters cases[] = {
      {CryptoUtils::EncryptBase64(R"({"characters":[]})"), "was empty"},
      {"{\"characters\":[]}", "could not be read"},
      {CryptoUtils::EncryptBase64("{\"characters\":[{\"id\":1"), "could not be read"},
      {"", "was missing"},
  };
  for (const auto& c : cases) {
    // Written again for each case, since the start in the case before has replaced the character
    // list.
    StorePlayerProgress();
    store().Set("characters", c.stored);
    log.Clear();
    StartLevel();
    EXPECT_EQ(Decoded("characters"), kStarterCharacters) << c.stored;
    EXPECT_EQ(Decoded("inventory"), kPlayerInventory) << c.stored;
    EXPECT_EQ(Stored("options"), kPlayerOptions) << c.stored;
    EXPECT_TRUE(log.Contains(Log::Level::Warning, std::string("The saved \"characters\" ") + c.reason)) << c.stored;
    EXPECT_FALSE(log.Contains(Log::Level::Warning, "\"inventory\""));
    EXPECT_FALSE(log.Contains(Log::Level::Warning, "\"options\""));
  }
}

TEST_F(FirstRunTest, EveryDamagedRecordIsReplacedWhenTheCharacterListIsDamaged) {
  // Three kinds of damage: a readable record with no items, text that is not Base64, and text that
  // is not JSON. Bad options were kept beside a good character list above, but here they are
  // replaced too.
  store().Set("inventory", CryptoUtils::EncryptBase64(R"({"items":[]})"));
  store().Set("characters", "%");
  store().Set("options", "music on");
  StartLevel();
  EXPECT_EQ(Decoded("inventory"), kStarterInventory);
  EXPECT_EQ(Decoded("characters"), kStarterCharacters);
  EXPECT_EQ(Stored("options"), R"({"music":1,"sound":1})");
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "The saved \"inventory\" was empty"));
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "The saved \"characters\" could not be read"));
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "The saved \"options\" could not be read"));
}

TEST_F(FirstRunTest, AnUnreadableInventoryBesideGoodCharactersStaysUntilTheNextSave) {
  StorePlayerProgress();
  store().Set("inventory", kPlayerInventory);  // plain JSON where Base64 belongs
  StartLevel();
  EXPECT_EQ(Stored("inventory"), kPlayerInventory);
  // Load falls back to the starter inventory, hence 250 points instead of the stored 4200. It does
  // so without writing, as the check above shows the old text still in place.
  EXPECT_EQ(EncriptedStowboxItemRepository().Load().GetItemCount("Points"), 250);
}

TEST_F(FirstRunTest, AnotherDataVersionNeverCreatesData) {
  // Near misses of 1.0.5: an older number, a trailing space, no version, and a longer one that
  // begins the same. The match has to be exact.
  for (const char* version : {"1.0.4", "1.0.5 ", "", "1.0.50"}) {
    StartLevel(version);
    for (const char* key : {"inventory", "characters", "options"}) EXPECT_FALSE(store().Has(key)) << version;
  }
  // With no record stored, Load still answers with the starter inventory.
  EXPECT_EQ(EncriptedStowboxItemRepository().Load().GetItemCount("Points"), 250);
}

TEST_F(FirstRunTest, AStoreThatCannotBeReadIsNeverOverwritten) {
  StorePlayerProgress();
  // Reads fail only while the level starts, and must work again before the checks below read the
  // store. If a failed read were taken for a missing record, good progress would be overwritten
  // with defaults.
  faults->failReads = true;
  StartLevel();
  faults->failReads = false;
  EXPECT_EQ(Decoded("inventory"), kPlayerInventory);
  EXPECT_EQ(Decoded("characters"), kPlayerCharacters);
  EXPECT_EQ(Stored("options"), kPlayerOptions);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "no default records were written"));
}

TEST_F(FirstRunTest, CreateDefaultGameDataStillResetsEverything) {
  StorePlayerProgress();
  GameSettings settings;
  settings.Config(std::make_shared<EncriptedStowboxItemRepository>(),
                  std::make_shared<EncryptedStowboxCharacterRepository>(), std::make_shared<StowboxOptionRepository>());
  EXPECT_TRUE(settings.ExistsDefaultData());
  // Unlike a level start, this overwrites records that are present and readable, so calling it
  // costs the player all progress.
  settings.CreateDefaultGameData();
  EXPECT_EQ(Decoded("inventory"), kStarterInventory);
  EXPECT_EQ(Decoded("characters"), kStarterCharacters);
  EXPECT_EQ(Stored("options"), R"({"music":1,"sound":1})");
}

TEST_F(FirstRunTest, TheSettingsRecordHasItsConstructionDefaults) {
  GameSettings settings;
  EXPECT_FLOAT_EQ(settings.timeScale, 1.0f);
  EXPECT_EQ(settings.framerate, 60);
  EXPECT_FALSE(settings.showFPSCounter);
  EXPECT_FLOAT_EQ(settings.MusicVolume, 0.7f);
  EXPECT_FLOAT_EQ(settings.SFXVolume, 0.9f);
  // The same version StartLevel passes by default, so a record left as constructed is one that may
  // create data.
  EXPECT_EQ(settings.gameVersion, "1.0.5");
  settings.UpdateGameSettings();  // before Config: logged, nothing written
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "Config"));
  EXPECT_FALSE(store().Has("characters"));
}

}  // namespace
}  // namespace game
