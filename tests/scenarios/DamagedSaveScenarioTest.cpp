/*
 * Runs the game headless from damaged save texts and checks that whatever can be read survives and
 * that the player is told about the rest. Each test puts raw texts or a fresh store behind the
 * shared default key-value store before loading the menu, because the loaded scene works from that
 * store. Frames then advance through one helper that drives the bot and the runtime together,
 * while the notice label is read as the player would see it. The fight test compares the saved
 * result with the table at the end of the file; the notice tests check the wording itself.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TestRuntime.h"
#include "app/bot/AutoplayBot.h"
#include "app/registration/ComponentRegistration.h"
#include "combat/InputManager.h"
#include "enemies/EnemyActions.h"
#include "enemies/MyEnemy.h"
#include "platform/Application.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "platform/ui/Text.h"
#include "progress/CryptoUtils.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/EncryptedStowboxCharacterRepository.h"
#include "progress/StowboxOptionRepository.h"
#include "scenarios/GameScenarioTest.h"
#include "ui/SaveProblemNotice.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using game::CryptoUtils;

// Fighters 1 and 3 are unlocked here, so a row using this text expects fighter 3 to be owned after
// the fight.
const std::string kBoughtFighter = CryptoUtils::EncryptBase64(
    R"({"characters":[{"id":1,"locked":0},{"id":2,"locked":1},{"id":3,"locked":0},{"id":4,"locked":1}]})");
// Kept as plain JSON so that each row can encrypt it, and one can also wrap the result, without
// changing its contents: 3 bats, 1 knife and 5000 coins.
const std::string kRichInventory =
    R"({"items":[{"itemName":"items.baseball","itemCount":3},)"
    R"({"itemName":"items.knife","itemCount":1},{"itemName":"Points","itemCount":5000}]})";

struct DamagedSave {
  const char* name;
  // Stored exactly as given: inventory and characters are normally encrypted Base64, options are
  // plain JSON.
  std::string inventory, characters, options;
  int coinsBefore;  // what the player had, as far as it can be read
  int bats;         // bats after the fight (the bot does not use them)
  bool fighter3Owned;
  int music;
  bool keptAside;  // the stored inventory or characters text could not be read in full
};

// Breaks text into lines of 16 characters, each ending in a newline, the last one included. 40
// characters become lines of 16, 16 and 8; an empty text stays empty.
std::string Wrapped(const std::string& text) {
  std::string lines;
  for (std::size_t i = 0; i < text.size(); i += 16) lines += text.substr(i, 16) + "\n";
  return lines;
}

// Damaged saves, played as a player would: the menu, one fight to the end, back to the menu.
class DamagedSaveScenarioTest : public testing_support::GameScenarioTest,
                                public ::testing::WithParamInterface<DamagedSave> {
 protected:
  // The bot goes first so that the keys it presses are in place when the frame runs.
  void Play() {
    bot.Tick(kFrame);
    platform::Runtime::Frame(kFrame);
  }
  // An empty result means that there is no notice, that it has no label, or that the label is
  // blank.
  std::string Notice() {
    auto* notice = scene().FindObjectOfType<game::SaveProblemNotice>(true);
    return notice && notice->label ? notice->label->text : "";
  }

  // The notice tells one message at a time; its button goes on to the next.
  std::string ReadEveryPage() {
    auto* notice = scene().FindObjectOfType<game::SaveProblemNotice>(true);
    std::string pages;
    // Ten pages is a ceiling, so a panel that stays open cannot hang the test. The frame played
    // after each dismissal lets the notice turn its page before the panel is looked at again.
    for (int page = 0; page < 10 && notice && notice->panel && notice->panel->activeSelf(); ++page) {
      pages += Notice() + "\n";
      notice->Dismiss();
      Play();
    }
    return pages;
  }

  app::AutoplayBot bot;
};

TEST_P(DamagedSaveScenarioTest, WhatCouldBeReadSurvivesAFightAndWhatCouldNotIsKeptAside) {
  const DamagedSave& c = GetParam();
  auto& store = platform::KeyValueStore::Default();
  store.Set("inventory", c.inventory);
  store.Set("characters", c.characters);
  store.Set("options", c.options);

  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  bot.SetGoesRoundBetweenFights(true);
  int points = 0;
  // Adds up what the fight should earn, independently of the game's own total. A destroyed unit
  // that is not an enemy counts as 1 point.
  auto counter = game::EnemyActions::OnUnitDestroy.Subscribe([&](platform::GameObject* unit) {
    const auto* enemy = unit ? unit->GetComponent<game::MyEnemy>() : nullptr;
    points += enemy ? enemy->GetScore() : 1;
  });
  std::string notices;
  bool fought = false;
  // Used only to notice a change of scene by address; it is not dereferenced.
  const platform::Scene* seen = &scene();
  // 90000 frames of 1/60 s are 25 minutes of game time, the limit for the whole round.
  for (int frame = 0; frame < 1500 * 60; ++frame) {
    Play();
    // Sampled twice a second during the run, since a message shown in the menu may be gone by the
    // time the fight ends.
    if (frame % 30 == 0) notices += Notice();
    if (&scene() == seen) continue;
    seen = &scene();
    if (scene().name() == "01_Street") fought = true;
    // The run also starts in the menu, so the street must have been seen before the menu counts as
    // the return.
    if (fought && scene().name() == "00_MainMenu") break;
  }
  ASSERT_TRUE(fought);
  ASSERT_EQ(scene().name(), "00_MainMenu") << "one fight within 25 minutes";
  EXPECT_GT(points, 0) << "the fight earned something to save";
  // Half a second back in the menu, so that a notice raised on the return is collected too.
  for (int frame = 0; frame < 30; ++frame) Play();
  notices += Notice();

  // New repositories do the reading, so these checks cover what was saved. With 5000 coins before
  // and 32 points earned, 5032 are expected.
  const game::Inventory inventory = game::EncriptedStowboxItemRepository().Load();
  EXPECT_EQ(inventory.GetItemCount("Points"), c.coinsBefore + points);
  EXPECT_EQ(inventory.GetItemCount("items.baseball"), c.bats);
  const game::Characters characters = game::EncryptedStowboxCharacterRepository().Load();
  ASSERT_NE(characters.GetCharacter(3), nullptr);
  EXPECT_EQ(!characters.GetCharacter(3)->IsLocked(), c.fighter3Owned);
  EXPECT_EQ(game::StowboxOptionRepository().Load().music, c.music);
  EXPECT_TRUE(game::EncriptedStowboxItemRepository().Read().notes.empty()) << "what the game wrote reads clean";

  std::smatch kept;
  // The whole match is the key of the backup in the store, and the first group tells which of the
  // two texts it holds.
  const bool told = std::regex_search(notices, kept, std::regex(R"((inventory|characters)\.damaged\.[0-9TZ.]+)"));
  EXPECT_EQ(told, c.keptAside) << notices;
  if (told) {
    const std::string original = kept[1] == "inventory" ? c.inventory : c.characters;
    EXPECT_EQ(store.Get(kept[0]), original) << "the backup holds the text as it was";
  }
}

// A store the game cannot write to: the menu says so in the player's language, whatever the cause.
class SaveProblemNoticeTest : public DamagedSaveScenarioTest {};

TEST_F(SaveProblemNoticeTest, TheMenuSaysProgressIsNotKeptAndWhyInThePlayersLanguage) {
  using Unsaved = platform::StorageNotices::Unsaved;
  struct Case {
    const char* language;
    Unsaved why;
    // Searched for as a part of the notice, so a row may give just the wording of the cause.
    const char* expected;
  };
  const Case cases[] = {
      {"English", Unsaved::DiskFull, "Progress can't be saved: the disk is full — what you earn now will not be kept"},
      {"English", Unsaved::ReadOnly, "the save file is read-only"},
      {"English", Unsaved::Locked, "locked by another program"},
      {"Spanish", Unsaved::DiskFull,
       "No se puede guardar el progreso: el disco está lleno — lo que ganes ahora no se conservará"},
      {"Spanish", Unsaved::Unavailable, "no se puede abrir el archivo de guardado"},
      {"English", Unsaved::BrowserRefused, "this browser does not keep data for the page"},
      {"Spanish", Unsaved::BrowserFull, "el almacenamiento del navegador está lleno"},
  };
  for (const auto& c : cases) {
    platform::Application::SetSystemLanguage(c.language);
    // Every case gets a new in-memory store, so the cause reported in the previous case cannot
    // reach the check for an empty notice.
    platform::KeyValueStore::SetDefault(
        std::make_unique<platform::SqliteKeyValueStore>(platform::SqliteKeyValueStore::kInMemory));
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
    for (int frame = 0; frame < 10; ++frame) Play();
    EXPECT_EQ(Notice(), "") << "nothing to say while saving works";
    // Reported with the menu already up, so the notice has to pick it up within the single frame
    // that follows.
    platform::KeyValueStore::Default().notices().ReportUnsaved(c.why);  // e.g. the first purchase met a full disk
    Play();
    EXPECT_NE(Notice().find(c.expected), std::string::npos) << c.language << ": " << Notice();
  }
  // The language is set on the application, not on the fixture, so it is put back for the tests
  // that run later.
  platform::Application::SetSystemLanguage("English");
}

// Damage is told at the start, before anything is saved, and says exactly what was kept.
TEST_F(SaveProblemNoticeTest, TheMenuSaysAtTheStartWhatADamagedSaveKept) {
  auto& store = platform::KeyValueStore::Default();
  // 1e309 is beyond the range of a double (about 1.8e308), so that entry has no usable count and
  // is left out, while the 7777 coins beside it are kept.
  const std::string inventory = CryptoUtils::EncryptBase64(
      R"({"items":[{"itemName":"Points","itemCount":7777},{"itemName":"items.gun","itemCount":1e309}]})");
  store.Set("inventory", inventory);
  // The percent sign is not in the Base64 alphabet, so not even a part of the fighters can be
  // recovered.
  store.Set("characters", "%%% unreadable");
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  for (int frame = 0; frame < 3; ++frame) Play();
  // Two texts are damaged and each has its own message, so the pages are gathered before
  // searching.
  const std::string notice = ReadEveryPage();
  EXPECT_NE(notice.find("Your saved items and coins were damaged: 1 of 2 entries were kept, 1 left out, 0 corrected. "
                        "The original is kept as inventory.damaged."),
            std::string::npos)
      << notice;
  EXPECT_NE(notice.find("Your saved fighters could not be read at all, so the starting fighters are used. "
                        "The original is kept as characters.damaged."),
            std::string::npos)
      << notice;
  std::smatch kept;
  // The last character must be a digit, T or Z, so the full stop that ends the sentence is not
  // taken into the key.
  ASSERT_TRUE(std::regex_search(notice, kept, std::regex(R"(inventory\.damaged\.[0-9TZ.]+[0-9TZ])")));
  EXPECT_EQ(store.Get(kept[0]), inventory);
  EXPECT_EQ(game::EncriptedStowboxItemRepository().Load().GetItemCount("Points"), 7777);
}

// Loss or correction sets the original aside: a bat without a count is dropped, and 3000000000,
// too large for a 32-bit int, comes down to 999. A null list gives 250 coins and 1 bat and is also
// kept aside. A count of 5000.0, wrapped Base64, a fighter without its locked field and options
// with one switch lose nothing, so no backup is expected. The row names become test names, so they
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedSaveScenarioTest,
    ::testing::Values(
        DamagedSave{"BatWithoutCount",
                    CryptoUtils::EncryptBase64(R"({"items":[{"itemName":"items.baseball"},)"
                                               R"({"itemName":"items.knife","itemCount":1},)"
                                               R"({"itemName":"Points","itemCount":5000}]})"),
                    kBoughtFighter, R"({"music":1,"sound":1})", 5000, 0, true, 1, true},
        DamagedSave{"HugeBatCount",
                    CryptoUtils::EncryptBase64(R"({"items":[{"itemName":"items.baseball","itemCount":3000000000},)"
                                               R"({"itemName":"Points","itemCount":5000}]})"),
                    kBoughtFighter, R"({"music":1,"sound":1})", 5000, 999, true, 1, true},
        DamagedSave{"CoinsWrittenAsFloat",
                    CryptoUtils::EncryptBase64(R"({"items":[{"itemName":"items.baseball","itemCount":3},)"
                                               R"({"itemName":"Points","itemCount":5000.0}]})"),
                    kBoughtFighter, R"({"music":1,"sound":1})", 5000, 3, true, 1, false},
        DamagedSave{"WrappedBase64", Wrapped(CryptoUtils::EncryptBase64(kRichInventory)), kBoughtFighter,
                    R"({"music":1,"sound":1})", 5000, 3, true, 1, false},
        DamagedSave{"ItemsNull", CryptoUtils::EncryptBase64(R"({"items":null})"), kBoughtFighter,
                    R"({"music":1,"sound":1})", 250, 1, true, 1, true},
        DamagedSave{"ModelWithoutLocked", CryptoUtils::EncryptBase64(kRichInventory),
                    CryptoUtils::EncryptBase64(R"({"characters":[{"id":1,"locked":0},{"id":2,"locked":1},)"
                                               R"({"id":3},{"id":4,"locked":1}]})"),
                    R"({"music":1,"sound":1})", 5000, 3, true, 1, false},
        DamagedSave{"OneSwitch", CryptoUtils::EncryptBase64(kRichInventory), kBoughtFighter, R"({"music":0})", 5000, 3,
                    true, 0, false}),
    [](const ::testing::TestParamInfo<DamagedSave>& test) { return std::string(test.param.name); });

}  // namespace
