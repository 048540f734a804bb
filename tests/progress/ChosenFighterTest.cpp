/*
 * Checks how the remembered fighter is turned into the one that plays: picked from the offers,
 * tested for ownership and restored from the settings file at start-up. The fixture builds four
 * offers and an ownership list that disagree on purpose, so each test shows which source decided.
 * Preferences and the chosen prefab are process-wide state, which is why reset hooks run after
 * each test.
 */
#include "progress/ChosenFighter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/registration/Registrations.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/resources/Prefab.h"
#include "platform/storage/StorageTestSupport.h"
#include "progress/CharacterItemShopData.h"
#include "progress/Characters.h"
#include "progress/GlobalGameSettings.h"
#include "progress/PlayerPreferences.h"

namespace game {
namespace {

class ChosenFighterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::RegisterProgressTypes();
    // Offers 1..4 as shipped: the first owned from the start, the others for sale.
    for (std::int32_t id = 1; id <= 4; ++id) {
      auto offer = std::make_shared<CharacterItemShopData>();
      offer->itemId = id;
      offer->locked = id != 1;
      offer->characterPrefab =
          std::make_shared<platform::Prefab>("Characters/Fighter" + std::to_string(id), "", nullptr);
      offers.push_back(offer);
    }
    // Fighter 2 is unlocked here though its offer is locked, 3 is locked in both, and 4 is left
    // out so that its offer's own flag has to decide.
    owned.characters = {{1, CharacterModel::Unlocked}, {2, CharacterModel::Unlocked}, {3, CharacterModel::Locked}};
  }
  void TearDown() override { platform::Runtime::RunResetHooks(); }

  ChosenFighter::Offers offers;
  Characters owned;
  platform::LogRecorder log;
};

TEST_F(ChosenFighterTest, TheRememberedFighterPlaysWhenItExistsAndIsOwnedElseTheFirstWithAWarning) {
  struct Case {
    std::int32_t remembered;
    std::int32_t expected;  // 0: nothing picked
    const char* warning;    // empty: none
  };
  // 0 stands for no choice and gives no pick and no warning. Fighter 3 exists but is locked, and 9
  // has no offer: both fall back to fighter 1, each with its own warning.
  for (const Case& c : {Case{0, 0, ""}, Case{2, 2, ""}, Case{1, 1, ""},
                        Case{3, 1, "The chosen fighter 3 is no longer owned; the first fighter (1) plays instead"},
                        Case{9, 1, "The chosen fighter 9 does not exist; the first fighter (1) plays instead"}}) {
    SCOPED_TRACE(c.remembered);
    // Without this, a warning from an earlier case could satisfy or fail a later one.
    log.Clear();
    PlayerPreferences::Current().fighter = c.remembered;
    const CharacterItemShopData* picked = ChosenFighter::Pick(offers, &owned);
    EXPECT_EQ(picked ? picked->itemId : 0, c.expected);
    if (*c.warning) {
      EXPECT_TRUE(log.Contains(platform::Log::Level::Warning, c.warning));
    } else {
      EXPECT_TRUE(log.entries().empty());
    }
  }
}

TEST_F(ChosenFighterTest, OwnershipComesFromTheStoredListAndAnOfferTheListLacksKeepsItsOwnFlag) {
  // Indexes are one below the ids: offers[1] is fighter 2.
  EXPECT_TRUE(ChosenFighter::IsOwned(*offers[1], &owned)) << "bought: the list says so, whatever the offer";
  EXPECT_FALSE(ChosenFighter::IsOwned(*offers[2], &owned));
  EXPECT_FALSE(ChosenFighter::IsOwned(*offers[3], &owned)) << "not in the list: the offer's own lock";
  offers[3]->locked = false;
  EXPECT_TRUE(ChosenFighter::IsOwned(*offers[3], &owned));
  // The same fighter 2 that the list called owned above. Without the list its offer's lock counts.
  EXPECT_FALSE(ChosenFighter::IsOwned(*offers[1], nullptr)) << "no list at all: the offers' flags";
}

TEST_F(ChosenFighterTest, ARememberedChoiceIsWrittenToTheSettingsFileAndRestoredOnceAtStartUp) {
  platform::testing::TempDirectory folder;
  const auto file = folder / PlayerPreferences::FileName;
  PlayerPreferences::Open(file);
  ChosenFighter::Remember(2);

  // Clears what is held in memory, so the 2 read below can only come from the file.
  PlayerPreferences::ResetStatics();  // a new process
  PlayerPreferences::Open(file);
  EXPECT_EQ(PlayerPreferences::Current().fighter, 2);
  ChosenFighter::Restore(offers, &owned);
  ASSERT_NE(GlobalGameSettings::Player1Prefab, nullptr);
  EXPECT_EQ(GlobalGameSettings::Player1Prefab->resourcePath(), "Characters/Fighter2");

  // A pick made in this process is not overridden by a later scene's start.
  GlobalGameSettings::Player1Prefab = offers[0]->characterPrefab;
  // The preferences still name fighter 2. Restore has to leave a prefab that is already set, or
  // the player's newer pick would be lost.
  ChosenFighter::Restore(offers, &owned);
  EXPECT_EQ(GlobalGameSettings::Player1Prefab->resourcePath(), "Characters/Fighter1");
}

}  // namespace
}  // namespace game
