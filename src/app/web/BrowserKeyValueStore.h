#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/KeyValueStore.h"

namespace app {

// Saved progress in the browser's localStorage, one entry per key under a "rumblerow:" prefix.
// One setItem is one atomic write: it either replaces the value or, when the storage is full,
// fails and leaves the old one. A browser that refuses storage altogether (private modes,
// blocked site data) gets a store in memory: the game runs, and its menu says progress will not
// be kept (the store's notices). A full storage is still read, so the saves in it are the ones
// played with, and the menu says it is full. A batch (SetAll) is first
// written whole under one journal entry, then applied, then the journal is cleared: a tab
// closed half-way finishes the batch at the next start.
class BrowserKeyValueStore : public platform::KeyValueStore {
 public:
  static constexpr const char* kPrefix = "rumblerow:";
  // Outside kPrefix, so no record key can name it.
  static constexpr const char* kJournal = "rumblerow-batch";

  static std::unique_ptr<BrowserKeyValueStore> Open();

  std::string Get(const std::string& key) override;
  void Set(const std::string& key, const std::string& value) override;
  bool Has(const std::string& key) override;
  void SetAll(const Writes& writes) override;
  std::vector<std::string> KeysStartingWith(const std::string& prefix) override;
  bool persistent() const { return persistent_; }

 private:
  explicit BrowserKeyValueStore(bool persistent) : persistent_(persistent) {}
  // Stores |value| under the full localStorage name |name|.
  void Put(const std::string& name, const std::string& value);
  // Applies and clears a batch a closed tab left in the journal.
  void FinishInterruptedBatch();

  bool persistent_;
  std::map<std::string, std::string> memory_;  // when the browser keeps nothing
};

}  // namespace app
