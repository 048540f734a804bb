/*
 * Checks how the inventory loads, changes its counts, tells its listeners and reaches the store.
 * Spawn() builds a new inventory over the same store, so calling it again acts like a restart that
 * sees only what was saved. Removals, updates and earned coins stay in memory until
 * SaveInventory() is called. The helpers go through the encryption, which lets the tests write and
 * compare plain JSON.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "progress/CryptoUtils.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/PlayerInventory.h"
#include "progress/ProgressFixture.h"

namespace game {
namespace {

class PlayerInventoryTest : public testing::ProgressFixture {
 protected:
  // The reference points into player, and the next call destroys that inventory, so a reference
  // from an earlier call must not be used after it.
  PlayerInventory& Spawn() {
    player = std::make_unique<PlayerInventory>();
    player->Init(std::make_shared<EncriptedStowboxItemRepository>());
    return *player;
  }
  std::string StoredJson() { return CryptoUtils::DecryptBase64(Stored("inventory")); }
  void StoreCoins(std::int32_t coins) {
    // The literal stops right after "itemCount": so that the number can follow, and the tail
    // closes the item, the list and the record. StoreCoins(250) gives
    // {"items":[{"itemName":"Points","itemCount":250}]} before encryption.
    store().Set("inventory", CryptoUtils::EncryptBase64(R"({"items":[{"itemName":"Points","itemCount":)" +
                                                        std::to_string(coins) + "}]}"));
  }

  std::unique_ptr<PlayerInventory> player;
};

TEST_F(PlayerInventoryTest, InitAppendsAMissingCoinEntryAtTheEnd) {
  store().Set("inventory", CryptoUtils::EncryptBase64(R"({"items":[{"itemName":"items.gun","itemCount":2}]})"));
  PlayerInventory& inventory = Spawn();
  ASSERT_EQ(inventory.inventory.items.size(), 2u);
  EXPECT_EQ(inventory.inventory.items[1].itemName, "Points");
  EXPECT_EQ(inventory.inventory.items[1].itemCount, 0);
  EXPECT_EQ(StoredJson(), R"({"items":[{"itemName":"items.gun","itemCount":2}]})") << "loading writes nothing";
}

// What the HUD's badges listen to: every change of a count, told once with the new count, and
// nothing for a use that changes nothing.
TEST_F(PlayerInventoryTest, EveryChangedCountIsToldWithItsNewValueAndNoChangeIsSilent) {
  store().Set("inventory",
              CryptoUtils::EncryptBase64(
                  R"({"items":[{"itemName":"items.gun","itemCount":1},{"itemName":"items.health","itemCount":2}]})"));
  PlayerInventory& inventory = Spawn();
  std::vector<std::pair<std::string, std::int32_t>> told;
  // Subscribing after Spawn() keeps the coin entry that Init adds to this save out of the list.
  auto listening = inventory.onItemCountChanged.Subscribe(
      [&](const std::string& item, std::int32_t count) { told.emplace_back(item, count); });
  inventory.RemoveItem("items.health");
  inventory.RemoveItem("items.gun");
  inventory.RemoveItem("items.gun");    // already none
  inventory.RemoveItem("items.knife");  // never had one
  inventory.UpdateItem("items.health", 5);
  inventory.UpdateItem("items.health", 5);  // the same count again
  // Six calls, three entries: health goes 2 to 1, gun 1 to 0, the next two removals find nothing
  // to take, health goes 1 to 5, and the repeated 5 is no change.
  EXPECT_EQ(told, (std::vector<std::pair<std::string, std::int32_t>>{
                      {"items.health", 1}, {"items.gun", 0}, {"items.health", 5}}));
}

struct PointsCase {
  std::int32_t coins;
  std::int32_t earned;
  std::int32_t after;
};

TEST_F(PlayerInventoryTest, AddThePointsCreditsWhatFitsInThirtyTwoBits) {
  // The limit is 2147483647. 2147483640 + 10 would be three past it, and the whole credit is
  // dropped rather than cut down to fit. Negative earnings take nothing away: 100 and -5 leave
  // 100.
  const PointsCase cases[] = {
      {250, 38, 288},
      {2147483640, 10, 2147483640},  // the sum does not fit: the coins stay
      {2147483640, 7, 2147483647},   // fits exactly
      {100, -5, 100},
      {100, 0, 100},
  };
  for (const auto& c : cases) {
    // The coins must be stored before Spawn(), because Init is what loads them.
    StoreCoins(c.coins);
    PlayerInventory& inventory = Spawn();
    inventory.AddThePoints(c.earned);
    EXPECT_EQ(inventory.GetItemCount("Points"), c.after) << c.coins << " + " << c.earned;
  }
}

TEST_F(PlayerInventoryTest, AddThePointsCreatesTheCoinEntryWhenItIsMissing) {
  PlayerInventory inventory;  // never initialised: no coin entry at all
  // A credit of zero adds no coins but still creates the entry; the later calls must reuse it,
  // hence the single item after -5.
  inventory.AddThePoints(0);
  ASSERT_NE(inventory.inventory.GetItem("Points"), nullptr);
  EXPECT_EQ(inventory.GetItemCount("Points"), 0);
  inventory.AddThePoints(-5);
  EXPECT_EQ(inventory.inventory.items.size(), 1u);
  inventory.AddThePoints(12);
  EXPECT_EQ(inventory.GetItemCount("Points"), 12);
}

TEST_F(PlayerInventoryTest, UsedItemsAndEarnedCoinsAreStoredOnlyWhenSaved) {
  PlayerInventory& inventory = Spawn();  // fresh install: the starter kit
  ASSERT_TRUE(inventory.HasItem("items.gun"));
  inventory.RemoveItem("items.gun");
  EXPECT_FALSE(inventory.HasItem("items.gun"));
  inventory.RemoveItem("items.gun");
  EXPECT_EQ(inventory.GetItemCount("items.gun"), 0);
  // An update to zero is not taken: the starter knife stays at 1. Counts go down through
  // RemoveItem, as the gun's does above.
  inventory.UpdateItem("items.knife", 0);
  EXPECT_EQ(inventory.GetItemCount("items.knife"), 1);
  inventory.AddThePoints(76);
  EXPECT_FALSE(store().Has("inventory")) << "nothing is stored during the run";

  inventory.SaveInventory();
  // The used-up gun stays in its place with a count of 0 instead of leaving the list. The coins
  // are the starter 250 plus the 76 earned, 326.
  EXPECT_EQ(StoredJson(),
            R"({"items":[{"itemName":"items.baseball","itemCount":1},{"itemName":"items.knife","itemCount":1},)"
            R"({"itemName":"items.gun","itemCount":0},{"itemName":"items.health","itemCount":1},)"
            R"({"itemName":"Points","itemCount":326}]})");
  EXPECT_EQ(Spawn().GetItemCount("Points"), 326);
}

TEST_F(PlayerInventoryTest, SavingWithoutARepositoryIsLogged) {
  // Init is not called, so there is no repository to save through; the call must return and leave
  // an error in the log.
  PlayerInventory inventory;
  inventory.SaveInventory();
  EXPECT_TRUE(log.Contains(platform::Log::Level::Error, "not saved"));
  EXPECT_FALSE(store().Has("inventory"));
}

}  // namespace
}  // namespace game
