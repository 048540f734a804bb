#pragma once
#include <exception>
#include <optional>
#include <string>

#include "platform/storage/KeyValueStore.h"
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
  std::string problem;          // why it could not be read at all, for the log
  RecordJson::ReadNotes notes;  // what reading it left out or repaired
  std::string text;             // the stored text, as it was

  // The stored text holds more than the record: it is kept aside before it is written over.
  bool Damaged() const { return state == RecordState::Unreadable || !notes.losses.empty(); }
  // Keeps a damaged text aside now (StoredRecords::KeepAside); true when there is nothing to keep.
  bool KeepAsideIfDamaged(const std::string& key) const;
};

// How a record's JSON is kept under its key.
enum class RecordEncoding { Json, Base64Json };

// The store side of the three repositories: one key, one whole record.
namespace StoredRecords {

struct StoredJson {
  RecordState state = RecordState::Missing;
  RecordJson::Json json;
  std::string problem;
  RecordJson::ReadNotes notes;
  std::string text;
};

// Reads and decodes the text under |key|; writes no log.
StoredJson ReadJson(const std::string& key, RecordEncoding encoding);
// Decodes a stored |text| as ReadJson does.
StoredJson DecodeJson(std::string text, RecordEncoding encoding);
// The stored text of |json|.
std::string Encode(const RecordJson::Json& json, RecordEncoding encoding);
// Stores every write in one atomic write; false, logged, when nothing was stored.
bool WriteAll(const platform::KeyValueStore::Writes& writes);
// The backups of |key| are "<key>.damaged.<UTC time>".
std::string BackupPrefix(const std::string& key);
// Copies |text| unchanged to a new backup of |key|, unless one holds it already, and tells the
// player (once a session) what reading it kept. False, logged, when the copy could not be made:
// then nothing may be written over |key|.
bool KeepAside(const std::string& key, const std::string& text, RecordState state, const RecordJson::ReadNotes& notes);
// Logs that |key| was not saved because what it holds could not be read first.
void LogUnsaved(const std::string& key, const std::string& problem);
// Logs, once per stored text, why the record under |key| could not be read in full.
void LogLoadProblems(const std::string& key, RecordState state, const std::string& problem,
                     const RecordJson::ReadNotes& notes, const std::string& text, const char* fallback);

// The record |stored| holds, as far as it can be read.
template <class Record>
StoredRecord<Record> FromStored(StoredJson stored) {
  StoredRecord<Record> result{stored.state, std::nullopt, stored.problem, stored.notes, stored.text};
  if (stored.state != RecordState::Loaded) return result;
  try {
    result.record = Record::FromJson(stored.json, result.notes);
  } catch (const std::exception& error) {
    result.state = RecordState::Unreadable;
    result.problem = error.what();
  }
  return result;
}

template <class Record>
StoredRecord<Record> Read(const std::string& key, RecordEncoding encoding) {
  return FromStored<Record>(ReadJson(key, encoding));
}

// The repositories' Load: the record, or |fallback| when there is none, with the problems logged.
template <class Record>
Record Load(const std::string& key, RecordEncoding encoding, Record fallback, const char* fallbackName) {
  StoredRecord<Record> stored = Read<Record>(key, encoding);
  LogLoadProblems(key, stored.state, stored.problem, stored.notes, stored.text, fallbackName);
  return stored.record ? std::move(*stored.record) : std::move(fallback);
}

// Adds the write of |record| under |key| to |batch|. What is stored now is never lost to it:
// a text that cannot be read in full is kept aside first, and when the store cannot even be
// read, or the damaged text could not be kept, the write is not added and this is false.
template <class Record>
bool Stage(const std::string& key, const Record& record, RecordEncoding encoding,
           platform::KeyValueStore::Writes& batch) {
  const StoredRecord<Record> current = Read<Record>(key, encoding);
  if (current.state == RecordState::StoreUnavailable) {
    LogUnsaved(key, current.problem);
    return false;
  }
  if (!current.KeepAsideIfDamaged(key)) return false;
  batch.emplace_back(key, Encode(record.ToJson(), encoding));
  return true;
}

// The repositories' Save: true when |record| is stored.
template <class Record>
bool Write(const std::string& key, const Record& record, RecordEncoding encoding) {
  platform::KeyValueStore::Writes batch;
  return Stage(key, record, encoding, batch) && WriteAll(batch);
}

}  // namespace StoredRecords

template <class Record>
bool StoredRecord<Record>::KeepAsideIfDamaged(const std::string& key) const {
  return !Damaged() || StoredRecords::KeepAside(key, text, state, notes);
}

}  // namespace game
