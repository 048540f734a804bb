// Kills a writer process at random moments and checks that the store file always
// reads back whole: every record at its previous or its new value, and every write
// the writer saw acknowledged still there. RUMBLE_KILL_CYCLES sets the number of
// kills (30 by default; the long run uses 1000), RUMBLE_KILL_SEED repeats a run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/Log.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "platform/storage/StorageTestSupport.h"

namespace platform {
namespace {

constexpr std::array<const char*, 4> kKeys = {"inventory", "characters", "options", "spare"};
constexpr std::int64_t kNeverWritten = -1;

int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

// The one value that write number |seq| of key |key| stores. Lengths vary from a
// few bytes to several pages, so a torn write could not pass for a whole one.
std::string ValueFor(std::size_t key, std::int64_t seq) {
  std::string value = std::string(kKeys[key]) + "#" + std::to_string(seq) + "|";
  const std::size_t length = static_cast<std::size_t>((seq * 7919 + static_cast<std::int64_t>(key) * 104729) % 24000);
  for (std::size_t i = 0; i < length; ++i) value += static_cast<char>('a' + (seq + static_cast<std::int64_t>(i)) % 26);
  return value + "|end";
}

std::int64_t SeqOf(std::size_t key, const std::string& value) {
  const std::string prefix = std::string(kKeys[key]) + "#";
  if (value.rfind(prefix, 0) != 0) return kNeverWritten;
  return std::strtoll(value.c_str() + prefix.size(), nullptr, 10);
}

// What every kill run shares: how many kills, the seed that repeats them, the store file.
struct KillRun {
  const int cycles = EnvironmentNumber("RUMBLE_KILL_CYCLES", 30);
  const unsigned seed =
      static_cast<unsigned>(EnvironmentNumber("RUMBLE_KILL_SEED", static_cast<int>(std::random_device{}())));
  std::mt19937 random{seed};
  testing::TempDirectory directory;
  const std::string file = (directory / SqliteKeyValueStore::kFileName).string();
};

struct Message {
  char kind;  // 'B' before a write, 'D' once Set returned
  std::uint32_t key;
  std::int64_t seq;
};

bool WriteMessage(int fd, const Message& message) {
  return write(fd, &message, sizeof message) == static_cast<ssize_t>(sizeof message);
}

// Returns false at end of stream.
bool ReadMessage(int fd, Message& message) {
  auto* bytes = reinterpret_cast<char*>(&message);
  std::size_t got = 0;
  while (got < sizeof message) {
    const ssize_t n = read(fd, bytes + got, sizeof message - got);
    if (n == 0) return false;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += static_cast<std::size_t>(n);
  }
  return true;
}

[[noreturn]] void RunWriter(const std::string& file, std::array<std::int64_t, kKeys.size()> next, unsigned seed,
                            int fd) {
  SqliteKeyValueStore store(file);
  if (!store.persistent()) _exit(3);
  std::mt19937 random(seed);
  for (;;) {
    const std::size_t key = random() % kKeys.size();
    const std::int64_t seq = next[key]++;
    if (!WriteMessage(fd, {'B', static_cast<std::uint32_t>(key), seq})) _exit(4);
    try {
      store.Set(kKeys[key], ValueFor(key, seq));
    } catch (...) {
      _exit(5);
    }
    if (!WriteMessage(fd, {'D', static_cast<std::uint32_t>(key), seq})) _exit(4);
  }
}

std::string IntegrityCheck(const std::string& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

TEST(StoreDurabilityTest, EveryAcknowledgedWriteSurvivesAKill) {
  KillRun run;
  SCOPED_TRACE("RUMBLE_KILL_SEED=" + std::to_string(run.seed));
  auto& [cycles, seed, random, directory, file] = run;
  std::array<std::int64_t, kKeys.size()> stored;
  stored.fill(kNeverWritten);
  int acknowledgedTotal = 0;
  int killsMidWrite = 0;  // kills that found a write started but not acknowledged

  for (int cycle = 0; cycle < cycles; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::array<std::int64_t, kKeys.size()> next;
    for (std::size_t k = 0; k < kKeys.size(); ++k) next[k] = stored[k] + 1;
    const unsigned writerSeed = static_cast<unsigned>(random());
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(file, next, writerSeed, fds[1]);
    }
    close(fds[1]);

    // Let it acknowledge a random number of writes (sometimes none: a kill while
    // the file is being created), then kill it at a random moment of the next one.
    std::array<std::int64_t, kKeys.size()> acknowledged = stored;
    std::array<std::int64_t, kKeys.size()> started;
    started.fill(kNeverWritten);
    const int target = std::uniform_int_distribution<int>(0, 60)(random);
    int done = 0;
    Message message{};
    bool open = true;
    while (done < target && (open = ReadMessage(fds[0], message))) {
      if (message.kind == 'B') started[message.key] = message.seq;
      if (message.kind == 'D') acknowledged[message.key] = message.seq, ++done;
    }
    usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
    kill(pid, SIGKILL);
    while (open && (open = ReadMessage(fds[0], message))) {
      if (message.kind == 'B') started[message.key] = message.seq;
      if (message.kind == 'D') acknowledged[message.key] = message.seq, ++done;
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself with status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    acknowledgedTotal += done;
    for (std::size_t k = 0; k < kKeys.size(); ++k) killsMidWrite += started[k] > acknowledged[k] ? 1 : 0;

    ASSERT_EQ(IntegrityCheck(file), "ok");
    LogRecorder log;
    SqliteKeyValueStore store(file);
    ASSERT_TRUE(store.persistent()) << (log.entries().empty() ? "" : log.entries().front().message);
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
      const std::string value = store.Get(kKeys[k]);
      const std::int64_t seq = SeqOf(k, value);
      const bool isAcknowledged = seq == acknowledged[k];
      const bool isInFlight = started[k] > acknowledged[k] && seq == started[k];
      ASSERT_TRUE(isAcknowledged || isInFlight)
          << kKeys[k] << " holds write " << seq << "; acknowledged " << acknowledged[k] << ", in flight " << started[k];
      if (seq == kNeverWritten) {
        ASSERT_EQ(value, "") << kKeys[k] << " holds damaged text";
      } else {
        ASSERT_EQ(value, ValueFor(k, seq)) << kKeys[k] << " write " << seq << " is damaged";
      }
      stored[k] = seq;
    }
    EXPECT_TRUE(log.entries().empty());
  }
  RecordProperty("acknowledged_writes", acknowledgedTotal);
  RecordProperty("kills_mid_write", killsMidWrite);
}

// A purchase writes the coins and what they bought in one batch: killed at any moment, the
// store holds both writes of a batch or neither, never one without the other.
TEST(StoreDurabilityTest, AKilledBatchLeavesAllItsWritesOrNone) {
  KillRun run;
  SCOPED_TRACE("RUMBLE_KILL_SEED=" + std::to_string(run.seed));
  auto& [cycles, seed, random, directory, file] = run;
  std::int64_t last = kNeverWritten;
  for (int cycle = 0; cycle < cycles; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      SqliteKeyValueStore store(file);
      if (!store.persistent()) _exit(3);
      for (std::int64_t seq = last + 1;; ++seq) {
        try {
          store.SetAll({{"inventory", ValueFor(0, seq)}, {"characters", ValueFor(1, seq)}});
        } catch (...) {
          _exit(5);
        }
      }
    }
    usleep(std::uniform_int_distribution<unsigned>(2000, 40000)(random));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

    SqliteKeyValueStore store(file);
    ASSERT_TRUE(store.persistent());
    const std::int64_t coins = SeqOf(0, store.Get("inventory"));
    const std::int64_t unlock = SeqOf(1, store.Get("characters"));
    ASSERT_EQ(coins, unlock) << "one write of a batch survived without the other";
    ASSERT_GE(coins, last) << "an acknowledged batch was lost";
    if (coins != kNeverWritten) {
      ASSERT_EQ(store.Get("inventory"), ValueFor(0, coins));
      ASSERT_EQ(store.Get("characters"), ValueFor(1, unlock));
    }
    last = coins;
  }
}

// A batch whose second write the file refuses leaves the first one unwritten too.
TEST(StoreDurabilityTest, ABatchThatFailsHalfWayIsRolledBack) {
  testing::TempDirectory directory;
  const std::string file = (directory / SqliteKeyValueStore::kFileName).string();
  SqliteKeyValueStore store(file);
  store.SetAll({{"inventory", "500 coins"}, {"characters", "fighter 3 locked"}});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TRIGGER refuse BEFORE UPDATE ON records WHEN NEW.key = 'characters' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);

  EXPECT_THROW(store.SetAll({{"inventory", "0 coins"}, {"characters", "fighter 3 owned"}}), StorageError);
  EXPECT_EQ(store.Get("inventory"), "500 coins");
  EXPECT_EQ(store.Get("characters"), "fighter 3 locked");
  store.Set("spare", "the store still writes");
  EXPECT_EQ(store.Get("spare"), "the store still writes");
}

}  // namespace
}  // namespace platform
