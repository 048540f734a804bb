#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/storage/KeyValueStore.h"

namespace app {

// Saved progress in the browser's localStorage, one entry per key under a "rumblerow:" prefix.
// One setItem is one atomic write: it either replaces the value or, when the storage is full,
// fails and leaves the old one. A browser that refuses storage altogether (private modes,
// blocked site data) gets a store in memory: the game runs, and its menu says progress will not
// be kept (the store's notices), as it does for a full storage.
class BrowserKeyValueStore : public platform::KeyValueStore {
 public:
  static constexpr const char* kPrefix = "rumblerow:";

  static std::unique_ptr<BrowserKeyValueStore> Open();

  std::string Get(const std::string& key) override;
  void Set(const std::string& key, const std::string& value) override;
  bool Has(const std::string& key) override;
  bool persistent() const { return persistent_; }

 private:
  explicit BrowserKeyValueStore(bool persistent) : persistent_(persistent) {}

  bool persistent_;
  std::map<std::string, std::string> memory_;  // when the browser keeps nothing
};

}  // namespace app
