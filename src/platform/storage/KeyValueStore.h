#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/StorageNotices.h"

namespace platform {

// A read or write the store could not carry out. Reading an absent key is not an
// error; failing to read at all is, so callers never mistake a broken store for a
// fresh install.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text keys to text values, kept across runs.
class KeyValueStore {
 public:
  // Key, value: the writes of one batch.
  using Writes = std::vector<std::pair<std::string, std::string>>;

  virtual ~KeyValueStore() = default;

  // The value under |key|, or "" when there is none. Throws StorageError when the
  // store cannot be read.
  virtual std::string Get(const std::string& key) = 0;
  // Stores |value| under |key| as one atomic write. When this returns the write is
  // durable; when it throws StorageError the previous value is still in place.
  virtual void Set(const std::string& key, const std::string& value) = 0;
  // Stores every value of |writes| as one atomic write, so what belongs together (coins and
  // what they bought) is never kept half: when this returns all of them are durable; when it
  // throws StorageError, or the process dies on the way, none of them is.
  virtual void SetAll(const Writes& writes) = 0;
  // Throws StorageError when the store cannot be read.
  virtual bool Has(const std::string& key) = 0;
  // Every key that starts with |prefix|, in text order. Throws StorageError when the store
  // cannot be read.
  virtual std::vector<std::string> KeysStartingWith(const std::string& prefix) = 0;

  // The process-wide store the game's repositories use. Opened on first use in the
  // data directory unless one was set; tests set an in-memory store.
  static KeyValueStore& Default();
  static void SetDefault(std::unique_ptr<KeyValueStore> store);
  // Drops the current default so the next Default() opens a new one.
  static void ResetDefault();

  // What the player is to be told about this store.
  StorageNotices& notices() { return notices_; }

 private:
  // Opens the default store when none was set. Defined beside the build's own store: SQLite in
  // the data directory on the desktop, browser storage on the web.
  static std::unique_ptr<KeyValueStore> OpenDefault();

  StorageNotices notices_;
};

}  // namespace platform
