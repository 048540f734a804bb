#pragma once
#include "platform/Event.h"
#include "progress/Inventory.h"
#include "progress/StoredRecord.h"

namespace game {

// Loads and saves the whole "inventory" record.
class ItemRepository {
 public:
  // Raised after the stored inventory was written, so screens that show the coins can follow.
  static inline platform::Event<const Inventory&> OnInventorySaved;
  static void ResetStatics() { OnInventorySaved.Reset(); }

  virtual ~ItemRepository() = default;
  // Never fails: a missing or unreadable record yields the starter inventory.
  virtual Inventory Load() = 0;
  // A failure is logged and leaves the stored record as it was; true when it is stored.
  virtual bool Save(const Inventory& inventory) = 0;
  // Adds the write of |inventory| to |batch|, for a purchase that stores it with another record;
  // false when what is stored may not be written over (StoredRecords::Stage).
  virtual bool Stage(const Inventory& inventory, platform::KeyValueStore::Writes& batch) = 0;
  // What Load would find, without the fallback and without logging.
  virtual StoredRecord<Inventory> Read() = 0;
};

}  // namespace game
