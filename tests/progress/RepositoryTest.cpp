/*
 * Checks how the inventory, characters and options records behave when they are saved, loaded,
 * damaged or cut off from the store. A test puts text into the fixture's in-memory store, through
 * a repository's Save or with a raw Set, then calls Load, Read or Save and compares the record,
 * the log and the exact stored text. Inventory and characters are Base64 around JSON while options
 * are plain JSON, so damage can sit in either layer. Load logs and returns something usable, Read
 * reports state and notes quietly, and Save looks at the old text before replacing it. The
 * table-driven tests clear the log after storing each case, so messages belong to that case alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "progress/CryptoUtils.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/EncryptedStowboxCharacterRepository.h"
#include "progress/GameSettingsCreator.h"
#include "progress/ProgressFixture.h"
#include "progress/StowboxOptionRepository.h"

namespace game {
namespace {

using platform::Log;

// The encoded text is written out instead of being built with EncryptBase64, so a change in the
// encoder or in the JSON layout shows up as a difference and cannot alter both sides alike.
const std::string kStarterCharactersBase64 =
    "eyJjaGFyYWN0ZXJzIjpbeyJpZCI6MSwibG9ja2VkIjowfSx7ImlkIjoyLCJsb2NrZWQiOjF9LHsiaWQiOjMsImxvY2tlZCI6MX0seyJpZCI6NCwi"
    "bG9ja2VkIjoxfV19";
// Compared as whole text, so key order, item order and the absence of spaces all count. It also
// serves below, without its Base64 layer, as an inventory that cannot be decoded.
const std::string kStarterInventoryJson =
    R"({"items":[{"itemName":"items.baseball","itemCount":1},{"itemName":"items.knife","itemCount":1},)"
    R"({"itemName":"items.gun","itemCount":1},{"itemName":"items.health","itemCount":1},)"
    R"({"itemName":"Points","itemCount":250}]})";

// The repositories are constructed with the fixture, before SetUp installs the store. The tests
// therefore rely on them finding the default store when they are used, not when they are made.
class RepositoryTest : public testing::ProgressFixture {
 protected:
  EncriptedStowboxItemRepository items;
  EncryptedStowboxCharacterRepository characters;
  StowboxOptionRepository options;
};

TEST_F(RepositoryTest, StoresTheExactTextsOfTheDefaultRecords) {
  // Only the Create calls are used and the test saves their results itself, so the creator gets
  // along with three null collaborators.
  GameSettingsCreator creator(nullptr, nullptr, nullptr);
  options.Save(creator.CreateDefaultOptions());
  characters.Save(creator.CreateDefaultCharacters());
  items.Save(creator.CreateDefaultInventory());

  EXPECT_EQ(Stored("options"), R"({"music":1,"sound":1})");
  EXPECT_EQ(Stored("characters"), kStarterCharactersBase64);
  // Compared both ways: the decoded text makes a failure readable, and the encoded one pins the
  // exact characters that are stored.
  EXPECT_EQ(CryptoUtils::DecryptBase64(Stored("inventory")), kStarterInventoryJson);
  EXPECT_EQ(Stored("inventory"), CryptoUtils::EncryptBase64(kStarterInventoryJson));
}

TEST_F(RepositoryTest, AnInventoryComesBackWithItsNamesCountsAndOrder) {
  Inventory inventory;
  // The entries sit on the edges: a count of 0 must not make an entry vanish, 999 is the most a
  // gun count may be while Points may exceed it, and the last name needs JSON escaping and holds a
  // two-byte UTF-8 character.
  inventory.AddItem("Points", 1234);
  inventory.AddItem("items.health", 0);
  inventory.AddItem("items.gun", 999);
  inventory.AddItem("characters.3", 1);
  inventory.AddItem("items.\"quoted\" \xC3\xB1", 2);
  items.Save(inventory);

  const Inventory loaded = items.Load();
  ASSERT_EQ(loaded.items.size(), inventory.items.size());
  for (std::size_t i = 0; i < loaded.items.size(); ++i) {
    EXPECT_EQ(loaded.items[i].itemName, inventory.items[i].itemName);
    EXPECT_EQ(loaded.items[i].itemCount, inventory.items[i].itemCount);
  }
  // Saving what was just loaded must give the same text byte for byte, so repeated loads and saves
  // do not drift. The empty log shows that none of the counts was clamped and no entry was
  // dropped.
  const std::string text = Stored("inventory");
  items.Save(loaded);
  EXPECT_EQ(Stored("inventory"), text);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(RepositoryTest, AFreshInstallReadsTheFallbacksAndWritesNothing) {
  // Comparing the dumps covers every name, count and position at once. Build gives the fallback
  // that Load returns when nothing is stored.
  EXPECT_EQ(items.Load().ToJson().dump(), Inventory::Build().ToJson().dump());
  EXPECT_FALSE(characters.Load().HasCharacters());
  const Options loaded = options.Load();
  EXPECT_EQ(loaded.music, 1);
  EXPECT_EQ(loaded.sound, 1);
  // Asked after all three loads, so a Load that stored its own fallback would be caught here.
  for (const char* key : {"inventory", "characters", "options"}) EXPECT_FALSE(store().Has(key)) << key;
  EXPECT_TRUE(log.entries().empty()) << "an absent record is not an error";
}

TEST_F(RepositoryTest, OptionsKeepTheirValuesAndTheirText) {
  store().Set("options", R"({"music":0,"sound":1})");
  Options loaded = options.Load();
  EXPECT_EQ(loaded.music, 0);
  EXPECT_EQ(loaded.sound, 1);
  EXPECT_FALSE(loaded.IsMusicOn());
  options.Save(loaded);
  EXPECT_EQ(Stored("options"), R"({"music":0,"sound":1})");

  // Other key order, an unknown key and a value that is neither 0 nor 1. The 2 is kept as loaded
  // but does not count as on.
  store().Set("options", R"({"sound":1,"music":2,"volume":3})");
  loaded = options.Load();
  EXPECT_EQ(loaded.music, 2);
  EXPECT_FALSE(loaded.IsMusicOn());
  EXPECT_TRUE(loaded.IsSoundOn());
  // A save replaces the whole text: music comes first again and the unknown volume is gone.
  // FromSwitch turns false into 0 and true into 1.
  options.Save(Options{Options::FromSwitch(false), Options::FromSwitch(true)});
  EXPECT_EQ(Stored("options"), R"({"music":0,"sound":1})");
}

// A stored text from which no record can be made, so Load has to return the fallback and log an
// error.
struct UnreadableRecord {
  const char* key;
  std::string stored;
  const char* why;  // a word of the logged reason
};

TEST_F(RepositoryTest, UnreadableRecordsAreLoggedOnceReadAsTheFallbackAndLeftAsTheyWere) {
  // The texts fail at different layers: not Base64, not JSON, not an object at the top, or without
  // a usable list inside. The 100,000 nested brackets have to be turned down by the nesting limit,
  // which is why the reason looked for is "deeper".
  const UnreadableRecord cases[] = {
      {"inventory", kStarterInventoryJson, "Base64"},
      {"inventory", CryptoUtils::EncryptBase64("not json at all"), "parse"},
      {"inventory", CryptoUtils::EncryptBase64("[1,2,3]"), "not an object"},
      {"inventory", CryptoUtils::EncryptBase64(R"({"items":null})"), "not a list"},
      {"inventory", CryptoUtils::EncryptBase64(R"({"coins":5000})"), "no \"items\""},
      {"inventory", CryptoUtils::EncryptBase64(std::string(100000, '[') + std::string(100000, ']')), "deeper"},
      {"characters", R"({"characters":[{"id":1,"locked":0}]})", "Base64"},
      {"characters", CryptoUtils::EncryptBase64("{\"characters\":"), "cut short"},
      {"characters", CryptoUtils::EncryptBase64(R"({"characters":{"id":1}})"), "list"},
      {"options", "eyJtdXNpYyI6MCwic291bmQiOjF9", "parse"},  // Base64 where plain JSON belongs
      {"options", "null", "not an object"},
  };
  for (const auto& c : cases) {
    store().Set(c.key, c.stored);
    log.Clear();
    const std::string key = c.key;
    // The log is cleared before this loop and not inside it, so the count of 1 below covers all
    // three loads. A later case stores another text under the same key and must again be reported
    // once.
    for (int load = 0; load < 3; ++load) {
      if (key == "inventory") {
        EXPECT_EQ(items.Load().ToJson().dump(), Inventory::Build().ToJson().dump()) << c.stored.substr(0, 60);
      } else if (key == "characters") {
        EXPECT_FALSE(characters.Load().HasCharacters()) << c.stored;
      } else {
        const Options loaded = options.Load();
        EXPECT_EQ(loaded.music, 1) << c.stored;
        EXPECT_EQ(loaded.sound, 1) << c.stored;
      }
    }
    EXPECT_EQ(log.Count("\"" + key + "\" could not be read"), 1) << "one message however often it is loaded";
    EXPECT_TRUE(log.Contains(Log::Level::Error, "\"" + key + "\"")) << c.stored.substr(0, 60);
    EXPECT_TRUE(log.Contains(c.why)) << c.stored.substr(0, 60)
                                     << " logged: " << (log.entries().empty() ? "" : log.entries().back().message);
    EXPECT_EQ(Stored(c.key), c.stored) << "a load never rewrites what is stored";
  }
}

// A stored text that still yields a record. Unlike an UnreadableRecord it must never lead to an
// error, at most to a warning naming what was lost or changed.
struct SalvagedRecord {
  const char* key;
  std::string stored;
  std::string expected;  // the record's JSON as loaded (and as the next save writes it)
  const char* warning;   // what the warning names; empty when nothing was lost
};

std::string Base64(const std::string& json) { return CryptoUtils::EncryptBase64(json); }

TEST_F(RepositoryTest, ABadEntryCostsOnlyItselfAndIsNamed) {
  // One of the cases breaks this encoded text with line ends after 20 and after 60 characters.
  // Decoding has to skip them, so both entries come back and nothing counts as damaged.
  const std::string wrapped = Base64(R"({"items":[{"itemName":"items.gun","itemCount":3},)"
                                     R"({"itemName":"Points","itemCount":5000}]})");
  // Counts are pulled into range: 3000000000 becomes 2147483646, and -500 becomes 0. A count of
  // 5000.0 is whole and passes quietly, but 1.5 costs its entry. An entry without a name or a
  // usable id is left out, while a missing or odd locked flag reads as 0. An option that is
  // missing or cannot be used reads as 1, and the other option keeps its value.
  const SalvagedRecord cases[] = {
      {"inventory",
       Base64(R"({"items":[{"itemName":"items.baseball"},{"itemName":"items.gun","itemCount":1},)"
              R"({"itemName":"Points","itemCount":5000}]})"),
       R"({"items":[{"itemName":"items.gun","itemCount":1},{"itemName":"Points","itemCount":5000}]})",
       "items[0] (\"items.baseball\") has no itemCount; left out"},
      {"inventory", Base64(R"({"items":[{"itemName":"Points","itemCount":3000000000}]})"),
       R"({"items":[{"itemName":"Points","itemCount":2147483646}]})", "is above 2147483646; read as 2147483646"},
      {"inventory", Base64(R"({"items":[{"itemName":"items.gun","itemCount":-3000000000}]})"),
       R"({"items":[{"itemName":"items.gun","itemCount":0}]})", "is below 0; read as 0"},
      {"inventory", Base64(R"({"items":[{"itemName":"Points","itemCount":-500}]})"),
       R"({"items":[{"itemName":"Points","itemCount":0}]})", "\"Points\") count -500 is below 0"},
      {"inventory", Base64(R"({"items":[{"itemName":"items.gun","itemCount":1.5},7,{"itemCount":2}]})"),
       R"({"items":[]})", "items[2] {\"itemCount\":2} has no item name"},
      {"inventory", Base64(R"({"items":[{"itemName":"Points","itemCount":5000.0}]})"),
       R"({"items":[{"itemName":"Points","itemCount":5000}]})", ""},
      {"inventory", wrapped.substr(0, 20) + "\r\n" + wrapped.substr(20, 40) + "\n" + wrapped.substr(60),
       R"({"items":[{"itemName":"items.gun","itemCount":3},{"itemName":"Points","itemCount":5000}]})", ""},
      {"characters", Base64(R"({"characters":[{"id":1,"locked":0},{"id":2},{"id":3,"locked":1}]})"),
       R"({"characters":[{"id":1,"locked":0},{"id":2,"locked":0},{"id":3,"locked":1}]})", ""},
      {"characters", Base64(R"({"characters":[{"locked":0},{"id":2,"locked":"yes"},{"id":4.0,"locked":1}]})"),
       R"({"characters":[{"id":2,"locked":0},{"id":4,"locked":1}]})", "characters[0] {\"locked\":0} has no usable id"},
      {"options", R"({"music":0})", R"({"music":0,"sound":1})", ""},
      {"options", R"({"music":0.0,"sound":1})", R"({"music":0,"sound":1})", ""},
      {"options", R"({"music":"on","sound":0})", R"({"music":1,"sound":0})", "\"music\" is \"on\"; read as on"},
      {"options", R"({"music":1e309,"sound":0})", R"({"music":1,"sound":0})",
       "\"music\" cannot be read (number overflow"},
  };
  for (const auto& c : cases) {
    store().Set(c.key, c.stored);
    log.Clear();
    const std::string key = c.key;
    std::string loaded;
    bool damaged = false;
    if (key == "inventory") {
      loaded = items.Load().ToJson().dump();
      // Load hands back only the record, so a separate Read of the same text is needed to learn
      // whether it counts as damaged.
      damaged = items.Read().Damaged();
    } else if (key == "characters") {
      loaded = characters.Load().ToJson().dump();
      damaged = characters.Read().Damaged();
    } else {
      loaded = options.Load().ToJson().dump();
      damaged = options.Read().Damaged();
    }
    EXPECT_EQ(loaded, c.expected) << c.stored;
    const std::string warning = c.warning;
    // Damage and warning go together. Quiet readings, such as a missing locked flag or a missing
    // sound option, must not mark the record as damaged.
    EXPECT_EQ(damaged, !warning.empty()) << c.stored;
    if (!warning.empty()) {
      EXPECT_TRUE(log.Contains(Log::Level::Warning, warning))
          << c.stored << " logged: " << (log.entries().empty() ? "" : log.entries()[0].message);
    }
    EXPECT_FALSE(log.Contains(Log::Level::Error, "")) << "a record with readable entries is not an error: " << c.stored;
    EXPECT_EQ(Stored(c.key), c.stored) << "a load never rewrites what is stored";
  }
}

// Damage that used to cost the whole record (the starter inventory instead of 7,777 coins, the
// bought fighters locked again) now costs only what it touches.
TEST_F(RepositoryTest, ADamagedTextKeepsEveryEntryItCanRead) {
  const std::string rich = R"({"items":[{"itemName":"Points","itemCount":7777},{"itemName":"items.gun","itemCount":4},)"
                           R"({"itemName":"items.knife","itemCount":2}]})";
  // The JSON is 130 bytes, which makes 176 Base64 characters. Taking 12 off leaves 164, or 123
  // bytes, so the text ends inside the knife entry, before its count. The two entries ahead of it
  // are complete and must be kept.
  const std::string richBase64 = Base64(rich);
  // Forty levels against a limit of 32. Placed between two good entries, it shows that reading
  // goes on after an entry that nests too deep.
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  // These 96 bytes make 128 Base64 characters. Without the last 8, 90 bytes remain and the text
  // stops inside the fourth model, so the three unlocked ones survive.
  const std::string bought = R"({"characters":[{"id":1,"locked":0},{"id":2,"locked":0},{"id":3,"locked":0},)"
                             R"({"id":4,"locked":1}]})";
  struct Case {
    const char* what;
    const char* key;
    std::string stored;
    std::string expected;
    const char* warning;
    // An entry whose count was only clamped is still kept: 5000 guns become 999 with 1 kept and 0
    // left out. A repeated name is left out and not added up, so 7777 and 10 Points stay 7777.
    int kept, leftOut;
  };
  const Case cases[] = {
      {"Base64 cut short", "inventory", richBase64.substr(0, richBase64.size() - 12),
       R"({"items":[{"itemName":"Points","itemCount":7777},{"itemName":"items.gun","itemCount":4}]})",
       "items[2] is cut short; left out", 2, 1},
      {"one number too big", "inventory",
       Base64(R"({"items":[{"itemName":"Points","itemCount":7777},{"itemName":"items.gun","itemCount":1e309}]})"),
       R"({"items":[{"itemName":"Points","itemCount":7777}]})", "items[1] cannot be read (number overflow", 1, 1},
      {"one entry too deep", "inventory",
       Base64(R"({"items":[{"itemName":"Points","itemCount":7777},)" + deep +
              R"(,{"itemName":"items.gun","itemCount":4}]})"),
       R"({"items":[{"itemName":"Points","itemCount":7777},{"itemName":"items.gun","itemCount":4}]})",
       "items[1] cannot be read (it nests deeper than 32 levels)", 2, 1},
      {"items an object of entries", "inventory",
       Base64(R"({"items":{"a":{"itemName":"Points","itemCount":7777},"b":{"itemName":"items.gun","itemCount":4}}})"),
       R"({"items":[{"itemName":"Points","itemCount":7777},{"itemName":"items.gun","itemCount":4}]})",
       "items is not a list; its 2 members were read as its entries", 2, 0},
      {"two Points", "inventory",
       Base64(R"({"items":[{"itemName":"Points","itemCount":7777},{"itemName":"Points","itemCount":10}]})"),
       R"({"items":[{"itemName":"Points","itemCount":7777}]})",
       "items[1] repeats \"Points\" (10); the first, 7777, is kept; left out", 1, 1},
      {"a count above the cap", "inventory", Base64(R"({"items":[{"itemName":"items.gun","itemCount":5000}]})"),
       R"({"items":[{"itemName":"items.gun","itemCount":999}]})", "count 5000 is above 999; read as 999", 1, 0},
      {"characters cut short", "characters", Base64(bought).substr(0, Base64(bought).size() - 8),
       R"({"characters":[{"id":1,"locked":0},{"id":2,"locked":0},{"id":3,"locked":0}]})",
       "characters[3] is cut short; left out", 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store().Set(c.key, c.stored);
    log.Clear();
    const bool inventory = std::string(c.key) == "inventory";
    const std::string loaded = inventory ? items.Load().ToJson().dump() : characters.Load().ToJson().dump();
    EXPECT_EQ(loaded, c.expected);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, c.warning))
        << (log.entries().empty() ? "nothing logged" : log.entries().back().message);
    // The notes come from Read, which goes over the stored text again. That works after Load
    // because loading leaves the text alone.
    const RecordJson::ReadNotes notes = inventory ? items.Read().notes : characters.Read().notes;
    EXPECT_EQ(notes.kept, c.kept);
    EXPECT_EQ(notes.dropped, c.leftOut);
    EXPECT_EQ(Stored(c.key), c.stored) << "a load never rewrites what is stored";
  }
}

TEST_F(RepositoryTest, ASaveKeepsADamagedTextAsideFirstAndOnlyOnce) {
  const std::string damaged = Base64(R"({"items":[{"itemName":"items.gun"},{"itemName":"Points","itemCount":5000}]})");
  store().Set("inventory", damaged);
  // Loading drops the gun, which has no count, and keeps the 5000 Points. AddItem then raises the
  // existing entry to 5010 and adds no second one.
  Inventory inventory = items.Load();
  inventory.AddItem("Points", 10);
  items.Save(inventory);

  // Taken after the save because the copy is made by Save, not by Load. The loaded record no
  // longer holds the gun entry, so this copy is the only place where it remains.
  const auto kept = store().notices().TakeKeptAside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].key, "inventory");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // rest of the key is left open, and the test uses the reported key to find the copy.
  EXPECT_EQ(kept[0].backupKey.rfind("inventory.damaged.", 0), 0u) << kept[0].backupKey;
  EXPECT_EQ(Stored(kept[0].backupKey), damaged) << "the original text, unchanged";
  EXPECT_EQ(CryptoUtils::DecryptBase64(Stored("inventory")), R"({"items":[{"itemName":"Points","itemCount":5010}]})");
  EXPECT_TRUE(log.Contains(Log::Level::Warning, kept[0].backupKey));

  // The stored text is now one the game wrote, so this save has nothing to keep. The empty result
  // also shows that taking the notices above removed them.
  items.Save(items.Load());
  EXPECT_TRUE(store().notices().TakeKeptAside().empty()) << "what the game wrote reads in full";

  // Unreadable as a whole: the first-run check's default goes over it only after the copy.
  store().Set("characters", "%%% not base64");
  // No Load comes before this save, so Save has to examine the stored text itself and cannot
  // depend on an earlier load having noticed the damage.
  characters.Save(GameSettingsCreator(nullptr, nullptr, nullptr).CreateDefaultCharacters());
  const auto keptCharacters = store().notices().TakeKeptAside();
  ASSERT_EQ(keptCharacters.size(), 1u);
  EXPECT_EQ(Stored(keptCharacters[0].backupKey), "%%% not base64");
  EXPECT_EQ(Stored("characters"), kStarterCharactersBase64);
}

TEST_F(RepositoryTest, ADamagedTextThatCannotBeKeptAsideIsNotWrittenOver) {
  // A count of -1 could be read as 0, but a clamped value is damage too, so the original must be
  // copied before it is replaced.
  const std::string damaged = Base64(R"({"items":[{"itemName":"Points","itemCount":-1}]})");
  store().Set("inventory", damaged);
  // This flag fails the copy as well as the record, so the unchanged text alone would not show
  // where Save stopped. The logged message does: it gave up at the copy.
  faults->failWrites = true;
  items.Save(Inventory::Build());
  faults->failWrites = false;
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Could not keep the damaged \"inventory\" aside"));
  EXPECT_EQ(Stored("inventory"), damaged);
  EXPECT_TRUE(store().notices().TakeKeptAside().empty());

  // Writes work here, so only Save's own restraint protects the text. When the old text cannot be
  // read, Save cannot tell whether it needs a copy and must not write.
  faults->failReads = true;
  items.Save(Inventory::Build());
  faults->failReads = false;
  EXPECT_TRUE(log.Contains(Log::Level::Error, "what it holds could not be read first"));
  EXPECT_EQ(Stored("inventory"), damaged);
}

TEST_F(RepositoryTest, AFailedSaveIsLoggedAndKeepsTheStoredRecord) {
  items.Save(Inventory::Build());
  characters.Save(GameSettingsCreator(nullptr, nullptr, nullptr).CreateDefaultCharacters());
  options.Save(Options{});
  // Taken while the store still works, as the reference for what three failed saves must leave in
  // place.
  const std::string before[] = {Stored("inventory"), Stored("characters"), Stored("options")};

  // From here each Save has to catch the StorageError and log it, since an exception that escaped
  // would end the test. The changed inventory holds 350 Points, yet the last check must load the
  // stored 250.
  faults->failWrites = true;
  Inventory changed = Inventory::Build();
  changed.AddItem("Points", 100);
  items.Save(changed);
  characters.Save(Characters{});
  options.Save(Options{0, 0});
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Could not save \"inventory\": disk write error"));
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Could not save \"characters\""));
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Could not save \"options\""));
  EXPECT_EQ(Stored("inventory"), before[0]);
  EXPECT_EQ(Stored("characters"), before[1]);
  EXPECT_EQ(Stored("options"), before[2]);
  EXPECT_EQ(items.Load().GetItemCount("Points"), 250);
}

TEST_F(RepositoryTest, AStoreThatCannotBeReadYieldsTheFallbacks) {
  // The stored inventory is empty, so the 250 Points below can come only from the fallback and not
  // from the store.
  items.Save(Inventory{});
  faults->failReads = true;
  EXPECT_EQ(items.Load().GetItemCount("Points"), 250);
  EXPECT_FALSE(characters.Load().HasCharacters());
  EXPECT_EQ(options.Load().music, 1);
  EXPECT_EQ(log.Count("disk read error"), 3);
  // Load covers up the failure with a fallback, and Read is where a caller can see that the store
  // gave no answer.
  EXPECT_EQ(items.Read().state, RecordState::StoreUnavailable);
}

TEST_F(RepositoryTest, ReadTellsMissingFromUnreadable) {
  // Load gives no characters both for a missing record and for an unreadable one. Only the state
  // from Read tells the two apart.
  EXPECT_EQ(characters.Read().state, RecordState::Missing);
  store().Set("characters", "%%%");
  EXPECT_EQ(characters.Read().state, RecordState::Unreadable);
  store().Set("characters", kStarterCharactersBase64);
  const StoredRecord<Characters> stored = characters.Read();
  ASSERT_EQ(stored.state, RecordState::Loaded);
  ASSERT_EQ(stored.record->characters.size(), 4u);
  EXPECT_FALSE(stored.record->characters[0].IsLocked());
  EXPECT_TRUE(stored.record->GetCharacter(4)->IsLocked());
  EXPECT_TRUE(log.entries().empty()) << "Read is quiet; Load logs";
}

TEST_F(RepositoryTest, OnlyALockedFlagOfOneMeansLocked) {
  // Id 1 carries a flag that is neither 0 nor 1, and id 2 appears twice with opposite flags, so
  // the result depends on which model is kept.
  const std::string stored =
      CryptoUtils::EncryptBase64(R"({"characters":[{"id":1,"locked":5},{"id":2,"locked":1},{"id":2,"locked":0}]})");
  store().Set("characters", stored);
  Characters loaded = characters.Load();
  EXPECT_FALSE(loaded.GetCharacter(1)->IsLocked());
  EXPECT_TRUE(loaded.GetCharacter(2)->IsLocked()) << "the first model of an id wins";
  // An unknown id gives a null pointer, so callers have to check before they use the result.
  EXPECT_EQ(loaded.GetCharacter(9), nullptr);
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "characters[2] repeats the id 2; the first is kept; left out"));

  // GetCharacter returns a pointer into the loaded record, so this assignment changes what is
  // saved. The odd 5 of id 1 is written back as it was, because only the flag of id 2 was set.
  loaded.GetCharacter(2)->locked = CharacterModel::Unlocked;
  characters.Save(loaded);
  EXPECT_EQ(CryptoUtils::DecryptBase64(Stored("characters")),
            R"({"characters":[{"id":1,"locked":5},{"id":2,"locked":0}]})")
      << "the repeated model is repaired away";
  // The repeated model counted as damage, so the save had to keep the original text, with all
  // three models, under another key.
  const auto kept = store().notices().TakeKeptAside();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Stored(kept[0].backupKey), stored);
}

}  // namespace
}  // namespace game
