/*
 * Keeps text records in one SQLite table and decides, when opening, whether they go to the save
 * file or to memory. OpenInDirectory makes the folder and OpenLocked takes the lock; depending on
 * its state the file is opened, copied into a memory store, or left alone. A file that fails to
 * open also ends in a memory store filled with whatever could be read from it. Afterwards each
 * operation calls RequireOpen first, runs its statement, and leaves through Fail on an error,
 * which notes why nothing was saved and throws StorageError.
 */
#include "platform/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <system_error>

#include "platform/Log.h"
#include "platform/storage/DataDirectory.h"

namespace platform {
namespace {

// A second copy of the game writing at the same moment waits this long before the
// write is reported as failed; the main loop must not stall for longer.
constexpr int kBusyTimeoutMilliseconds = 250;

// |systemError| is the errno behind the code: a full disk often shows as an I/O error.
StorageNotices::Unsaved Classify(int code, int systemError) {
  // The errno is looked at before the code, or a full disk reported as SQLITE_IOERR would end up
  // as Unavailable.
  if (systemError == ENOSPC || systemError == EDQUOT) return StorageNotices::Unsaved::DiskFull;
  if (systemError == EROFS) return StorageNotices::Unsaved::ReadOnly;
  // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and
  // 517 & 0xff is 5, SQLITE_BUSY.
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM: return StorageNotices::Unsaved::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return StorageNotices::Unsaved::Locked;
    case SQLITE_FULL: return StorageNotices::Unsaved::DiskFull;
    default: return StorageNotices::Unsaved::Unavailable;
  }
}

std::string Describe(int code, const char* detail) {
  std::string text;
  switch (code & 0xff) {
    case SQLITE_NOTADB: text = "it is not a save database"; break;
    case SQLITE_CORRUPT: text = "it is damaged"; break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: text = "it is locked by another process (is the game running twice?)"; break;
    case SQLITE_READONLY: text = "it is read-only"; break;
    case SQLITE_CANTOPEN: text = "it cannot be opened or created (is the directory there and writable?)"; break;
    case SQLITE_PERM: text = "access is denied"; break;
    case SQLITE_FULL: text = "the disk is full"; break;
    case SQLITE_IOERR: text = "the disk reported an error"; break;
    default: text = "SQLite error " + std::to_string(code); break;
  }
  if (detail && *detail) text += std::string(" (") + detail + ")";
  return text;
}

// Resets a statement when the call that used it ends, however it ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  // Runs after Fail has built its message, so the reset cannot disturb the error being reported.
  // Clearing the bindings matters because BindText binds without copying, and the caller's strings
  // may be gone by the next use.
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// SQLITE_STATIC makes SQLite keep only the pointer, so |text| must outlive the step that uses it.
// The length is passed as an int, hence the refusal above INT_MAX.
bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const std::string& path) : path_(path) {
  if (auto failure = Open(path)) {
    // Reported before falling back, because opening the memory database overwrites openFailure_
    // and openErrno_.
    notices().ReportUnsaved(Classify(openFailure_, openErrno_));
    FallBackToMemory("Could not open the save file \"" + path + "\": " + *failure + ".");
  } else {
    persistent_ = path != kInMemory;
  }
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenInDirectory(const std::filesystem::path& directory) {
  std::string problem;
  if (directory.empty()) {
    problem = "No data directory is known (no --data-dir, $RUMBLEROW_DATA_DIR, $XDG_DATA_HOME or $HOME).";
  } else {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // A directory that already exists is not an error for create_directories, so later starts come
    // through here as well.
    if (!error) return OpenLocked(directory);
    problem = "Could not create the data directory \"" + directory.string() + "\": " + error.message() + ".";
  }
  Log::Error(problem + " Progress is kept in memory for this session only.");
  // The path given here only names the save file in messages; nothing is opened under it.
  return InMemory(directory.empty() ? std::string(kInMemory) : (directory / kFileName).string(),
                  StorageNotices::Unsaved::Unavailable);
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenLocked(const std::filesystem::path& directory) {
  auto lock = std::make_unique<DataDirectoryLock>(directory);
  const std::string path = (directory / kFileName).string();
  using State = DataDirectoryLock::State;
  switch (lock->state()) {
    case State::Held: {
      auto store = std::make_unique<SqliteKeyValueStore>(path);
      // The store owns the lock from here on. Its destructor closes the database in its body,
      // before members are destroyed, so the lock is released only once the file is no longer in
      // use.
      store->lock_ = std::move(lock);
      return store;
    }
    case State::ReadOnly:
      // A directory we cannot lock is one we cannot write either; the store says why.
      return std::make_unique<SqliteKeyValueStore>(path);
    case State::HeldByAnotherCopy:
      // Never open the file: this copy's saves would overwrite the other's.
      Log::Error("The saves in \"" + directory.string() + "\" are in use: " + lock->problem() +
                 ". This copy does not open them.");
      return InMemory(path, StorageNotices::Unsaved::AnotherCopy);
    case State::NotAFile:
    case State::Refused: break;
  }
  // Unlocked, a second copy could write the same saves: this one reads them and writes nothing.
  auto store = InMemory(path, lock->state() == State::NotAFile ? StorageNotices::Unsaved::LockNotAFile
                                                               : StorageNotices::Unsaved::LockRefused);
  // The records go into the memory store through Set, so the player sees their progress while the
  // file is only read.
  const int copied = store->CopyRecordsFrom(path);
  Log::Error("The saves in \"" + directory.string() + "\" cannot be locked against a second copy: " + lock->problem() +
             ". " + std::to_string(copied) + " saved records were read; nothing is written to them this session.");
  return store;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::InMemory(const std::string& path,
                                                                   StorageNotices::Unsaved why) {
  // Built on the memory path, so persistent_ stays false; path_ is then replaced so that error
  // messages name the save file the player knows.
  auto store = std::make_unique<SqliteKeyValueStore>(kInMemory);
  store->path_ = path;
  store->notices().ReportUnsaved(why);
  return store;
}

SqliteKeyValueStore::~SqliteKeyValueStore() { Close(); }

// Returns nothing on success and the reason on failure. Each step runs only if those before it
// succeeded, and a failure closes everything again, so db_ is null after a failed Open.
std::optional<std::string> SqliteKeyValueStore::Open(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  NoteOpenFailure(rc);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails; the message is read from it
    // before Close releases it.
    std::string reason = Describe(rc, db_ ? sqlite3_errmsg(db_) : nullptr);
    Close();
    return reason;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);
  // Asked for read and write, SQLite may still settle for read-only on a file it cannot write, and
  // report success.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    NoteOpenFailure(SQLITE_READONLY);
    Close();
    return Describe(SQLITE_READONLY, nullptr);
  }

  auto exec = [this](const char* sql) -> std::optional<std::string> {
    char* message = nullptr;
    int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) return std::nullopt;
    NoteOpenFailure(code);
    // The text is copied into |reason| before sqlite3_free releases the message it came from.
    std::string reason = Describe(code, message ? message : sqlite3_errmsg(db_));
    sqlite3_free(message);
    return reason;
  };

  std::optional<std::string> failure;
  if (path != kInMemory) {
    // WAL keeps readers off the writer's pages and makes every commit one append.
    // synchronous=FULL syncs the log on each commit: NORMAL would already survive a
    // killed process, FULL also survives a power cut, and saves are rare enough
    // (a purchase, the end of a level) that one sync each costs nothing a player sees.
    sqlite3_stmt* mode = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(mode);
    std::string journal;
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(mode, 0);
      journal = text ? reinterpret_cast<const char*>(text) : "";
    } else {
      NoteOpenFailure(rc);
      failure = Describe(rc, sqlite3_errmsg(db_));
    }
    sqlite3_finalize(mode);
    if (!failure && journal != "wal") failure = "its journal cannot be switched to write-ahead mode";
    if (!failure) failure = exec("PRAGMA synchronous=FULL");
  }
  if (!failure) {
    // Must come before the statements are prepared, since preparing them looks up the table.
    failure = exec("CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
  }
  // Take and drop the write lock once, so a locked or unwritable file shows up now,
  // while there is still a choice, and not at the player's first save.
  if (!failure) failure = exec("BEGIN IMMEDIATE");
  if (!failure) failure = exec("COMMIT");

  auto prepare = [this](const char* sql, sqlite3_stmt** statement) -> std::optional<std::string> {
    int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (code == SQLITE_OK) return std::nullopt;
    NoteOpenFailure(code);
    return Describe(code, sqlite3_errmsg(db_));
  };
  if (!failure) failure = prepare("SELECT value FROM records WHERE key = ?1", &get_);
  if (!failure) {
    // One statement covers both new and existing keys: storing "5" under a key that holds "3"
    // leaves a single row with "5".
    failure = prepare(
        "INSERT INTO records (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
        &set_);
  }
  if (!failure) failure = prepare("SELECT 1 FROM records WHERE key = ?1", &has_);

  if (failure) Close();
  return failure;
}

