#pragma once
// parse → write → parse for one stored record: text the reader accepts writes out as text it
// reads back with nothing left out or repaired and writes the same again; every entry of the
// stored list is either kept or reported as left out. Text it refuses must be refused with an
// exception, not a crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "FuzzSupport.h"
#include "progress/RecordJson.h"

namespace fuzz_support {

// |listMember| names the record's list ("items", "characters"), or is null for a record without one.
template <class Record, class Count>
int RecordRoundTrip(const uint8_t* data, size_t size, const char* listMember, Count entries) {
  QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::RecordJson::Json json;
  game::RecordJson::ReadNotes notes;
  std::string first;
  try {
    json = game::RecordJson::Parse(text);
    const Record record = Record::FromJson(json, notes);
    if (listMember && entries(record) + static_cast<std::size_t>(notes.dropped) != json.at(listMember).size()) {
      Fail("an entry was neither kept nor reported", text);
    }
    first = game::RecordJson::Write(record.ToJson());
  } catch (const std::exception&) {
    return 0;  // refused as a whole: what the repository reports as Unreadable
  }
  std::string second;
  game::RecordJson::ReadNotes again;
  try {
    second = game::RecordJson::Write(Record::FromJson(game::RecordJson::Parse(first), again).ToJson());
  } catch (const std::exception& e) {
    Fail("the record's own output is refused", first + "\n" + e.what());
  }
  if (!again.empty()) Fail("the record's own output needs salvage", first);
  if (first != second) Fail("parse/write is not stable", first + "\n--- then ---\n" + second);
  return 0;
}

}  // namespace fuzz_support
