/*
 * Runs purchases and selections through ShopManager with the real repositories on the
 * fault-injecting store. A test stores coins, presses buy, and then checks the stored text, the
 * popup messages and whether the callback ran. An accepted purchase takes the price off the Points
 * entry and saves before it calls back, while a refused one shows a message and leaves the store
 * alone. Item and character purchases differ when a save fails: the item window is still called
 * back, the character window is not. A selection sets a global prefab and stores nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/registration/Registrations.h"
#include "platform/Runtime.h"
#include "progress/CryptoUtils.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/EncryptedStowboxCharacterRepository.h"
#include "progress/GlobalGameSettings.h"
#include "progress/ProgressFixture.h"
#include "progress/ShopManager.h"

namespace game {
namespace {

class ShopManagerTest : public testing::ProgressFixture {
 protected:
  void SetUp() override {
    // The base call comes first because it installs the store that the repositories given to the
    // shop read and write.
    ProgressFixture::SetUp();
    app::RegisterProgressTypes();
    shop.Init(std::make_shared<EncriptedStowboxItemRepository>(),
              std::make_shared<EncryptedStowboxCharacterRepository>(),
              [this](const std::string& message) { popups.push_back(message); });
    // The three refusal keys give three different texts, so comparing the popups shows which
    // reason was given and not just that something was shown.
    shop.getText = [](const std::string& key) -> std::string {
      if (key == "message.no.gold") return "Not enough coins";
      if (key == "message.max.items") return "Carrying the most";
      if (key == "message.not.saved") return "Not saved";
      return "text";
    };
    gun.itemId = 3;
    gun.itemName = "items.gun";
    gun.itemValue = 120;
    // As set here the fighter can be bought: available and still locked, for 1000 coins. Its
    // itemId matches the id in the characters record, and its itemName is the entry a purchase
    // adds to the inventory.
    fighter.itemId = 3;
    fighter.itemName = "characters.3";
    fighter.itemValue = 1000;
    fighter.available = true;
    fighter.locked = true;
    fighter.characterPrefab = std::make_shared<platform::Prefab>("Characters/Fighter3", "Fighter3.json", nullptr);
  }

  void TearDown() override {
    // GlobalGameSettings::Player1Prefab outlives the fixture, and the selection test expects it to
    // start out null. The hooks run while the test's store is still the default one.
    platform::Runtime::RunResetHooks();
    ProgressFixture::TearDown();
  }

  void StoreInventory(const std::string& json) { store().Set("inventory", CryptoUtils::EncryptBase64(json)); }
  std::string StoredInventory() { return CryptoUtils::DecryptBase64(Stored("inventory")); }
  // The gun stands before Points, and some tests compare the whole text after a purchase, so this
  // order is part of what they expect.
  void StoreCoins(std::int32_t coins, std::int32_t guns = 1) {
    StoreInventory(R"({"items":[{"itemName":"items.gun","itemCount":)" + std::to_string(guns) +
                   R"(},{"itemName":"Points","itemCount":)" + std::to_string(coins) + "}]}");
  }
  // A new repository reads the stored text, so the result does not depend on anything the shop
  // still holds in memory.
  Inventory Loaded() { return EncriptedStowboxItemRepository().Load(); }

  ShopManager shop;
  ItemShopData gun;
  CharacterItemShopData fighter;
  std::vector<std::string> popups;
  int callbacks = 0;
};

TEST_F(ShopManagerTest, CoinsEqualToThePriceBuyTheItemAndLeaveZero) {
  // The price is 120, so exactly enough is accepted. The Points entry stays in the list with a
  // count of 0.
  StoreCoins(120);
  shop.TryToBuyItem(gun, [this] { ++callbacks; });
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(popups.empty());
  EXPECT_EQ(StoredInventory(),
            R"({"items":[{"itemName":"items.gun","itemCount":2},{"itemName":"Points","itemCount":0}]})");
}

TEST_F(ShopManagerTest, CoinsOneBelowThePriceShowTheMessageAndChangeNothing) {
  StoreCoins(119);
  const std::string before = Stored("inventory");
  shop.TryToBuyItem(gun, [this] { ++callbacks; });
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(popups, std::vector<std::string>{"Not enough coins"});
  EXPECT_EQ(Stored("inventory"), before);
}

TEST_F(ShopManagerTest, AnItemAtItsLimitIsNotSoldAndCostsNothing) {
  // With 500 coins the price of 120 is covered, so only the limit of 999 can be the reason for the
  // refusal. Each of the three presses has to show its own message.
  StoreCoins(500, 999);
  const std::string before = Stored("inventory");
  for (int press = 0; press < 3; ++press) shop.TryToBuyItem(gun, [this] { ++callbacks; });
  EXPECT_EQ(Stored("inventory"), before);
  EXPECT_EQ(popups, std::vector<std::string>(3, "Carrying the most"));
  EXPECT_EQ(callbacks, 0);

  StoreCoins(500, 998);  // one below: the last one is sold
  popups.clear();
  shop.TryToBuyItem(gun, [this] { ++callbacks; });
  EXPECT_EQ(Loaded().GetItemCount("items.gun"), 999);
  EXPECT_EQ(Loaded().GetItemCount("Points"), 380);
  EXPECT_TRUE(popups.empty());
}

TEST_F(ShopManagerTest, ANewItemIsAppendedAndAFreshInstallBuysFromTheStarterCoins) {
  gun.itemName = "items.fists";
  gun.itemValue = 50;
  // Nothing is stored yet, so the purchase starts from the fallback inventory with 250 coins, and
  // 250 less 50 leaves 200. The new item goes behind the Points entry.
  shop.TryToBuyItem(gun, [this] { ++callbacks; });
  const Inventory inventory = Loaded();
  EXPECT_EQ(inventory.items.back().itemName, "items.fists");
  EXPECT_EQ(inventory.GetItemCount("items.fists"), 1);
  EXPECT_EQ(inventory.GetItemCount("Points"), 200);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(ShopManagerTest, AFailedSaveStillCallsTheWindowBackAndKeepsTheStoredCoins) {
  StoreCoins(300);
  const std::string before = Stored("inventory");
  faults->failWrites = true;
  shop.TryToBuyItem(gun, [this] { ++callbacks; });
  // The window is called back although the save failed, and the popup is what tells the player.
  // The stored 300 coins remain.
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(Stored("inventory"), before);
  EXPECT_EQ(popups, std::vector<std::string>{"Not saved"});
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "Could not save \"inventory\""));
}

TEST_F(ShopManagerTest, BuyingACharacterStoresTheCoinsTheEntryAndTheUnlock) {
  StoreCoins(1500);
  store().Set("characters", CryptoUtils::EncryptBase64(R"({"characters":[{"id":1,"locked":0},{"id":3,"locked":1}]})"));
  // The two records stored above were counted as well, so the counter starts again here to cover
  // the purchase alone.
  faults->keysWritten = 0;
  ItemShopData* handedBack = nullptr;
  // The callback gets the offer by reference, and comparing addresses shows that it is the
  // caller's own object and not a copy.
  shop.TryToBuyCharacter(fighter, [&](ItemShopData& offer) { handedBack = &offer; });
  EXPECT_EQ(handedBack, &fighter);
  EXPECT_EQ(Loaded().GetItemCount("characters.3"), 1);
  EXPECT_EQ(Loaded().GetItemCount("Points"), 500);
  EXPECT_EQ(CryptoUtils::DecryptBase64(Stored("characters")),
            R"({"characters":[{"id":1,"locked":0},{"id":3,"locked":0}]})");
  EXPECT_EQ(faults->keysWritten, 2) << "the two records and nothing else";
  EXPECT_TRUE(popups.empty());
}

// A kill or a full disk between storing the coins and storing the unlock must leave both as
// they were: no coins gone for a fighter still locked, no stray "characters.3" entry.
TEST_F(ShopManagerTest, AFailureBetweenTheTwoWritesOfACharacterPurchaseLeavesBothAsTheyWere) {
  StoreCoins(1500);
  store().Set("characters", CryptoUtils::EncryptBase64(R"({"characters":[{"id":1,"locked":0},{"id":3,"locked":1}]})"));
  const std::string inventoryBefore = Stored("inventory");
  const std::string charactersBefore = Stored("characters");
  // With 0 the first key written fails, with 1 a single key would get through. A batch of both
  // records counts as 2, which is above either limit, so it fails whole. Two separate saves would
  // pass the first one at limit 1 and change one record.
  for (const int writesThatGoThrough : {0, 1}) {
    SCOPED_TRACE(writesThatGoThrough);
    popups.clear();
    // The limit is compared with the running total, which the setup writes and earlier rounds may
    // have raised, so it has to start from 0.
    faults->keysWritten = 0;
    faults->writesBeforeFailure = writesThatGoThrough;
    shop.TryToBuyCharacter(fighter, [this](ItemShopData&) { ++callbacks; });
    EXPECT_EQ(Stored("inventory"), inventoryBefore);
    EXPECT_EQ(Stored("characters"), charactersBefore);
    EXPECT_EQ(popups, std::vector<std::string>{"Not saved"});
  }
  EXPECT_EQ(callbacks, 0) << "the window never hears of a purchase that was not stored";
}

struct CharacterCase {
  const char* what;
  bool available;
  bool locked;
  std::int32_t coins;
};

TEST_F(ShopManagerTest, ACharacterThatCannotBeBoughtShowsTheNoGoldMessage) {
  // The first two cases have 5000 coins for a price of 1000, so only the flags can refuse them.
  // The last has both flags right and 999 coins. All three share one message.
  const CharacterCase cases[] = {
      {"available but already owned", true, false, 5000},
      {"not available", false, true, 5000},
      {"one coin short", true, true, 999},
  };
  for (const auto& c : cases) {
    popups.clear();
    StoreCoins(c.coins);
    const std::string before = Stored("inventory");
    fighter.available = c.available;
    fighter.locked = c.locked;
    shop.TryToBuyCharacter(fighter, [this](ItemShopData&) { ++callbacks; });
    EXPECT_EQ(popups, std::vector<std::string>{"Not enough coins"}) << c.what;
    EXPECT_EQ(Stored("inventory"), before) << c.what;
  }
  EXPECT_EQ(callbacks, 0);
}

TEST_F(ShopManagerTest, SelectingTwiceSetsTheSameFighterAndCallsBackTwice) {
  // Collects the ids in call order, so a second selection that was skipped because the fighter is
  // already set would leave one entry instead of two.
  std::vector<std::int32_t> ids;
  fighter.locked = false;
  ASSERT_EQ(GlobalGameSettings::Player1Prefab, nullptr);
  shop.TryToSelectCharacter(fighter, [&](std::int32_t id) { ids.push_back(id); });
  EXPECT_EQ(GlobalGameSettings::Player1Prefab, fighter.characterPrefab);
  shop.TryToSelectCharacter(fighter, [&](std::int32_t id) {
    ids.push_back(id);
    EXPECT_EQ(GlobalGameSettings::Player1Prefab, fighter.characterPrefab) << "set before the callback";
  });
  EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 3}));
  EXPECT_EQ(GlobalGameSettings::Player1Prefab, fighter.characterPrefab);
  EXPECT_FALSE(store().Has("inventory")) << "a selection is not stored";
}

TEST_F(ShopManagerTest, WithoutAPopupHolderNothingIsShown) {
  StoreCoins(0);
  // No coins force a refusal, the path that would show a message. With the popup function emptied,
  // the shop has to check it before calling.
  shop.uiPopup = nullptr;
  shop.TryToBuyItem(gun, [this] { ++callbacks; });
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(Loaded().GetItemCount("Points"), 0);
}

TEST_F(ShopManagerTest, ABuyBeforeInitIsLoggedAndIgnored) {
  // This manager has no repositories yet, so the purchase has to stop and log before it touches
  // them.
  ShopManager uninitialised;
  uninitialised.TryToBuyItem(gun, [this] { ++callbacks; });
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "before Init"));
  EXPECT_FALSE(store().Has("inventory"));
}

}  // namespace
}  // namespace game
