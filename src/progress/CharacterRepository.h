#pragma once
#include "progress/Characters.h"
#include "progress/StoredRecord.h"

namespace game {

// Loads and saves the whole "characters" record.
class CharacterRepository {
 public:
  virtual ~CharacterRepository() = default;
  // Never fails: a missing or unreadable record yields an empty character list.
  virtual Characters Load() = 0;
  // A failure is logged and leaves the stored record as it was; true when it is stored.
  virtual bool Save(const Characters& characters) = 0;
  // Adds the write of |characters| to |batch|, for a purchase that stores it with another record;
  // false when what is stored may not be written over (StoredRecords::Stage).
  virtual bool Stage(const Characters& characters, platform::KeyValueStore::Writes& batch) = 0;
  // What Load would find, without the fallback and without logging.
  virtual StoredRecord<Characters> Read() = 0;
};

}  // namespace game
