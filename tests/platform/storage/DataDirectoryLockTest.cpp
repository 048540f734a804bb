/*
 * Checks that a data directory serves one holder at a time and is free again once that holder
 * closes or is killed. The lock is tried directly and through the stores that take it, against a
 * holder in the same process or in a forked child. Where a test only asks for the state, it uses a
 * temporary lock that is destroyed at the end of the statement, so the question itself does not
 * keep the directory taken.
 */
#include <gtest/gtest.h>
#include <signal.h>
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

TEST(DataDirectoryLockTest, ASecondCopyOnTheSameDirectoryNeitherOpensNorOverwritesTheSaves) {
  TempDirectory directory;
  auto first = SqliteKeyValueStore::OpenInDirectory(directory.path());
  ASSERT_TRUE(first->persistent());
  first->Set("inventory", "the first copy's coins");

  LogRecorder log;
  // Opening still yields a usable store, but one that is not persistent, so the write below can't
  // reach the first copy's data.
  auto second = SqliteKeyValueStore::OpenInDirectory(directory.path());
  EXPECT_FALSE(second->persistent());
  EXPECT_EQ(second->notices().unsaved(), StorageNotices::Unsaved::AnotherCopy);
  EXPECT_TRUE(log.Contains(Log::Level::Error, "are in use: another copy of the game holds"));
  second->Set("inventory", "the second copy's coins");
  EXPECT_EQ(first->Get("inventory"), "the first copy's coins");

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
    DataDirectoryLock lock(directory.path());
    const char held = lock.state() == DataDirectoryLock::State::Held ? 'y' : 'n';
    if (write(ready[1], &held, 1) != 1) _exit(2);
    // Keeps the child alive with the lock in scope. SIGKILL then ends it without running the
    // destructor, so the release has to come from the system.
    pause();
    _exit(0);
  }
  char held = 0;
  // Blocks until the child has tried the lock, so the check below can't run too early.
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  EXPECT_EQ(DataDirectoryLock(directory.path()).state(), DataDirectoryLock::State::HeldByAnotherCopy);

  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone; checking the lock straight after kill could still find
  // it held.
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(std::filesystem::exists(directory / DataDirectoryLock::kFileName)) << "the file stays; the lock does not";
  EXPECT_EQ(DataDirectoryLock(directory.path()).state(), DataDirectoryLock::State::Held);
}

TEST(DataDirectoryLockTest, ARunOnAnInMemoryStoreTakesNoLock) {
  TempDirectory directory;
  DataDirectory::SetOverride(directory.path());
  KeyValueStore::SetDefault(std::make_unique<SqliteKeyValueStore>(SqliteKeyValueStore::kInMemory));
  KeyValueStore::Default().Set("inventory", "in memory");
  EXPECT_EQ(DataDirectoryLock(directory.path()).state(), DataDirectoryLock::State::Held);
  KeyValueStore::ResetDefault();

  auto& opened = KeyValueStore::Default();  // the file store of the data directory
  opened.Set("inventory", "on disk");
  EXPECT_EQ(DataDirectoryLock(directory.path()).state(), DataDirectoryLock::State::HeldByAnotherCopy);
  // The store is dropped while the override and the temporary directory it uses still exist.
  KeyValueStore::ResetDefault();
  DataDirectory::ClearOverride();
}

}  // namespace
}  // namespace platform
