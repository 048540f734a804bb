/*
 * Runs shop purchases on copies of the stored records: load, change the copy, store it. BuyItem
 * and Buy touch the inventory alone, while BuyCharacter changes the inventory and the character
 * list and sends both through one batch. Nothing is changed in memory that outlives a failed
 * write.
 */
#include "progress/InternalBuyer.h"

#include "platform/Log.h"
#include "progress/InventoryConstants.h"
#include "progress/StoredRecord.h"

namespace game {

InternalBuyer::InternalBuyer(std::shared_ptr<ItemRepository> items, std::shared_ptr<CharacterRepository> characters)
    : itemRepository(std::move(items)), characterRepository(std::move(characters)) {}

Inventory InternalBuyer::GetInventory() { return itemRepository->Load(); }

std::int32_t InternalBuyer::GetPointsFromInventory() {
  return GetInventory().GetItemCount(InventoryConstants::ItemPlayerPoints);
}

bool InternalBuyer::CanBuyItem(const ItemShopData& item) { return GetPointsFromInventory() >= item.itemValue; }

bool InternalBuyer::IsAtLimit(const ItemShopData& item) {
  // The probe exists only to ask IsBuyable about the name; its count of 0 plays no part.
  const Item probe{item.itemName, 0};
  return probe.IsBuyable() && GetInventory().GetItemCount(item.itemName) >= InventoryConstants::MaxSkillValue;
}

void InternalBuyer::Pay(Inventory& inventory, const ItemShopData& offer) {
  inventory.AddItem(offer.itemName, 1);
  // RemoveItem stops at 0 and ignores a price of 0 or less, so 30 coins against a price of 50
  // leave 0.
  inventory.RemoveItem(InventoryConstants::ItemPlayerPoints, offer.itemValue);
}

bool InternalBuyer::BuyItem(const ItemShopData& itemToBuy) {
  Inventory inventory = GetInventory();
  Pay(inventory, itemToBuy);
  return itemRepository->Save(inventory);
}

bool InternalBuyer::Buy(ItemShopData& item, const BuyCallback& buyCallback) {
  if (!BuyItem(item)) return false;
  // The callback runs only after the purchase is stored.
  if (buyCallback) buyCallback(item);
  return true;
}

bool InternalBuyer::BuyCharacter(const CharacterItemShopData& offer) {
  if (!characterRepository) {
    platform::Log::Error("InternalBuyer: no character repository; fighter " + std::to_string(offer.itemId) +
                         " was not bought.");
    return false;
  }
  Inventory inventory = GetInventory();
  Pay(inventory, offer);
  Characters characters = characterRepository->Load();
  CharacterModel* model = characters.GetCharacter(offer.itemId);
  if (!model) {
    // Paid for: an older or damaged list without this fighter must not keep them locked.
    characters.characters.push_back(CharacterModel{offer.itemId, CharacterModel::Unlocked});
    // The pointer is taken after push_back, which may move the models to new memory.
    model = &characters.characters.back();
  }
  model->locked = CharacterModel::Unlocked;
  platform::KeyValueStore::Writes batch;
  // Staging only fills the batch. If either record is refused, the batch is dropped and neither is
  // written.
  if (!itemRepository->Stage(inventory, batch) || !characterRepository->Stage(characters, batch)) return false;
  if (!StoredRecords::WriteAll(batch)) return false;
  // The batch bypasses ItemRepository::Save, which normally raises this, so listeners that follow
  // the coins are told here.
  ItemRepository::OnInventorySaved.Raise(inventory);
  return true;
}

}  // namespace game
