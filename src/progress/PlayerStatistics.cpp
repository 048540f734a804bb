#include "progress/PlayerStatistics.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using RecordJson::Json;

std::int32_t SaturatingAdd(std::int32_t total, std::int32_t more) {
  const std::int64_t sum = static_cast<std::int64_t>(total) + std::max(more, 0);
  return static_cast<std::int32_t>(std::min<std::int64_t>(sum, PlayerStatistics::kMaxCount));
}

double Seconds(const Json& object, RecordJson::ReadNotes& notes) {
  const auto found = object.find("secondsFought");
  if (found == object.end()) {
    notes.Repair("\"secondsFought\" is missing; read as 0");
    return 0.0;
  }
  const double value = found->is_number() ? found->get<double>() : -1.0;
  if (!std::isfinite(value) || value < 0.0 || value > PlayerStatistics::kMaxSeconds) {
    notes.Lose("\"secondsFought\" is " + RecordJson::Show(*found) + "; read as 0");
    return 0.0;
  }
  return value;
}

// The members of the object under |member|, each read by |read|; one that |read| refuses
// (returns false for) is left out alone.
template <class Read>
void Entries(const Json& json, const char* member, RecordJson::ReadNotes& notes, Read read) {
  const auto found = json.find(member);
  if (found == json.end()) {
    notes.Repair(std::string("\"") + member + "\" is missing; read as none");
    return;
  }
  if (!found->is_object()) {
    notes.Lose(std::string("\"") + member + "\" is " + RecordJson::Show(*found) + "; left out");
    return;
  }
  for (const auto& [name, entry] : found->items()) {
    const std::string where = std::string(member) + "[\"" + name + "\"]";
    if (name.empty()) {
      notes.Drop(where + " has no name");
    } else if (read(name, entry, where)) {
      ++notes.kept;
    }
  }
}

}  // namespace

void PlayerStatistics::Add(const Run& run) {
  runs = SaturatingAdd(runs, 1);
  totalScore = SaturatingAdd(totalScore, run.score);
  bestScore = std::max(bestScore, std::clamp(run.score, 0, kMaxCount));
  bossesBeaten = SaturatingAdd(bossesBeaten, run.bosses);
  secondsFought = std::min(secondsFought + std::max(run.seconds, 0.0), kMaxSeconds);
  if (!run.fighter.empty()) fighterRuns[run.fighter] = SaturatingAdd(fighterRuns[run.fighter], 1);
  if (run.street.empty()) return;
  Street& street = streets[run.street];
  if (!run.streetName.empty()) street.name = run.streetName;
  street.runs = SaturatingAdd(street.runs, 1);
  street.bestScore = std::max(street.bestScore, std::clamp(run.score, 0, kMaxCount));
  street.bestWave = std::max(street.bestWave, std::clamp(run.wave, 0, kMaxWave));
  street.kills = SaturatingAdd(street.kills, run.kills);
}

std::string PlayerStatistics::FavouriteFighter() const {
  std::string favourite;
  std::int32_t most = 0;
  for (const auto& [fighter, count] : fighterRuns) {
    if (count > most) {
      favourite = fighter;
      most = count;
    }
  }
  return favourite;
}

RecordJson::Json PlayerStatistics::ToJson() const {
  Json json = Json::object();
  json["runs"] = runs;
  json["totalScore"] = totalScore;
  json["bestScore"] = bestScore;
  json["bossesBeaten"] = bossesBeaten;
  json["secondsFought"] = secondsFought;
  json["fighters"] = Json::object();
  for (const auto& [fighter, count] : fighterRuns) json["fighters"][fighter] = count;
  json["streets"] = Json::object();
  for (const auto& [key, street] : streets) {
    json["streets"][key] = {{"name", street.name},
                            {"runs", street.runs},
                            {"bestScore", street.bestScore},
                            {"bestWave", street.bestWave},
                            {"kills", street.kills}};
  }
  return json;
}

PlayerStatistics PlayerStatistics::FromJson(const RecordJson::Json& json, RecordJson::ReadNotes& notes) {
  RecordJson::RequireObject(json, "");
  PlayerStatistics stats;
  stats.runs = RecordJson::Count(json, "runs", kMaxCount, "", notes);
  stats.totalScore = RecordJson::Count(json, "totalScore", kMaxCount, "", notes);
  stats.bestScore = RecordJson::Count(json, "bestScore", kMaxCount, "", notes);
  stats.bossesBeaten = RecordJson::Count(json, "bossesBeaten", kMaxCount, "", notes);
  stats.secondsFought = Seconds(json, notes);
  Entries(json, "fighters", notes, [&](const std::string& fighter, const Json& entry, const std::string& where) {
    const auto count = RecordJson::WholeNumber(entry);
    if (!count) {
      notes.Drop(where + " is " + RecordJson::Show(entry));
      return false;
    }
    stats.fighterRuns[fighter] = RecordJson::Clamp(*count, 0, kMaxCount, where, notes);
    return true;
  });
  Entries(json, "streets", notes, [&](const std::string& key, const Json& entry, const std::string& where) {
    if (!entry.is_object()) {
      notes.Drop(where + " is " + RecordJson::Show(entry));
      return false;
    }
    Street street;
    const auto name = entry.find("name");
    if (name != entry.end() && name->is_string()) {
      street.name = name->get<std::string>();
    } else {
      notes.Repair(where + ".name is missing; the street shows as " + key);
    }
    street.runs = RecordJson::Count(entry, "runs", kMaxCount, where, notes);
    street.bestScore = RecordJson::Count(entry, "bestScore", kMaxCount, where, notes);
    street.bestWave = RecordJson::Count(entry, "bestWave", kMaxWave, where, notes);
    street.kills = RecordJson::Count(entry, "kills", kMaxCount, where, notes);
    stats.streets[key] = street;
    return true;
  });
  return stats;
}

PlayerStatistics PlayerStatistics::Load() {
  return StoredRecords::Load<PlayerStatistics>(Key, RecordEncoding::Json, PlayerStatistics(), "no statistics yet");
}

StoredRecord<PlayerStatistics> PlayerStatistics::Read() {
  return StoredRecords::Read<PlayerStatistics>(Key, RecordEncoding::Json);
}

bool PlayerStatistics::Record(const Run& run) {
  StoredRecord<PlayerStatistics> stored = Read();
  if (stored.state == RecordState::StoreUnavailable) {
    StoredRecords::LogUnsaved(Key, stored.problem);
    return false;
  }
  StoredRecords::LogLoadProblems(Key, stored.state, stored.problem, stored.notes, stored.text, "no statistics yet");
  PlayerStatistics stats = stored.record ? std::move(*stored.record) : PlayerStatistics();
  stats.Add(run);
  // Write keeps a damaged text aside before it goes over it.
  return StoredRecords::Write(Key, stats, RecordEncoding::Json);
}

}  // namespace game
