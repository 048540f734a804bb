#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The key/value store on disk: one SQLite file, write-ahead journal, every Set its own
// transaction (a SetAll one for all its writes), synced before it returns, so a killed
// process or a power cut leaves each record at its previous or its new value.
class SqliteKeyValueStore final : public KeyValueStore {
 public:
  static constexpr const char* kInMemory = ":memory:";
  static constexpr const char* kFileName = "progress.db";

  // Opens the store file at |path|, creating it when missing; ":memory:" keeps
  // everything in memory. A file that cannot be used (not a database, locked,
  // read-only, unreachable) is left untouched: the reason is logged and the store
  // carries on in memory, so the game still runs.
  explicit SqliteKeyValueStore(const std::string& path);
  // The store file kFileName in |directory|, which is created when missing. The store holds
  // the directory's lock for as long as it lives; when another copy of the game holds it, the
  // file is not opened and the store keeps to memory; when the lock cannot be taken for any
  // other reason than a read-only directory, the file is read into memory and never written.
  static std::unique_ptr<SqliteKeyValueStore> OpenInDirectory(const std::filesystem::path& directory);

  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  std::string Get(const std::string& key) override;
  void Set(const std::string& key, const std::string& value) override;
  void SetAll(const Writes& writes) override;
  bool Has(const std::string& key) override;
  std::vector<std::string> KeysStartingWith(const std::string& prefix) override;

  // False when the data lives in memory, asked for or as a fallback.
  bool persistent() const { return persistent_; }
  // The path that was asked for, also when the store fell back to memory.
  const std::string& path() const { return path_; }

 private:
  // Returns why |path| cannot serve as the store, or nothing when it is open.
  std::optional<std::string> Open(const std::string& path);
  void Close();
  void FallBackToMemory(const std::string& reason);
  // Copies every record of the store file at |path| into this store; returns how many.
  int CopyRecordsFrom(const std::string& path);
  // -1 when the file behind |uri| could not be read at all.
  int CopyRecordsFromUri(const std::string& uri);
  static std::unique_ptr<SqliteKeyValueStore> OpenLocked(const std::filesystem::path& directory);
  // A store in memory standing in for the file at |path|, which is not written for |why|.
  static std::unique_ptr<SqliteKeyValueStore> InMemory(const std::string& path, StorageNotices::Unsaved why);
  void RequireOpen(const std::string& operation);
  [[noreturn]] void Fail(const std::string& what);
  void Write(const std::string& key, const std::string& value);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* has_ = nullptr;
  std::string path_;
  bool persistent_ = false;
  void NoteOpenFailure(int code);
  int openFailure_ = 0;  // the SQLite code of the last failed open step
  int openErrno_ = 0;    // and the system's error behind it
  std::unique_ptr<DataDirectoryLock> lock_;
};

}  // namespace platform
