/*
 * Keeps saves in the browser's storage through the rr_storage functions, or in memory_ when the
 * probe in Open() finds storage refused. That choice is made once, and each public method branches
 * on persistent_. Browser writes go through Put(), which turns a failed status into a notice and a
 * StorageError. SetAll() adds a journal around a group of writes, and Open() finishes a journal
 * left behind before it hands the store out.
 */
#include "app/web/BrowserKeyValueStore.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"

extern "C" {
// In library_rumblerow.js. Status codes: 0 done, 1 the storage is full, 2 storage is refused.
int rr_storage_probe();
char* rr_storage_get(const char* key, int* status);  // malloc'd, or null when absent
int rr_storage_set(const char* key, const char* value);
char* rr_storage_keys(const char* prefix, int* status);  // malloc'd, one key a line
}

namespace app {
namespace {

constexpr int kDone = 0;
constexpr int kFull = 1;

}  // namespace

std::unique_ptr<BrowserKeyValueStore> BrowserKeyValueStore::Open() {
  const int probe = rr_storage_probe();
  // A full storage is read as it is: the saves in it are the player's, only nothing new fits.
  const bool persistent = probe == kDone || probe == kFull;
  std::unique_ptr<BrowserKeyValueStore> store(new BrowserKeyValueStore(persistent));
  if (!persistent) {
    platform::Log::Warning("storage: the browser refuses to keep data for this page; progress will not be kept");
    store->notices().ReportUnsaved(platform::StorageNotices::Unsaved::BrowserRefused);
    return store;
  }
  if (probe == kFull) {
    platform::Log::Warning(
        "storage: the browser's storage is full; the saves are read, but new progress will not be kept");
    store->notices().ReportUnsaved(platform::StorageNotices::Unsaved::BrowserFull);
  }
  // A failure here does not stop the store from opening. The journal is emptied only after every
  // write in it has succeeded, so the next Open() tries the batch again.
  try {
    store->FinishInterruptedBatch();
  } catch (const platform::StorageError& error) {
    platform::Log::Error(std::string("storage: a batch of saves left unfinished could not be finished: ") +
                         error.what());
  }
  return store;
}

// An absent key and a stored empty string both give ""; Has() tells them apart. The browser's text
// is copied before it is freed, and free() accepts the null of an absent key.
std::string BrowserKeyValueStore::Get(const std::string& key) {
  if (!persistent_) {
    const auto it = memory_.find(key);
    return it == memory_.end() ? std::string() : it->second;
  }
  int status = kDone;
  char* value = rr_storage_get((kPrefix + key).c_str(), &status);
  if (status != kDone) throw platform::StorageError("cannot read '" + key + "' from the browser's storage");
  std::string out = value ? value : "";
  std::free(value);
  return out;
}

bool BrowserKeyValueStore::Has(const std::string& key) {
  if (!persistent_) return memory_.contains(key);
  int status = kDone;
  char* value = rr_storage_get((kPrefix + key).c_str(), &status);
  if (status != kDone) throw platform::StorageError("cannot read '" + key + "' from the browser's storage");
  const bool present = value != nullptr;
  std::free(value);
  return present;
}

void BrowserKeyValueStore::Set(const std::string& key, const std::string& value) {
  if (!persistent_) {
    memory_[key] = value;
    return;
  }
  Put(kPrefix + key, value);
}

// The notice is raised before the throw, so the player is told even if the caller handles the
// error. Any status other than done or full counts as refused.
void BrowserKeyValueStore::Put(const std::string& name, const std::string& value) {
  const int status = rr_storage_set(name.c_str(), value.c_str());
  if (status == kDone) return;
  notices().ReportUnsaved(status == kFull ? platform::StorageNotices::Unsaved::BrowserFull
                                          : platform::StorageNotices::Unsaved::BrowserRefused);
  throw platform::StorageError(status == kFull ? "the browser's storage is full; '" + name + "' was not saved"
                                               : "the browser refused to save '" + name + "'");
}

void BrowserKeyValueStore::SetAll(const Writes& writes) {
  if (!persistent_) {
    for (const auto& [key, value] : writes) memory_[key] = value;
    return;
  }
  nlohmann::json journal = nlohmann::json::array();
  Writes before;
  // The old values are read before anything is written, so a read error leaves the storage
  // untouched. Writes of a = 1 and b = 2 give the journal [["a","1"],["b","2"]], the shape
  // FinishInterruptedBatch() expects.
  for (const auto& [key, value] : writes) {
    journal.push_back({key, value});
    before.emplace_back(key, Get(key));
  }
  Put(kJournal, journal.dump());  // a full storage stops it here, nothing changed
  try {
    for (const auto& [key, value] : writes) Put(kPrefix + key, value);
  } catch (const platform::StorageError&) {
    // Back to where the batch began: the old values fitted before.
    for (const auto& [key, value] : before) rr_storage_set((kPrefix + key).c_str(), value.c_str());
    // Put() could throw here and replace the error that is about to be rethrown, so the storage is
    // called directly.
    rr_storage_set(kJournal, "");
    throw;
  }
  // This must come last: until the journal is empty, a restart writes the whole batch again, which
  // only repeats the same values.
  Put(kJournal, "");
}

void BrowserKeyValueStore::FinishInterruptedBatch() {
  int status = kDone;
  char* text = rr_storage_get(kJournal, &status);
  const std::string journal = text ? text : "";
  std::free(text);
  if (journal.empty()) return;
  // With exceptions off, broken text gives a discarded value, which is not an array, so nothing is
  // applied and the journal is just emptied.
  const auto writes = nlohmann::json::parse(journal, nullptr, false);
  if (writes.is_array()) {
    for (const auto& write : writes) {
      if (write.is_array() && write.size() == 2 && write[0].is_string() && write[1].is_string()) {
        Put(kPrefix + write[0].get<std::string>(), write[1].get<std::string>());
      }
    }
    platform::Log::Info("storage: finished a batch of saves the page was closed in the middle of");
  }
  Put(kJournal, "");
}

std::vector<std::string> BrowserKeyValueStore::KeysStartingWith(const std::string& prefix) {
  std::vector<std::string> keys;
  if (!persistent_) {
    // The map is sorted, so the matching keys stand together: the walk starts at the first
    // possible one and stops at the first that does not begin with `prefix`.
    for (auto it = memory_.lower_bound(prefix); it != memory_.end() && it->first.rfind(prefix, 0) == 0; ++it) {
      keys.push_back(it->first);
    }
    return keys;
  }
  int status = kDone;
  char* text = rr_storage_keys((kPrefix + prefix).c_str(), &status);
  if (status != kDone) throw platform::StorageError("cannot list the saves in the browser's storage");
  std::istringstream lines(text ? text : "");
  std::free(text);
  // Each line is taken as the part of the name after the prefix: for "slot", the line "1" becomes
  // "slot1". Sorting gives the same order as the map in memory.
  for (std::string key; std::getline(lines, key);) keys.push_back(prefix + key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace app

namespace platform {

// Defining this here makes the browser store the default in a program linked with this file.
std::unique_ptr<KeyValueStore> KeyValueStore::OpenDefault() { return app::BrowserKeyValueStore::Open(); }

}  // namespace platform
