/*
 * Checks that a single opener at a time can write the saves in a data directory, and that the
 * others get a store that is not persistent and says why in its notices. OpenInDirectory takes the
 * lock and the store keeps it until it is destroyed, so the tests reset stores before they expect
 * the directory to be free. A DataDirectoryLock built as a temporary serves as a probe: it reports
 * the state and lets go at the end of its statement. Constructing SqliteKeyValueStore on the file
 * path goes around OpenInDirectory, to see what is really on disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataDirectoryLock.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "platform/storage/StorageTestSupport.h"

namespace platform {
namespace {

using testing::TempDirectory;

// Both stores live in this one process, so the lock has to conflict between holders and not just
// between processes. A POSIX fcntl record lock alone would let the second store in, since it
// belongs to the whole process.
TEST(DataDirectoryLockTest, ASecondCopyOnTheSameDirectoryNeitherOpensNorOverwritesTheSaves) {
  TempDirectory directory;
  auto first = SqliteKeyValueStore::OpenInDirectory(directory.path());
  ASSERT_TRUE(first->persistent());
  first->Set("inventory", "the first copy's coins");

  LogRecorder log;
  auto second = SqliteKeyValueStore::OpenInDirectory(directory.path());
  EXPECT_FALSE(second->persistent());
  EXPECT_EQ(second->notices().unsaved(), StorageNotices::Unsaved::AnotherCopy);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "are in use: another copy of the game holds"));
  second->Set("inventory", "the second copy's coins");
  EXPECT_EQ(first->Get("inventory"), "the first copy's coins");

  // Both stores must go before the directory can open as persistent again. The new store starts
  // from the file, so it would show the second copy's text if that had reached the disk.
  second.reset();
  first.reset();
  auto next = SqliteKeyValueStore::OpenInDirectory(directory.path());
  EXPECT_TRUE(next->persistent()) << "the lock goes with the store that held it";
  EXPECT_EQ(next->Get("inventory"), "the first copy's coins");
  EXPECT_EQ(next->notices().unsaved(), StorageNotices::Unsaved::None);
}

TEST(DataDirectoryLockTest, AKilledCopyLeavesNoLockBehind) {
  TempDirectory directory;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child leaves only through _exit or a signal, so it never runs the TempDirectory
    // destructor, which would delete the directory under the parent, nor the rest of the test run.
    DataDirectoryLock lock(directory.path());
    const char held = lock.state() == DataDirectoryLock::State::Held ? 'y' : 'n';
    if (write(ready[1], &held, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  char held = 0;
  // Blocks until the child has tried the lock and reported, so the probe below cannot run too
  // early.
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  EXPECT_EQ(DataDirectoryLock(directory.path()).state(), DataDirectoryLock::State::HeldByAnotherCopy);

  // SIGKILL runs no destructors, so the release has to come from the system as the process ends.
  // The waitpid matters: a probe straight after kill could still find the lock held.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(std::filesystem::exists(directory / DataDirectoryLock::kFileName)) << "the file stays; the lock does not";
  EXPECT_EQ(DataDirectoryLock(directory.path()).state(), DataDirectoryLock::State::Held);
}

// Without the lock a second copy could write the same saves, so a lock that cannot be taken
// leaves the saves read, never written, and the menu says why.
TEST(DataDirectoryLockTest, ALockFileThatIsNotAPlainFileLeavesTheSavesReadOnly) {
  struct Case {
    const char* what;
    void (*plant)(const std::filesystem::path& lock);
  };
  const Case cases[] = {
      {"a directory", [](const std::filesystem::path& lock) { std::filesystem::create_directory(lock); }},
      {"a link",
       [](const std::filesystem::path& lock) {
         // The target is never created, so this link dangles.
         std::filesystem::create_symlink(lock.parent_path() / "elsewhere", lock);
       }},
      {"a FIFO", [](const std::filesystem::path& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory directory;
    // The temporary store writes a real save and releases the lock at the end of the statement.
    // Its lock file stays behind and must be removed before something else can be planted under
    // that name.
    SqliteKeyValueStore::OpenInDirectory(directory.path())->Set("inventory", "7777 coins");
    std::filesystem::remove(directory / DataDirectoryLock::kFileName);
    c.plant(directory / DataDirectoryLock::kFileName);

    LogRecorder log;
    auto store = SqliteKeyValueStore::OpenInDirectory(directory.path());
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->notices().unsaved(), StorageNotices::Unsaved::LockNotAFile);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "cannot be locked against a second copy"));
    EXPECT_EQ(store->Get("inventory"), "7777 coins") << "the player still sees their progress";
    store->Set("inventory", "8000 coins");
    auto second = SqliteKeyValueStore::OpenInDirectory(directory.path());
    EXPECT_FALSE(second->persistent()) << "a second copy is read-only too";
    store.reset();
    second.reset();
    // Reads the database directly, because the store above could answer from memory. The 8000
    // coins set there must not show up here.
    EXPECT_EQ(SqliteKeyValueStore((directory / SqliteKeyValueStore::kFileName).string()).Get("inventory"), "7777 coins")
        << "nothing was written to the file";
  }
}

TEST(DataDirectoryLockTest, AReadOnlyDirectoryIsLeftToTheStoreToReport) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  TempDirectory directory;
  // Without the write permission no lock file can be created. TempDirectory gives the owner's
  // permissions back before it deletes the folder.
  std::filesystem::permissions(directory.path(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(DataDirectoryLock(directory.path()).state(), DataDirectoryLock::State::ReadOnly);
  auto store = SqliteKeyValueStore::OpenInDirectory(directory.path());
  EXPECT_FALSE(store->persistent());
  EXPECT_NE(store->notices().unsaved(), StorageNotices::Unsaved::LockNotAFile);
}

TEST(DataDirectoryLockTest, ARunOnAnInMemoryStoreTakesNoLock) {
  TempDirectory directory;
  DataDirectory::SetOverride(directory.path());
  KeyValueStore::SetDefault(std::make_unique<SqliteKeyValueStore>(SqliteKeyValueStore::kInMemory));
  KeyValueStore::Default().Set("inventory", "in memory");
  // Held means the probe got the lock, so the in-memory default had not taken it. The probe frees
  // it at once, or the file store opened below would find it in use.
  EXPECT_EQ(DataDirectoryLock(directory.path()).state(), DataDirectoryLock::State::Held);
  KeyValueStore::ResetDefault();

  auto& opened = KeyValueStore::Default();  // the file store of the data directory
  opened.Set("inventory", "on disk");
  EXPECT_EQ(DataDirectoryLock(directory.path()).state(), DataDirectoryLock::State::HeldByAnotherCopy);
  // Closes the file store, and with it the lock, while its directory still exists and the override
  // still points there.
  KeyValueStore::ResetDefault();
  DataDirectory::ClearOverride();
}

}  // namespace
}  // namespace platform
