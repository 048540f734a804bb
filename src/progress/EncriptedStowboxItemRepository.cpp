/*
 * Stores the inventory as one Base64 JSON record, supplies the starter inventory as the fallback
 * for loading, and raises the saved event after the write call.
 */
#include "progress/EncriptedStowboxItemRepository.h"

namespace game {

Inventory EncriptedStowboxItemRepository::Load() {
  return StoredRecords::Load<Inventory>(Key, RecordEncoding::Base64Json, Inventory::Build(), "the starter inventory");
}

void EncriptedStowboxItemRepository::Save(const Inventory& inventory) {
  StoredRecords::Write(Key, inventory, RecordEncoding::Base64Json);
  OnInventorySaved.Raise(inventory);
}

StoredRecord<Inventory> EncriptedStowboxItemRepository::Read() {
  return StoredRecords::Read<Inventory>(Key, RecordEncoding::Base64Json);
}

}  // namespace game
