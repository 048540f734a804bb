#pragma once
#include "progress/ItemRepository.h"

namespace game {

// "inventory" in the platform's key/value store, as Base64 of its JSON.
class EncriptedStowboxItemRepository final : public ItemRepository {
 public:
  static constexpr const char* Key = "inventory";

  Inventory Load() override;
  bool Save(const Inventory& inventory) override;
  bool Stage(const Inventory& inventory, platform::KeyValueStore::Writes& batch) override;
  StoredRecord<Inventory> Read() override;
};

}  // namespace game