// Call this before Close: the errno is read from the open connection, and the constructor needs
// both values after it is gone.
void SqliteKeyValueStore::NoteOpenFailure(int code) {
  openFailure_ = code;
  openErrno_ = db_ ? sqlite3_system_errno(db_) : 0;
}

// Statements are finalized first, because sqlite3_close refuses a connection that still has any.
// Null statements are accepted, so this works on a half-finished Open and when called twice.
void SqliteKeyValueStore::Close() {
  for (sqlite3_stmt** statement : {&get_, &set_, &has_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SqliteKeyValueStore::FallBackToMemory(const std::string& reason) {
  persistent_ = false;
  // A returned value means failure. db_ is then null, and later operations throw from RequireOpen.
  if (Open(kInMemory)) {
    Log::Error(reason + " No store could be opened at all; saving is disabled for this session.");
    return;
  }
  // path_ still names the file that failed to open, so its records are copied from there into the
  // new memory database.
  const int copied = CopyRecordsFrom(path_);
  Log::Error(reason + " The file was left untouched; " +
             (copied > 0 ? "what it holds was read, and changes are kept in memory for this session only."
                         : "progress is kept in memory for this session only."));
}

int SqliteKeyValueStore::CopyRecordsFrom(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return 0;
  std::string uri = "file:";
  for (char c : path) {
    // These characters have a meaning in a URI and would cut or change the path: "50%?.db" becomes
    // "50%25%3F.db". The buffer holds the percent sign, two hex digits and the closing zero.
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  // Read-only first, which still sees the write-ahead log; immutable when even that is refused
  // (a lock held, no way to make the shared-memory file): the file as it stands, so the player
  // at least sees the progress they have.
  int copied = CopyRecordsFromUri(uri + "?mode=ro");
  // Only a negative count leads to the second try; 0 means the file was read and gave no records.
  if (copied < 0) copied = CopyRecordsFromUri(uri + "?immutable=1");
  return copied < 0 ? 0 : copied;
}

// Returns the number of records taken over, or -1 when the source could not be read. Writes go
// through this store's own Set, so its database must already be open.
int SqliteKeyValueStore::CopyRecordsFromUri(const std::string& uri) {
  sqlite3* source = nullptr;
  sqlite3_stmt* rows = nullptr;
  int copied = -1;
  if (sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(source, "SELECT key, value FROM records", -1, &rows, nullptr) == SQLITE_OK) {
    copied = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
      const auto* key = static_cast<const char*>(sqlite3_column_blob(rows, 0));
      const auto* value = static_cast<const char*>(sqlite3_column_blob(rows, 1));
      if (!key) continue;
      const std::string k(key, static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)));
      // SQLite returns a null pointer for a zero-length value, so null becomes an empty text.
      const std::string v = value ? std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(rows, 1))) : "";
      try {
        Set(k, v);
        ++copied;
      } catch (const StorageError& failure) {
        // One record that cannot be stored is logged and passed over, and the rest are still
        // copied.
        Log::Warning("Could not take \"" + k + "\" over from the save file: " + failure.what());
      }
    }
    // An error before anything was copied counts as unreadable, so the caller can try again. If 3
    // records came over before the error, they are kept and 3 is returned.
    if (rc != SQLITE_DONE && copied == 0) copied = -1;
  }
  sqlite3_finalize(rows);
  sqlite3_close(source);
  return copied;
}

