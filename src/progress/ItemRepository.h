#pragma once
#include "progress/Inventory.h"
#include "progress/StoredRecord.h"

namespace game {

// Loads and saves the whole "inventory" record.
class ItemRepository {
 public:
  virtual ~ItemRepository() = default;
  // Never fails: a missing or unreadable record yields the starter inventory.
  virtual Inventory Load() = 0;
  // A failure is logged and leaves the stored record as it was.
  virtual void Save(const Inventory& inventory) = 0;
  // What Load would find, without the fallback and without logging.
  virtual StoredRecord<Inventory> Read() = 0;
};

}  // namespace game
