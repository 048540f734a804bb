/*
 * Keeps string values in the browser's storage, or in a map in memory when the probe made at
 * opening finds storage refused. That one probe decides the mode for the store's whole life, and
 * each read, write and presence check branches on it. Failures of the browser calls surface as
 * StorageError, so callers of a persistent store must expect a throw.
 */
#include "app/web/BrowserKeyValueStore.h"

#include <cstdlib>

#include "platform/Log.h"

extern "C" {
// In library_rumblerow.js. Status codes: 0 done, 1 the storage is full, 2 storage is refused.
int rr_storage_probe();
char* rr_storage_get(const char* key, int* status);  // malloc'd, or null when absent
int rr_storage_set(const char* key, const char* value);
}

namespace app {
namespace {

constexpr int kDone = 0;
constexpr int kFull = 1;

}  // namespace

std::unique_ptr<BrowserKeyValueStore> BrowserKeyValueStore::Open() {
  const bool persistent = rr_storage_probe() == kDone;
  // The constructor is private, which std::make_unique could not reach, hence the plain new.
  std::unique_ptr<BrowserKeyValueStore> store(new BrowserKeyValueStore(persistent));
  if (!persistent) {
    platform::Log::Warning("storage: the browser refuses to keep data for this page; progress will not be kept");
    store->notices().ReportUnsaved(platform::StorageNotices::Unsaved::BrowserRefused);
  }
  return store;
}

std::string BrowserKeyValueStore::Get(const std::string& key) {
  if (!persistent_) {
    const auto it = memory_.find(key);
    return it == memory_.end() ? std::string() : it->second;
  }
  int status = kDone;
  char* value = rr_storage_get((kPrefix + key).c_str(), &status);
  // The status tells a failed read from an absent key: null with kDone just means absent and
  // yields an empty string. Has is the way to tell that from a stored empty value.
  if (status != kDone) throw platform::StorageError("cannot read '" + key + "' from the browser's storage");
  std::string out = value ? value : "";
  // The buffer is this side's to free once copied; freeing null does nothing.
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
  const int status = rr_storage_set((kPrefix + key).c_str(), value.c_str());
  if (status == kDone) return;
  // Reported before the throw, so the notice stands even when a caller catches the error and
  // carries on.
  notices().ReportUnsaved(status == kFull ? platform::StorageNotices::Unsaved::BrowserFull
                                          : platform::StorageNotices::Unsaved::BrowserRefused);
  throw platform::StorageError(status == kFull ? "the browser's storage is full; '" + key + "' was not saved"
                                               : "the browser refused to save '" + key + "'");
}

}  // namespace app

namespace platform {

std::unique_ptr<KeyValueStore> KeyValueStore::OpenDefault() { return app::BrowserKeyValueStore::Open(); }

}  // namespace platform
