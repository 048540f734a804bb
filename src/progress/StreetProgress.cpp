/*
 * Keeps each street's results in a map by name and turns that map into one JSON object for the
 * store and back. Record only ever raises what is held, and IsOpen works out access from the
 * cleared flags, so no open state is stored. Save writes the whole map over the old record: load,
 * change and save the same object, or streets missing from it are lost.
 */
#include "progress/StreetProgress.h"

#include <algorithm>
#include <limits>

#include "progress/StoredRecord.h"

namespace game {

// An unknown name gives a default Street without adding it to the map, so asking never creates an
// entry for ToJson to store.
StreetProgress::Street StreetProgress::Of(const std::string& name) const {
  const auto found = streets.find(name);
  return found == streets.end() ? Street{} : found->second;
}

void StreetProgress::Record(const std::string& name, std::int32_t score, std::int32_t wave, bool cleared) {
  if (name.empty()) return;
  Street& street = streets[name];
  // A weaker run changes nothing: with 500 stored, a score of 300 or -20 leaves 500.
  street.bestScore = std::max(street.bestScore, std::max(score, 0));
  street.furthestWave = std::max(street.furthestWave, std::clamp(wave, 0, kMaxWave));
  street.cleared = street.cleared || cleared;
}

bool StreetProgress::IsOpen(const std::vector<std::string>& order, const std::string& name) const {
  const auto at = std::find(order.begin(), order.end(), name);
  if (at == order.end()) return false;
  return at == order.begin() || Of(*(at - 1)).cleared;
}

RecordJson::Json StreetProgress::ToJson() const {
  RecordJson::Json json = RecordJson::Json::object();
  for (const auto& [name, street] : streets) {
    json[name] = {{"bestScore", street.bestScore}, {"furthestWave", street.furthestWave}, {"cleared", street.cleared}};
  }
  return json;
}

StreetProgress StreetProgress::FromJson(const RecordJson::Json& json, RecordJson::ReadNotes& notes) {
  // A throw here makes FromStored report the whole record as Unreadable, while a bad entry below
  // costs only its own street.
  RecordJson::RequireObject(json, "");
  StreetProgress progress;
  for (const auto& [name, entry] : json.items()) {
    const std::string where = "\"" + name + "\"";
    if (!entry.is_object()) {
      notes.Drop(where + " is " + RecordJson::Show(entry));
      continue;
    }
    Street street;
    street.bestScore =
        RecordJson::Count(entry, "bestScore", std::numeric_limits<std::int32_t>::max() - 1, where, notes);
    street.furthestWave = RecordJson::Count(entry, "furthestWave", kMaxWave, where, notes);
    const auto cleared = entry.find("cleared");
    if (cleared != entry.end() && !cleared->is_boolean())
      notes.Lose(where + ".cleared is " + RecordJson::Show(*cleared) + "; read as not cleared");
    street.cleared = cleared != entry.end() && cleared->is_boolean() && cleared->get<bool>();
    progress.streets[name] = street;
    ++notes.kept;
  }
  return progress;
}

StreetProgress StreetProgress::Load() {
  return StoredRecords::Load<StreetProgress>(Key, RecordEncoding::Json, StreetProgress(), "no street played yet");
}

StoredRecord<StreetProgress> StreetProgress::Read() {
  return StoredRecords::Read<StreetProgress>(Key, RecordEncoding::Json);
}

void StreetProgress::Save(const StreetProgress& progress) { StoredRecords::Write(Key, progress, RecordEncoding::Json); }

}  // namespace game
