/*
 * Works on a copy of the inventory in memory, from Init, which loads it, to SaveInventory, which
 * writes it back. Init must run first, as it sets the repository and the coin entry. RemoveItem
 * and UpdateItem compare the count before and after, and raise the event only on a real change.
 * Lent items join the same copy, while ownedBeforeLoan_ remembers what was owned so the save can
 * take the loan out again.
 */
#include "progress/PlayerInventory.h"

#include <algorithm>
#include <limits>

#include "platform/Log.h"
#include "progress/InventoryConstants.h"

namespace game {

void PlayerInventory::Init(std::shared_ptr<ItemRepository> repository) {
  itemRepository = std::move(repository);
  if (itemRepository) {
    inventory = itemRepository->Load();
  } else {
    platform::Log::Error("PlayerInventory: no item repository; the fighter starts with the starter inventory.");
    inventory = Inventory::Build();
  }
  // Adding 0 creates a coin entry where there is none; UpdateItemCount would ignore a key it does
  // not know.
  inventory.AddItem(InventoryConstants::ItemPlayerPoints, 0);
}

void PlayerInventory::RemoveItem(std::string_view itemName) {
  const std::int32_t before = inventory.GetItemCount(itemName);
  inventory.RemoveItem(itemName);
  RaiseIfChanged(itemName, before);
}

void PlayerInventory::RaiseIfChanged(std::string_view itemName, std::int32_t before) {
  const std::int32_t after = inventory.GetItemCount(itemName);
  if (after != before) onItemCountChanged.Raise(std::string(itemName), after);
}

bool PlayerInventory::HasItem(std::string_view itemName) const { return inventory.HasThisItem(itemName); }

std::int32_t PlayerInventory::GetItemCount(std::string_view itemName) const { return inventory.GetItemCount(itemName); }

void PlayerInventory::UpdateItem(std::string_view itemName, std::int32_t value) {
  const std::int32_t before = inventory.GetItemCount(itemName);
  inventory.UpdateItemCount(itemName, value);
  RaiseIfChanged(itemName, before);
}

void PlayerInventory::AddThePoints(std::int32_t value) {
  if (value < 0) return;
  if (!inventory.HasThisItem(InventoryConstants::ItemPlayerPoints)) {
    inventory.AddItem(InventoryConstants::ItemPlayerPoints, 0);
  }
  const std::int32_t current = inventory.GetItemCount(InventoryConstants::ItemPlayerPoints);
  // Summed in 64 bits so that an overflow shows: 2147483600 plus 100 is above 2147483647, so the
  // 2147483600 coins stay.
  const std::int64_t sum = static_cast<std::int64_t>(current) + value;
  const bool fits =
      sum <= std::numeric_limits<std::int32_t>::max() && static_cast<double>(sum) < InventoryConstants::MaxCoinValue;
  inventory.UpdateItemCount(InventoryConstants::ItemPlayerPoints, fits ? static_cast<std::int32_t>(sum) : current);
}

void PlayerInventory::LendForThisFight(std::string_view itemName, std::int32_t count) {
  if (count <= 0) return;
  const Item* owned = inventory.GetItem(itemName);
  // This must come before AddItem, or the loan would count as owned. try_emplace keeps the first
  // figure when the same item is lent again, for the same reason.
  ownedBeforeLoan_.try_emplace(std::string(itemName),
                               owned ? std::optional<std::int32_t>(owned->itemCount) : std::nullopt);
  inventory.AddItem(itemName, count);
}

void PlayerInventory::SaveInventory() {
  if (!itemRepository) {
    platform::Log::Error("PlayerInventory: no item repository; the inventory was not saved.");
    return;
  }
  // The trimming is done on a copy, so the lent items stay usable in the running fight.
  Inventory kept = inventory;
  for (const auto& [name, owned] : ownedBeforeLoan_) {
    Item* entry = kept.GetItem(name);
    if (!entry) continue;
    if (!owned) {
      // A structured binding cannot be captured by the browser build's compiler.
      const std::string& lent = name;
      std::erase_if(kept.items, [&lent](const Item& item) { return item.itemName == lent; });
    } else {
      // With 2 owned and 3 lent the kit starts at 5: after one use the 4 left are cut to 2, after
      // four uses the 1 left is kept.
      entry->itemCount = std::min(entry->itemCount, *owned);
    }
  }
  itemRepository->Save(kept);
}

}  // namespace game
