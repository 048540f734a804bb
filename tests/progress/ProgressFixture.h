#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SqliteKeyValueStore.h"

namespace game::testing {

// An in-memory store whose reads or writes can be made to fail, standing in for a
// disk that stops answering.
class FaultyStore final : public platform::KeyValueStore {
 public:
  bool failReads = false;
  bool failWrites = false;
  // When set, the write of that many more keys succeeds and the next one fails, as a process
  // killed between two writes would. A batch fails whole, as the real store's does.
  int writesBeforeFailure = -1;
  int keysWritten = 0;

  std::string Get(const std::string& key) override {
    if (failReads) throw platform::StorageError("disk read error on \"" + key + "\"");
    return inner_.Get(key);
  }
  void Set(const std::string& key, const std::string& value) override { SetAll({{key, value}}); }
  void SetAll(const Writes& writes) override {
    const int after = keysWritten + static_cast<int>(writes.size());
    if (!writes.empty() && (failWrites || (writesBeforeFailure >= 0 && after > writesBeforeFailure))) {
      throw platform::StorageError("disk write error on \"" + writes.front().first + "\"");
    }
    inner_.SetAll(writes);
    keysWritten += static_cast<int>(writes.size());
  }
  bool Has(const std::string& key) override {
    if (failReads) throw platform::StorageError("disk read error on \"" + key + "\"");
    return inner_.Has(key);
  }
  std::vector<std::string> KeysStartingWith(const std::string& prefix) override {
    if (failReads) throw platform::StorageError("disk read error listing \"" + prefix + "\"");
    return inner_.KeysStartingWith(prefix);
  }

 private:
  platform::SqliteKeyValueStore inner_{platform::SqliteKeyValueStore::kInMemory};
};

// Each test gets an empty in-memory store as the process-wide default and a log recorder.
class ProgressFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = std::make_unique<FaultyStore>();
    faults = store.get();
    platform::KeyValueStore::SetDefault(std::move(store));
  }
  void TearDown() override { platform::KeyValueStore::ResetDefault(); }

  platform::KeyValueStore& store() { return platform::KeyValueStore::Default(); }
  // What is stored under |key|, read past any injected fault.
  std::string Stored(const std::string& key) {
    const bool failing = faults->failReads;
    faults->failReads = false;
    std::string value = store().Get(key);
    faults->failReads = failing;
    return value;
  }

  FaultyStore* faults = nullptr;
  platform::LogRecorder log;
};

}  // namespace game::testing
