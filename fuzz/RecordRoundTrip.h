#pragma once
// parse → write → parse for one stored record: text the reader accepts must write out as text
// the reader accepts again, and that second read must write the same text (the record kept
// everything it read). Text it refuses must be refused with an exception, not a crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "FuzzSupport.h"
#include "progress/RecordJson.h"

namespace fuzz_support {

template <class Record>
int RecordRoundTrip(const uint8_t* data, size_t size) {
  QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string first;
  try {
    first = game::RecordJson::Write(Record::FromJson(game::RecordJson::Parse(text)).ToJson());
  } catch (const std::exception&) {
    return 0;  // refused as a whole: what the repository reports as Unreadable
  }
  std::string second;
  try {
    second = game::RecordJson::Write(Record::FromJson(game::RecordJson::Parse(first)).ToJson());
  } catch (const std::exception& e) {
    Fail("the record's own output is refused", first + "\n" + e.what());
  }
  if (first != second) Fail("parse/write is not stable", first + "\n--- then ---\n" + second);
  return 0;
}

}  // namespace fuzz_support
