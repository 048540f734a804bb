#pragma once
#include <exception>
#include <optional>
#include <string>

#include "progress/RecordJson.h"

namespace game {

// What reading a stored record found. The first-run check needs to tell a fresh
// install (Missing) from a damaged record (Unreadable) and from a store that could
// not be read at all, where writing defaults could overwrite good data.
enum class RecordState { Loaded, Missing, Unreadable, StoreUnavailable };

const char* RecordStateName(RecordState state);

template <class Record>
struct StoredRecord {
  RecordState state = RecordState::Missing;
  std::optional<Record> record;
  std::string problem;  // why it could not be read, for the log
};

// How a record's JSON is kept under its key.
enum class RecordEncoding { Json, Base64Json };

// The store side of the three repositories: one key, one whole record.
namespace StoredRecords {

struct StoredJson {
  RecordState state = RecordState::Missing;
  RecordJson::Json json;
  std::string problem;
};

// Reads and decodes the text under |key|; writes no log.
StoredJson ReadJson(const std::string& key, RecordEncoding encoding);
// Encodes and stores |json| under |key|; a failure is logged and the previous value stays.
void WriteJson(const std::string& key, const RecordJson::Json& json, RecordEncoding encoding);
// Logs why the record under |key| could not be loaded, when it was stored but unusable.
void LogLoadFailure(const std::string& key, RecordState state, const std::string& problem, const char* fallback);

template <class Record>
StoredRecord<Record> Read(const std::string& key, RecordEncoding encoding) {
  StoredJson stored = ReadJson(key, encoding);
  StoredRecord<Record> result{stored.state, std::nullopt, stored.problem};
  if (stored.state != RecordState::Loaded) return result;
  try {
    result.record = Record::FromJson(stored.json);
  } catch (const std::exception& error) {
    result.state = RecordState::Unreadable;
    result.problem = error.what();
  }
  return result;
}

}  // namespace StoredRecords
}  // namespace game
