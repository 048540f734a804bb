/*
 * Moves records between the key-value store and JSON, and protects stored text that could not be
 * read in full. ReadJson fetches the text and DecodeJson undoes the encoding and parses it,
 * collecting state, notes and problem in one StoredJson. Encode and WriteAll go the other way.
 * Before a damaged record is written over, KeepAside has to succeed, as it puts the old text under
 * a backup key. LogLoadProblems reports what a load ran into, once per stored text.
 */
#include "progress/StoredRecord.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <exception>
#include <string_view>

#include "platform/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/CryptoUtils.h"

namespace game {

const char* RecordStateName(RecordState state) {
  switch (state) {
    case RecordState::Loaded: return "loaded";
    case RecordState::Missing: return "missing";
    case RecordState::Unreadable: return "unreadable";
    case RecordState::StoreUnavailable: return "store unavailable";
  }
  // Reached just for a value outside the enum. As the switch has no default, compilers can warn
  // when a new state is given no name.
  return "unknown";
}

namespace StoredRecords {
namespace {

// The cast matters: isalnum is undefined for a negative char. The padding sign '=' is not counted
// as a digit, so it ends the readable run in DecodeBase64.
bool IsBase64Digit(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/'; }

// Base64 that was wrapped into lines (by hand, or by a tool) still holds the whole record; one
// cut short or damaged part-way holds what comes before the damage.
std::string DecodeBase64(const std::string& text, RecordJson::ReadNotes& notes) {
  try {
    return CryptoUtils::DecryptBase64(text);
  } catch (const std::exception&) {
  }
  std::string joined;
  for (char c : text) {
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t') joined += c;
  }
  // Equal sizes mean no whitespace was removed, and decoding the same text again would just fail
  // again.
  if (joined.size() != text.size()) {
    try {
      std::string decoded = CryptoUtils::DecryptBase64(joined);
      notes.Repair("the Base64 text is broken into lines; read as one");
      return decoded;
    } catch (const std::exception&) {
    }
  }
  std::size_t whole = 0;
  while (whole < joined.size() && IsBase64Digit(joined[whole])) ++whole;
  // Four digits encode three bytes, so only whole groups are used: with 10 good digits before the
  // damage, 10 - 10 % 4 = 8 are decoded into 6 bytes. The JSON then usually ends part-way, which
  // ParseSalvaging can handle.
  const std::size_t readable = whole - whole % 4;
  if (readable == 0) return CryptoUtils::DecryptBase64(joined);  // throws: nothing to read
  notes.Lose("the Base64 text is damaged after " + std::to_string(readable) + " of its " +
             std::to_string(joined.size()) + " characters; what comes before was read");
  return CryptoUtils::DecryptBase64(std::string_view(joined).substr(0, readable));
}

RecordJson::Json ParseSalvaging(const std::string& text, RecordJson::ReadNotes& notes) {
  try {
    return RecordJson::Parse(text);
  } catch (const std::exception& error) {
    // Held in a variable because a bare throw inside the inner handler would rethrow Salvage's
    // FormatError instead of this first one.
    const std::exception_ptr refused = std::current_exception();
    try {
      RecordJson::Json salvaged = RecordJson::Salvage(text, notes);
      // Salvage can succeed without a loss, for example on {"a":1}x, where it stops at the closing
      // brace. The note added here keeps such a text from passing as read whole.
      if (notes.losses.empty()) notes.Lose(std::string("the text could not be read whole (") + error.what() + ")");
      return salvaged;
    } catch (const RecordJson::FormatError&) {
      std::rethrow_exception(refused);  // not even the start of a record: the reader's own reason says more
    }
  }
}

// Fixed width and in UTC, so backup keys of one record sort by time as plain text. The 16
// characters fit the buffer with room to spare.
std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

}  // namespace

StoredJson ReadJson(const std::string& key, RecordEncoding encoding) {
  std::string text;
  try {
    // Only the fetch is inside this try, so StoreUnavailable means the store failed, while trouble
    // with the text itself ends as Unreadable in DecodeJson.
    text = platform::KeyValueStore::Default().Get(key);
  } catch (const std::exception& error) {
    StoredJson result;
    result.state = RecordState::StoreUnavailable;
    result.problem = error.what();
    return result;
  }
  return DecodeJson(std::move(text), encoding);
}

StoredJson DecodeJson(std::string text, RecordEncoding encoding) {
  StoredJson result;
  // Keeps the text as stored, still encoded, even when reading it fails, so that a backup can hold
  // exactly what was there.
  result.text = std::move(text);
  // Leaves before parsing, which would refuse an empty text and mark it Unreadable; the result
  // keeps its initial state.
  if (result.text.empty()) return result;
  try {
    result.json = ParseSalvaging(
        encoding == RecordEncoding::Base64Json ? DecodeBase64(result.text, result.notes) : result.text, result.notes);
    // Set after both decoding and parsing have returned. Loaded can still come with losses, so
    // callers must look at the notes too.
    result.state = RecordState::Loaded;
  } catch (const std::exception& error) {
    result.state = RecordState::Unreadable;
    result.problem = error.what();
  }
  return result;
}

std::string Encode(const RecordJson::Json& json, RecordEncoding encoding) {
  std::string text = RecordJson::Write(json);
  return encoding == RecordEncoding::Base64Json ? CryptoUtils::EncryptBase64(text) : text;
}

bool WriteAll(const platform::KeyValueStore::Writes& writes) {
  std::string keys;
  // Leaves the last quote open for the message to close: keys a and b give "a" and "b here, and
  // the error text adds the final quote.
  for (const auto& write : writes) keys += (keys.empty() ? "\"" : "\" and \"") + write.first;
  try {
    platform::KeyValueStore::Default().SetAll(writes);
    return true;
  } catch (const std::exception& error) {
    platform::Log::Error("Could not save " + keys + "\": " + error.what());
    return false;
  }
}

// For "statistics" this gives "statistics.damaged.", to which KeepAside adds the time.
// BackupHolding searches by the same prefix, so the two must stay in step.
std::string BackupPrefix(const std::string& key) { return key + ".damaged."; }

namespace {

// The backup of |key| that holds |text| already, or "".
std::string BackupHolding(platform::KeyValueStore& store, const std::string& key, const std::string& text) {
  for (const std::string& backup : store.KeysStartingWith(BackupPrefix(key))) {
    if (store.Get(backup) == text) return backup;
  }
  return {};
}

}  // namespace

bool KeepAside(const std::string& key, const std::string& text, RecordState state, const RecordJson::ReadNotes& notes) {
  auto& store = platform::KeyValueStore::Default();
  try {
    // An identical text kept earlier is reused, so repeated saves over the same damage do not pile
    // up copies.
    std::string backupKey = BackupHolding(store, key, text);
    if (backupKey.empty()) {
      const std::string base = BackupPrefix(key) + UtcStamp();
      backupKey = base;
      // Two different texts kept within one second would share a stamp; the second gets ".2", the
      // next ".3", and no earlier backup is overwritten.
      for (int n = 2; store.Has(backupKey); ++n) backupKey = base + "." + std::to_string(n);
      store.Set(backupKey, text);
      platform::Log::Warning("The saved \"" + key +
                             "\" could not be read in full; its text was kept unchanged under \"" + backupKey +
                             "\" before anything is saved over it.");
    }
    // Also runs for a reused backup, but reports each backup key a single time. The leading words
    // keep this entry apart from those LogLoadProblems makes.
    if (store.notices().FirstTime("kept aside\n" + backupKey)) {
      store.notices().ReportKeptAside(
          {key, backupKey, state == RecordState::Unreadable, notes.kept, notes.dropped, notes.corrected()});
    }
    // True means the text is held under a backup key and the record may be written over; after
    // false it must be left alone.
    return true;
  } catch (const std::exception& error) {
    platform::Log::Error("Could not keep the damaged \"" + key + "\" aside (" + error.what() +
                         "), so it was not written over.");
    return false;
  }
}

void LogUnsaved(const std::string& key, const std::string& problem) {
  platform::Log::Error("Could not save \"" + key + "\": what it holds could not be read first (" + problem +
                       "), so it was left as it was.");
}

void LogLoadProblems(const std::string& key, RecordState state, const std::string& problem,
                     const RecordJson::ReadNotes& notes, const std::string& text, const char* fallback) {
  if (state == RecordState::Missing || (state == RecordState::Loaded && notes.empty())) return;
  // Every holder of a record loads it; the player needs to hear about one stored text once.
  if (!platform::KeyValueStore::Default().notices().FirstTime(key + '\n' + problem + '\n' + text)) return;
  if (state == RecordState::Unreadable) {
    platform::Log::Error("The saved \"" + key + "\" could not be read (" + problem + "); using " + fallback +
                         ". Its text is kept aside before anything is saved over it.");
  } else if (state == RecordState::StoreUnavailable) {
    platform::Log::Error("Could not load \"" + key + "\": " + problem + " Using " + fallback + ".");
  }
  // A record that loaded with notes skips both branches above and is reported here alone. An
  // unreadable one may have notes as well, from the Base64 step.
  for (const std::string& loss : notes.losses) platform::Log::Warning("The saved \"" + key + "\": " + loss + ".");
  for (const std::string& repair : notes.repairs) platform::Log::Info("The saved \"" + key + "\": " + repair + ".");
}

}  // namespace StoredRecords
}  // namespace game
