#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "progress/RecordJson.h"
#include "progress/StoredRecord.h"

namespace game {

// How far the player has come on each street: the best score, the furthest wave reached and
// whether every wave was cleared, which opens the next street. Kept under its own key of the
// store ("streets"), beside the three older records, which it leaves alone.
struct StreetProgress {
  static constexpr const char* Key = "streets";
  static constexpr std::int32_t kMaxWave = 999;

  struct Street {
    std::int32_t bestScore = 0;
    std::int32_t furthestWave = 0;  // 1-based; 0: never fought
    bool cleared = false;
  };

  std::map<std::string, Street> streets;

  Street Of(const std::string& name) const;
  // A run on |name| ended (or cleared its last wave) with |score| points at wave |wave|.
  void Record(const std::string& name, std::int32_t score, std::int32_t wave, bool cleared);
  // The first street of |order| is always open; each other one once the one before is cleared.
  bool IsOpen(const std::vector<std::string>& order, const std::string& name) const;

  RecordJson::Json ToJson() const;
  // Throws when |json| is not an object; a street that cannot be read is left out alone.
  static StreetProgress FromJson(const RecordJson::Json& json, RecordJson::ReadNotes& notes);

  static StreetProgress Load();
  // What the store holds, with what reading it left out: damaged, it is kept aside at start.
  static StoredRecord<StreetProgress> Read();
  static void Save(const StreetProgress& progress);
};

}  // namespace game