// Has to come first in each operation, since the statements are null whenever db_ is. |operation|
// completes the sentence "Cannot ...".
void SqliteKeyValueStore::RequireOpen(const std::string& operation) {
  if (!db_) notices().ReportUnsaved(StorageNotices::Unsaved::Unavailable);
  if (!db_) throw StorageError("Cannot " + operation + ": no save store is open.");
}

// Never returns, and callers rely on that. Call it before anything else touches db_, because the
// code, errno and message are those of the latest failed call.
void SqliteKeyValueStore::Fail(const std::string& what) {
  int code = sqlite3_extended_errcode(db_);
  notices().ReportUnsaved(Classify(code, sqlite3_system_errno(db_)));
  throw StorageError(what + " in \"" + path_ + "\": " + Describe(code, sqlite3_errmsg(db_)) + ".");
}

std::string SqliteKeyValueStore::Get(const std::string& key) {
  RequireOpen("read \"" + key + "\"");
  StatementUse use(get_);
  if (!BindText(get_, 1, key)) Fail("Could not read \"" + key + "\"");
  int rc = sqlite3_step(get_);
  // No row means the key is absent, which gives "" and not an error.
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) Fail("Could not read \"" + key + "\"");
  const auto* text = static_cast<const char*>(sqlite3_column_blob(get_, 0));
  int size = sqlite3_column_bytes(get_, 0);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Outside a transaction SQLite commits each statement by itself, so the write is complete when
