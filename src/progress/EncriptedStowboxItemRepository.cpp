/*
 * Stores the inventory under one key through StoredRecords, with the same encoding for reading and
 * writing, so each method understands what the others stored.
 */
#include "progress/EncriptedStowboxItemRepository.h"

namespace game {

Inventory EncriptedStowboxItemRepository::Load() {
  return StoredRecords::Load<Inventory>(Key, RecordEncoding::Base64Json, Inventory::Build(), "the starter inventory");
}

bool EncriptedStowboxItemRepository::Save(const Inventory& inventory) {
  // Screens that follow the coins must not show what was not stored.
  if (!StoredRecords::Write(Key, inventory, RecordEncoding::Base64Json)) return false;
  OnInventorySaved.Raise(inventory);
  return true;
}

// Unlike Save, this raises no event; whoever writes the batch raises OnInventorySaved afterwards.
bool EncriptedStowboxItemRepository::Stage(const Inventory& inventory, platform::KeyValueStore::Writes& batch) {
  return StoredRecords::Stage(Key, inventory, RecordEncoding::Base64Json, batch);
}

StoredRecord<Inventory> EncriptedStowboxItemRepository::Read() {
  return StoredRecords::Read<Inventory>(Key, RecordEncoding::Base64Json);
}

}  // namespace game
