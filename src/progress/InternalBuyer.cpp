/*
 * Checks and makes purchases on a freshly loaded copy of the inventory, so the repository must not
 * be null.
 */
#include "progress/InternalBuyer.h"

#include "progress/InventoryConstants.h"

namespace game {

InternalBuyer::InternalBuyer(std::shared_ptr<ItemRepository> items) : itemRepository(std::move(items)) {}

Inventory InternalBuyer::GetInventory() { return itemRepository->Load(); }

std::int32_t InternalBuyer::GetPointsFromInventory() {
  return GetInventory().GetItemCount(InventoryConstants::ItemPlayerPoints);
}

bool InternalBuyer::CanBuyItem(const ItemShopData& item) { return GetPointsFromInventory() >= item.itemValue; }

// Both changes go into one save. With 250 coins a price of 100 leaves 150, and a price of 300
// leaves 0.
void InternalBuyer::BuyItem(const ItemShopData& itemToBuy) {
  Inventory inventory = GetInventory();
  inventory.AddItem(itemToBuy.itemName, 1);
  inventory.RemoveItem(InventoryConstants::ItemPlayerPoints, itemToBuy.itemValue);
  itemRepository->Save(inventory);
}

// The callback may be empty; it runs after the save.
void InternalBuyer::Buy(ItemShopData& item, const BuyCallback& buyCallback) {
  BuyItem(item);
  if (buyCallback) buyCallback(item);
}

}  // namespace game