// Write returns.
void SqliteKeyValueStore::Set(const std::string& key, const std::string& value) {
  RequireOpen("write \"" + key + "\"");
  Write(key, value);
}

// Shared by Set and SetAll; within SetAll's transaction nothing written here is kept until the
// COMMIT.
void SqliteKeyValueStore::Write(const std::string& key, const std::string& value) {
  StatementUse use(set_);
  if (!BindText(set_, 1, key) || !BindText(set_, 2, value)) Fail("Could not write \"" + key + "\"");
  if (sqlite3_step(set_) != SQLITE_DONE) Fail("Could not write \"" + key + "\"");
}

void SqliteKeyValueStore::SetAll(const Writes& writes) {
  std::string keys;
  // Builds the list for error messages: keys a and b give "a", "b".
  for (const auto& write : writes) keys += (keys.empty() ? "\"" : ", \"") + write.first + "\"";
  RequireOpen("write " + keys);
  // Takes the write lock at the start, so waiting for another writer happens here and not halfway
  // through the batch.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) Fail("Could not write " + keys);
  try {
    // Written in order, so if a key appears twice the later value wins.
    for (const auto& [key, value] : writes) Write(key, value);
    // A failed COMMIT can leave the transaction open; throwing inside the try sends it through the
    // rollback too.
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) Fail("Could not write " + keys);
  } catch (const StorageError&) {
    // Fail has read the reason already; the rollback would replace it.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// Tells an absent key from one stored with an empty value, which Get returns alike as "".
bool SqliteKeyValueStore::Has(const std::string& key) {
  RequireOpen("read \"" + key + "\"");
  StatementUse use(has_);
  if (!BindText(has_, 1, key)) Fail("Could not read \"" + key + "\"");
  int rc = sqlite3_step(has_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) Fail("Could not read \"" + key + "\"");
  return false;
}

std::vector<std::string> SqliteKeyValueStore::KeysStartingWith(const std::string& prefix) {
  RequireOpen("list the saved records");
  sqlite3_stmt* keys = nullptr;
  // substr, not LIKE: a prefix holding "%" or "_" means just that.
  if (sqlite3_prepare_v2(db_, "SELECT key FROM records WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key", -1, &keys,
                         nullptr) != SQLITE_OK) {
    Fail("Could not list the saved records");
  }
  std::vector<std::string> found;
  // A failed bind skips the loop and is reported by the same check as a failed step.
  int rc = BindText(keys, 1, prefix) ? SQLITE_ROW : SQLITE_ERROR;
  while (rc == SQLITE_ROW && (rc = sqlite3_step(keys)) == SQLITE_ROW) {
    const auto* key = static_cast<const char*>(sqlite3_column_blob(keys, 0));
    if (key) found.emplace_back(key, static_cast<std::size_t>(sqlite3_column_bytes(keys, 0)));
  }
  // Finalized before the check, because Fail throws and nothing else would release this statement.
  sqlite3_finalize(keys);
  if (rc != SQLITE_DONE) Fail("Could not list the saved records");
  return found;
}

// An empty path from Resolve is handled by OpenInDirectory, so the caller gets a store even when
// no directory is known.
std::unique_ptr<KeyValueStore> KeyValueStore::OpenDefault() {
  return SqliteKeyValueStore::OpenInDirectory(DataDirectory::Resolve());
}

}  // namespace platform
