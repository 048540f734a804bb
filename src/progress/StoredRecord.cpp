#include "progress/StoredRecord.h"

#include "platform/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/CryptoUtils.h"

namespace game {

const char* RecordStateName(RecordState state) {
  switch (state) {
    case RecordState::Loaded:
      return "loaded";
    case RecordState::Missing:
      return "missing";
    case RecordState::Unreadable:
      return "unreadable";
    case RecordState::StoreUnavailable:
      return "store unavailable";
  }
  return "unknown";
}

namespace StoredRecords {

StoredJson ReadJson(const std::string& key, RecordEncoding encoding) {
  StoredJson result;
  std::string text;
  try {
    text = platform::KeyValueStore::Default().Get(key);
  } catch (const std::exception& error) {
    result.state = RecordState::StoreUnavailable;
    result.problem = error.what();
    return result;
  }
  if (text.empty()) return result;
  try {
    result.json = RecordJson::Parse(encoding == RecordEncoding::Base64Json ? CryptoUtils::DecryptBase64(text) : text);
    result.state = RecordState::Loaded;
  } catch (const std::exception& error) {
    result.state = RecordState::Unreadable;
    result.problem = error.what();
  }
  return result;
}

void WriteJson(const std::string& key, const RecordJson::Json& json, RecordEncoding encoding) {
  try {
    std::string text = RecordJson::Write(json);
    if (encoding == RecordEncoding::Base64Json) text = CryptoUtils::EncryptBase64(text);
    platform::KeyValueStore::Default().Set(key, text);
  } catch (const std::exception& error) {
    platform::Log::Error("Could not save \"" + key + "\": " + error.what());
  }
}

void LogLoadFailure(const std::string& key, RecordState state, const std::string& problem, const char* fallback) {
  if (state == RecordState::Unreadable) {
    platform::Log::Error("The saved \"" + key + "\" could not be read (" + problem + "); using " + fallback +
                         ". The saved text is kept until the next save.");
  } else if (state == RecordState::StoreUnavailable) {
    platform::Log::Error("Could not load \"" + key + "\": " + problem + " Using " + fallback + ".");
  }
}

}  // namespace StoredRecords
}  // namespace game
