/*
 * Pins down the counting rules of the inventory in memory, an ordered list in which a lookup takes
 * the first entry with the given key. The tests fill an inventory, add, remove or set counts, and
 * read the result through the lookups or as JSON; no store is involved. Limits apply when adding
 * to an existing entry, while a new entry or a set count is taken as given. Removing stops at zero
 * and keeps the entry, so the list holds its order and length as items are used up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "progress/Inventory.h"
#include "progress/InventoryConstants.h"

namespace game {
namespace {

constexpr std::int32_t kInt32Max = 2147483647;
// The literal 2147483648 does not fit in a 32-bit int, so negating it would yield a wider type;
// the subtraction stays within int.
constexpr std::int32_t kInt32Min = -2147483647 - 1;

// Keeps list order and repeated keys, so comparing the result also checks for misplaced or doubled
// entries.
std::vector<std::string> Names(const Inventory& inventory) {
  std::vector<std::string> names;
  for (const Item& item : inventory.items) names.push_back(item.itemName);
  return names;
}

TEST(InventoryTest, BuildIsTheStarterKitInOrder) {
  const Inventory inventory = Inventory::Build();
  EXPECT_EQ(Names(inventory),
            (std::vector<std::string>{"items.baseball", "items.knife", "items.gun", "items.health", "Points"}));
  for (const char* item : {"items.baseball", "items.knife", "items.gun", "items.health"}) {
    EXPECT_EQ(inventory.GetItemCount(item), 1) << item;
  }
  EXPECT_EQ(inventory.GetItemCount("Points"), 250);
}

struct AddCase {
  const char* name;
  bool stored;  // whether the inventory already has an entry
  std::int32_t before;
  std::int32_t added;
  std::int32_t after;
};

TEST(InventoryTest, AddingMergesAndStopsAtTheLimits) {
  // 998 + 5 is cut to 999. 5 + 2147483647 does not fit in 32 bits and must still end at 999, so
  // the sum may not wrap before the limit is applied. Points stop at 2147483646, one below the
  // largest value. Adding a negative amount is not held at zero: 0 and -3 give -3, and the lower
  // end is the smallest 32-bit value.
  const AddCase cases[] = {
      {"items.gun", true, 998, 5, 999},
      {"items.gun", true, 999, 1, 999},
      {"items.gun", true, 3, 4, 7},
      {"items.gun", false, 0, 5000, 5000},  // a new entry takes the count as it is
      {"items.gun", true, 5, kInt32Max, 999},
      {"items.gun", true, 0, -3, -3},
      {"items.gun", true, kInt32Min, -1, kInt32Min},
      {"Points", true, 2147483600, 500, 2147483646},
      {"Points", true, 2147483646, 1, 2147483646},
      {"Points", true, kInt32Max - 1, kInt32Max, 2147483646},
      {"Points", true, 100, 5000, 5100},
      {"Points", false, 0, kInt32Max, kInt32Max},
  };
  for (const auto& c : cases) {
    Inventory inventory;
    // The knife comes first so that both paths, merging and appending, must end with two entries
    // and the tested key last.
    inventory.AddItem("items.knife", 1);
    if (c.stored) inventory.items.push_back(Item{c.name, c.before});
    inventory.AddItem(c.name, c.added);
    EXPECT_EQ(inventory.GetItemCount(c.name), c.after) << c.name << " " << c.before << " + " << c.added;
    EXPECT_EQ(inventory.items.size(), 2u) << "one entry per key";
    EXPECT_EQ(inventory.items.back().itemName, c.name) << "new keys go at the end";
  }
}

TEST(InventoryTest, RemovingNeverGoesBelowZeroAndKeepsTheEntry) {
  Inventory inventory = Inventory::Build();
  // One knife minus three is held at 0. GetItem still finds the entry, while HasThisItem goes by
  // the count and answers no.
  inventory.RemoveItem("items.knife", 3);
  ASSERT_NE(inventory.GetItem("items.knife"), nullptr);
  EXPECT_EQ(inventory.GetItem("items.knife")->itemCount, 0);
  EXPECT_FALSE(inventory.HasThisItem("items.knife"));
  EXPECT_EQ(inventory.GetItemCount("items.knife"), 0);
  EXPECT_EQ(inventory.items.size(), 5u);
  RecordJson::ReadNotes notes;
  // The used-up entry has to survive the trip through JSON without a read note, or it would be
  // lost on the next load.
  EXPECT_EQ(inventory.ToJson().dump(), Inventory::FromJson(inventory.ToJson(), notes).ToJson().dump());
  EXPECT_TRUE(notes.empty());
  EXPECT_NE(inventory.ToJson().dump().find(R"({"itemName":"items.knife","itemCount":0})"), std::string::npos);

  inventory.RemoveItem("Points", kInt32Max);
  EXPECT_EQ(inventory.GetItemCount("Points"), 0);

  // The negative count is planted directly in the list. Removing from it lifts -5 to 0 instead of
  // lowering it further.
  inventory.items.push_back(Item{"items.bent", -5});
  inventory.RemoveItem("items.bent");
  EXPECT_EQ(inventory.GetItemCount("items.bent"), 0);
}

TEST(InventoryTest, RemovalsOfNothingAreIgnored) {
  Inventory inventory = Inventory::Build();
  const std::string before = inventory.ToJson().dump();
  inventory.RemoveItem("items.gun", 0);
  // If this were simply subtracted, removing -4 would hand out four guns.
  inventory.RemoveItem("items.gun", -4);
  inventory.RemoveItem("items.missing");
  inventory.RemoveItem("Items.Gun");  // keys are case-sensitive
  EXPECT_EQ(inventory.ToJson().dump(), before);
  inventory.RemoveItem("items.gun");
  EXPECT_EQ(inventory.GetItemCount("items.gun"), 0);
}

TEST(InventoryTest, UpdateItemCountSetsPositiveCountsOfKnownKeysOnly) {
  Inventory inventory = Inventory::Build();
  // Zero and negative counts are ignored rather than stored, so an entry cannot be emptied this
  // way; RemoveItem is what brings it to 0.
  inventory.UpdateItemCount("Points", 0);
  inventory.UpdateItemCount("Points", -10);
  EXPECT_EQ(inventory.GetItemCount("Points"), 250);
  inventory.UpdateItemCount("items.gun", 5000);  // no limit when setting
  EXPECT_EQ(inventory.GetItemCount("items.gun"), 5000);
  inventory.UpdateItemCount("items.new", 3);
  EXPECT_EQ(inventory.GetItem("items.new"), nullptr);
}

TEST(InventoryTest, LookupsTakeTheFirstEntryOfAKey) {
  Inventory inventory;
  EXPECT_FALSE(inventory.HasItems());
  // The first entry hides the second: its 0 makes HasThisItem answer no despite the 7 behind it,
  // and the addition below raises only the first.
  inventory.items = {Item{"items.gun", 0}, Item{"items.gun", 7}};
  EXPECT_TRUE(inventory.HasItems());
  EXPECT_FALSE(inventory.HasThisItem("items.gun"));
  inventory.AddItem("items.gun", 2);
  EXPECT_EQ(inventory.items[0].itemCount, 2);
  EXPECT_EQ(inventory.items[1].itemCount, 7);
}

TEST(InventoryTest, OnlyTheCoinEntryIsNotBuyable) {
  EXPECT_FALSE((Item{std::string(InventoryConstants::ItemPlayerPoints), 1}.IsBuyable()));
  EXPECT_TRUE((Item{"points", 1}.IsBuyable()));
  EXPECT_TRUE((Item{std::string(InventoryConstants::ItemFists), 1}.IsBuyable()));
}

}  // namespace
}  // namespace game
