#include "progress/EncriptedStowboxItemRepository.h"

namespace game {

Inventory EncriptedStowboxItemRepository::Load() {
  StoredRecord<Inventory> stored = Read();
  if (stored.record) return *stored.record;
  StoredRecords::LogLoadFailure(Key, stored.state, stored.problem, "the starter inventory");
  return Inventory::Build();
}

void EncriptedStowboxItemRepository::Save(const Inventory& inventory) {
  StoredRecords::WriteJson(Key, inventory.ToJson(), RecordEncoding::Base64Json);
  OnInventorySaved.Raise(inventory);
}

StoredRecord<Inventory> EncriptedStowboxItemRepository::Read() {
  return StoredRecords::Read<Inventory>(Key, RecordEncoding::Base64Json);
}

}  // namespace game
