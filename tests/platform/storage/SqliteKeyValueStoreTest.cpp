/*
 * Exercises SqliteKeyValueStore against real files, from ordinary reads and writes to files it
 * cannot open or write. A store that cannot use its file reports persistent() as false, logs the
 * reason and goes on in memory, and the tests then compare the file with what it held before. A
 * failed write on a persistent store throws StorageError instead and leaves the old value.
 * OtherConnection plays a competing process, and forked children carry the checks that need
 * reduced rights or a file size limit, reporting back through their exit status.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/Log.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "platform/storage/StorageTestSupport.h"

namespace platform {
namespace {

using testing::TempDirectory;

// Gives an empty string when the file cannot be opened. Binary mode keeps the bytes exact for the
// before-and-after comparisons.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // a store opens it.
  std::ofstream(file, std::ios::binary) << bytes;
}

// A second connection to the same file, as another copy of the game would hold.
class OtherConnection {
 public:
  explicit OtherConnection(const std::filesystem::path& file) {
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
  }
  ~OtherConnection() { sqlite3_close(db_); }
  // Takes several statements separated by semicolons. SQLite stops at the first that fails, and
  // its result code is what comes back.
  int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  // Gives the first column of the first row, or an empty string when the query fails to compile or
  // yields no row.
  std::string Text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      // The text belongs to the statement, so it is copied before the statement is finalized.
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return result;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST(SqliteKeyValueStoreTest, KeepsAnyTextUnderAnyKey) {
  SqliteKeyValueStore store(SqliteKeyValueStore::kInMemory);
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.Get("inventory"), "");
  EXPECT_FALSE(store.Has("inventory"));

  // The explicit length of 10 keeps the text after the NUL, where a plain literal would end at
  // "nul". The UTF-8 literal is split because the "a" of "and" would otherwise be read as another
  // hex digit of \xB1.
  const std::string awkward[] = {"plain",
                                 "'; DROP TABLE records; --",
                                 "\"quoted\" ?1 %s",
                                 std::string("nul\0inside", 10),
                                 "\xC3\xB1"
                                 "and\xE2\x82\xAC",
                                 std::string(200000, 'z')};
  for (const std::string& text : awkward) {
    // Each text serves once as a key and once as a value. The shared key "value" is overwritten on
    // every pass, so the texts must also replace one another properly.
    store.Set(text, "value of " + text);
    store.Set("value", text);
    EXPECT_EQ(store.Get(text), "value of " + text);
    EXPECT_EQ(store.Get("value"), text);
  }
  EXPECT_TRUE(store.Has("'; DROP TABLE records; --"));
  store.Set("empty", "");
  // Get returns "" both for a missing key and for a stored empty text; Has tells the two apart.
  EXPECT_TRUE(store.Has("empty"));
  EXPECT_EQ(store.Get("empty"), "");
  EXPECT_FALSE(store.Has("Plain")) << "keys are case-sensitive";
}

TEST(SqliteKeyValueStoreTest, AFileStoreKeepsItsRecordsAcrossOpens) {
  TempDirectory directory;
  // None of these three levels exists yet, so opening the store has to create the whole chain.
  const auto nested = directory / "not" / "there" / "yet";
  LogRecorder log;
  {
    auto store = SqliteKeyValueStore::OpenInDirectory(nested);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->path(), (nested / SqliteKeyValueStore::kFileName).string());
    store->Set("options", R"({"music":1,"sound":1})");
    // The second Set on the same key must replace the first, which the reopened store confirms
    // below.
    store->Set("options", R"({"music":0,"sound":1})");
  }
  EXPECT_TRUE(log.entries().empty());
  ASSERT_TRUE(std::filesystem::exists(nested / SqliteKeyValueStore::kFileName));
  SqliteKeyValueStore reopened((nested / SqliteKeyValueStore::kFileName).string());
  EXPECT_EQ(reopened.Get("options"), R"({"music":0,"sound":1})");

  OtherConnection other(nested / SqliteKeyValueStore::kFileName);
  // WAL mode is recorded in the database file, so a plain connection that never asked for it still
  // reports it.
  EXPECT_EQ(other.Text("PRAGMA journal_mode"), "wal");
}

TEST(SqliteKeyValueStoreTest, AFileThatIsNotADatabaseIsLeftUntouched) {
  TempDirectory directory;
  const auto file = directory / SqliteKeyValueStore::kFileName;
  // The text does not begin with the SQLite file header, so the file cannot be taken for a
  // database.
  const std::string bytes = "These are my notes, not a save game.\n" + std::string(5000, '#');
  WriteBytes(file, bytes);

  LogRecorder log;
  auto store = SqliteKeyValueStore::OpenInDirectory(directory.path());
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(log.Contains(Log::Level::Error,
                           "Could not open the save file \"" + file.string() + "\": it is not a save database"));
  EXPECT_TRUE(log.Contains("kept in memory"));

  // The game runs on in memory.
  store->Set("inventory", "abc");
  EXPECT_EQ(store->Get("inventory"), "abc");
  // Closes the store before the file is compared, so anything written on closing would show up
  // too.
  store.reset();
  EXPECT_EQ(ReadBytes(file), bytes);
  EXPECT_FALSE(std::filesystem::exists(directory / (std::string(SqliteKeyValueStore::kFileName) + "-wal")));
}

TEST(SqliteKeyValueStoreTest, ADatabaseLockedByAnotherProcessFallsBackAndIsKept) {
  TempDirectory directory;
  const auto file = directory / SqliteKeyValueStore::kFileName;
  { SqliteKeyValueStore(file.string()).Set("options", "kept"); }

  OtherConnection other(file);
  // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode, set
  // before the first access, shuts them out as well, so the store cannot use the file normally.
  // The UPDATE leaves the values as they are.
  ASSERT_EQ(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE records SET value = value;"), SQLITE_OK);
  LogRecorder log;
  SqliteKeyValueStore store(file.string());
  EXPECT_FALSE(store.persistent());
  EXPECT_TRUE(log.Contains(Log::Level::Error, "locked by another process"));
  EXPECT_EQ(store.notices().unsaved(), StorageNotices::Unsaved::Locked);
  EXPECT_EQ(store.Get("options"), "kept") << "the player still sees what is stored";
  store.Set("options", "changed in memory");
  ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
  // The store's change stayed in memory: after the lock holder commits, the file still has the old
  // value.
  EXPECT_EQ(other.Text("SELECT value FROM records WHERE key = 'options'"), "kept");
}

TEST(SqliteKeyValueStoreTest, AWriteThatMeetsALockFailsAndKeepsThePreviousValue) {
  TempDirectory directory;
  const auto file = directory / SqliteKeyValueStore::kFileName;
  SqliteKeyValueStore store(file.string());
  ASSERT_TRUE(store.persistent());
  store.Set("inventory", "before");

  OtherConnection other(file);
  // Takes the write lock without changing anything. WAL allows one writer at a time but keeps
  // readers going, so Set must fail while Get still works.
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  EXPECT_THROW(store.Set("inventory", "after"), StorageError);
  EXPECT_EQ(store.Get("inventory"), "before") << "readers are not blocked by a writer in WAL mode";
  ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
  // The same store must recover once the lock is gone, without being reopened.
  store.Set("inventory", "after");
  EXPECT_EQ(store.Get("inventory"), "after");
}

// Runs |check| in a child process without root rights, so permissions apply even
// when the tests run as root. Returns the child's exit status.
int RunWithoutPrivileges(const std::function<int()>& check) {
  // Google Test failures recorded in the child would be lost to the parent, so |check| returns a
  // number that becomes the exit status.
  const pid_t pid = fork();
  if (pid == 0) {
    // The group has to change first, since a process that has given up root may no longer change
    // its group. A caller that is not root skips this and keeps its identity. Status 90 means the
    // switch failed.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    // _exit leaves at once, so the child does not run the exit handlers or flush the output
    // buffers it inherited from the test program.
    _exit(check());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // 99 stands for a child that did not exit normally, for example one killed by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(SqliteKeyValueStoreTest, AReadOnlyDirectoryFallsBackToMemoryAndKeepsTheFile) {
  TempDirectory directory;
  const auto file = directory / SqliteKeyValueStore::kFileName;
  { SqliteKeyValueStore(file.string()).Set("inventory", "saved earlier"); }
  const std::string bytes = ReadBytes(file);
  // Read and search rights for group and others are needed as well: mkdtemp makes the directory
  // private to its owner, and the child may run as another user.
  const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                        std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                        std::filesystem::perms::others_read | std::filesystem::perms::others_exec;
  std::filesystem::permissions(directory.path(), readOnly);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  // Lies inside the read-only directory, so the child cannot create it.
  const auto empty = directory / "empty";

  // Results 1 to 5 tell which check failed, and 0 means they passed. The log sink is set inside
  // the child, so the parent's logging is not affected.
  const int status = RunWithoutPrivileges([&] {
    std::string lines;
    Log::SetSink([&](Log::Level level, const std::string& message) { lines += message + "\n"; });
    {
      auto store = SqliteKeyValueStore::OpenInDirectory(directory.path());
      if (store->persistent()) return 1;
      store->Set("inventory", "in memory");
      if (store->Get("inventory") != "in memory") return 2;
    }
    // Either wording is accepted for the fallback.
    if (lines.find("read-only") == std::string::npos && lines.find("cannot be opened") == std::string::npos) return 3;
    // Drops the first store's messages so they cannot satisfy the check on the second.
    lines.clear();
    auto store = SqliteKeyValueStore::OpenInDirectory(empty);  // cannot be created
    if (store->persistent()) return 4;
    if (lines.find("Could not create the data directory") == std::string::npos) return 5;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(file), bytes);
  // Write access has to return before the file is reopened below, because a WAL database needs its
  // companion files in the same directory.
  std::filesystem::permissions(directory.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_EQ(SqliteKeyValueStore(file.string()).Get("inventory"), "saved earlier");
}

// A full disk, as the kernel reports it: in a child whose files may not grow past a limit,
// a write too big for the space left fails with a clear error; the records stored before it
// stay readable, a small write still goes through, and the file opens whole afterwards.
TEST(SqliteKeyValueStoreTest, AFullDiskFailsTheWriteAndKeepsEveryStoredRecord) {
  TempDirectory directory;
  const auto file = directory / SqliteKeyValueStore::kFileName;
  {
    // This store closes before the fork, because an SQLite connection must not be carried into a
    // child process. The child opens its own.
    SqliteKeyValueStore store(file.string());
    store.Set("inventory", "saved earlier");
    store.Set("options", "music on");
  }
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of killing the process
    std::string lines;
    Log::SetSink([&](Log::Level, const std::string& message) { lines += message + "\n"; });
    SqliteKeyValueStore store(file.string());
    if (!store.persistent()) _exit(1);
    // Caps any file this process writes at 65536 bytes, while the value below has 524288. The
    // limit is set after opening, so it is the write that meets it.
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    try {
      store.Set("options", std::string(512 * 1024, 'x'));
      _exit(3);  // half a megabyte cannot fit in 64 KB
    } catch (const StorageError& error) {
      // The error has to name the key whose write failed.
      if (std::string(error.what()).find("options") == std::string::npos) _exit(4);
    }
    // Both records are checked, including the one whose replacement failed.
    if (store.Get("inventory") != "saved earlier" || store.Get("options") != "music on") _exit(5);
    store.Set("inventory", "saved after");
    if (store.Get("inventory") != "saved after") _exit(6);
    // _exit skips the store's destructor, so the parent opens a database that was never closed in
    // the ordinary way.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // The exit status means something only if the child exited, so a death by signal ends the test
  // here.
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  OtherConnection check(file);
  EXPECT_EQ(check.Text("PRAGMA integrity_check"), "ok");
  SqliteKeyValueStore reopened(file.string());
  EXPECT_TRUE(reopened.persistent());
  EXPECT_EQ(reopened.Get("inventory"), "saved after");
  EXPECT_EQ(reopened.Get("options"), "music on");
}

TEST(SqliteKeyValueStoreTest, ADataDirectoryThatIsAFileFallsBackToMemory) {
  TempDirectory directory;
  WriteBytes(directory / "blocker", "x");
  LogRecorder log;
  // A directory cannot be made below a regular file, so creation fails whatever rights the tests
  // run with.
  auto store = SqliteKeyValueStore::OpenInDirectory(directory / "blocker" / "rumblerow");
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(log.Contains(Log::Level::Error, "Could not create the data directory"));
  store->Set("options", "1");
  EXPECT_EQ(store->Get("options"), "1");
  EXPECT_EQ(ReadBytes(directory / "blocker"), "x");
}

TEST(SqliteKeyValueStoreTest, NoDataDirectoryAtAllStillGivesAStore) {
  LogRecorder log;
  // The braces pass an empty path, which is also what DataDirectory::Resolve gives when it finds
  // no variable.
  auto store = SqliteKeyValueStore::OpenInDirectory({});
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(log.Contains(Log::Level::Error, "No data directory is known"));
  store->Set("options", "1");
  EXPECT_EQ(store->Get("options"), "1");
}

}  // namespace
}  // namespace platform
