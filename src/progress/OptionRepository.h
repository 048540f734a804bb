#pragma once
#include "progress/Options.h"
#include "progress/StoredRecord.h"

namespace game {

// Loads and saves the whole "options" record.
class OptionRepository {
 public:
  virtual ~OptionRepository() = default;
  // Never fails: a missing or unreadable record yields music and sound on.
  virtual Options Load() = 0;
  // A failure is logged and leaves the stored record as it was; true when it is stored.
  virtual bool Save(const Options& options) = 0;
  // What Load would find, without the fallback and without logging.
  virtual StoredRecord<Options> Read() = 0;
};

}  // namespace game
