/*
 * Exercises the queue file to which QueueFileAnalyticsClient appends events, one JSON object per
 * line, in real temporary folders. The tests cover the size cap and the second file that takes
 * older lines, paths that are not regular files, a write the system cuts short, and the cap read
 * from the environment. They judge by the bytes on disk and the warnings caught in a LogRecorder,
 * so the wording of those warnings is part of what is checked.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/storage/StorageTestSupport.h"

namespace platform {
namespace {

using testing::TempDirectory;

// A last line without its newline comes back like any other, so this cannot show a torn ending;
// Bytes is used for that.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A file that cannot be opened gives an empty string, hence the checks for emptiness before back()
// is called or the content serves as a reference.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AnalyticsQueueTest, TheQueueStaysUnderItsCapByMovingTheOldLinesAside) {
  TempDirectory directory;
  const auto file = directory / "queue.jsonl";
  auto older = file;
  // Appending with += adds no separator, which gives queue.jsonl.1 next to the queue; /= would
  // name a file inside it.
  older += ".1";
  QueueFileAnalyticsClient client(file, 1000);
  for (int i = 0; i < 100; ++i) {
    client.LogEvent("gm_end", {{"Wave", i}, {"Score", 10 * i}});
    // Together the 100 lines far exceed 1000 bytes, so the queue has to roll over on the way. The
    // size is checked after each event because a check at the end would miss a passing excess;
    // file_size also throws if the event left no current file.
    ASSERT_LE(std::filesystem::file_size(file), 1000u) << "after event " << i;
  }
  ASSERT_TRUE(std::filesystem::exists(older));
  EXPECT_LE(std::filesystem::file_size(older), 1000u);
  for (const auto& path : {file, older}) {
    const std::string bytes = Bytes(path);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n');
    for (const auto& line : Lines(path)) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
  }
  // Wave counts up from 0, so 99 marks the last of the 100 events. It would be missing if a
  // rollover dropped the event that caused it.
  EXPECT_EQ(nlohmann::json::parse(Lines(file).back())["properties"]["Wave"], 99) << "the newest event is kept";
}

TEST(AnalyticsQueueTest, APathThatIsNotARegularFileIsRefusedOnceAndNeverWaitedOn) {
  TempDirectory directory;
  const auto fifo = directory / "queue.jsonl";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  LogRecorder log;
  QueueFileAnalyticsClient client(fifo);
  client.LogEvent("gm_init", {{"Wave", 0}, {"Score", 0}});  // would block here on a FIFO without a reader
  client.LogEvent("session over");
  // Two events give one warning, so a client remembers that it has refused its path. The second
  // client below still gives its own warning for the folder.
  EXPECT_EQ(log.Count("not a regular file but a FIFO"), 1);

  const auto folder = directory / "folder.jsonl";
  std::filesystem::create_directory(folder);
  QueueFileAnalyticsClient intoFolder(folder);
  intoFolder.LogEvent("session over");
  EXPECT_TRUE(log.Contains(Log::Level::Warning,
                           "Analytics: cannot append to " + folder.string() + " (not a regular file but a folder)"));
}

// A planted link must not make the game append to a file it names (another program's file).
TEST(AnalyticsQueueTest, AQueueThatIsALinkIsNotAppendedThrough) {
  TempDirectory directory;
  const auto target = directory / "someone-elses-file";
  { std::ofstream(target) << "keep me\n"; }
  const auto link = directory / "queue.jsonl";
  std::filesystem::create_symlink(target, link);
  LogRecorder log;
  QueueFileAnalyticsClient(link).LogEvent("session over");
  EXPECT_EQ(Bytes(target), "keep me\n");
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "(not a regular file but a link); events are not queued"));
}

TEST(AnalyticsQueueTest, AnAppendTheDiskCutsShortLeavesNoTornLine) {
  TempDirectory directory;
  const auto file = directory / "queue.jsonl";
  { QueueFileAnalyticsClient(file).LogEvent("session over"); }
  // One whole line is the state that the file must have again after the failed appends.
  const std::string before = Bytes(file);
  ASSERT_FALSE(before.empty());

  // A child whose files may not grow past a few more bytes: the disk that fills mid-line.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Writing past the limit raises SIGXFSZ, which would end the child by default. When it is
    // ignored, the write comes back short or fails, as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // Ten more bytes are too few for a gm_end line, so the append begins and is cut off partway.
    // The limit is set in a child because an ordinary process cannot raise a lowered hard limit
    // again, and later tests would run under it.
    const rlimit limit{static_cast<rlim_t>(before.size() + 10), static_cast<rlim_t>(before.size() + 10)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    LogRecorder log;
    QueueFileAnalyticsClient client(file);
    client.LogEvent("gm_end", {{"Wave", 4}, {"Score", 120}});
    client.LogEvent("gm_end", {{"Wave", 5}, {"Score", 150}});
    // _exit skips destructors and exit handlers, so the child does not clean up the temporary
    // folder that the parent still reads. Status 3 means the limit could not be set, 4 a wrong
    // number of warnings.
    _exit(log.Count("could not append") == 1 ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child ended by a signal has no exit status to read, so that case stops here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "one warning for the failed appends";
  EXPECT_EQ(Bytes(file), before) << "the queue holds whole lines only";
}

TEST(AnalyticsQueueTest, TheCapCanBeSetFromTheEnvironment) {
  struct Case {
    const char* value;
    std::uintmax_t expected;
    bool warns;
  };
  // A value that is not a positive whole number falls back to the default with a warning that
  // names the variable. "64k" is refused as a whole and not read as 64.
  const Case cases[] = {
      {"4096", 4096, false},
      {"", QueueFileAnalyticsClient::kDefaultMaxBytes, false},
      {"0", QueueFileAnalyticsClient::kDefaultMaxBytes, true},
      {"64k", QueueFileAnalyticsClient::kDefaultMaxBytes, true},
      {"-5", QueueFileAnalyticsClient::kDefaultMaxBytes, true},
  };
  for (const auto& c : cases) {
    LogRecorder log;
    setenv(QueueFileAnalyticsClient::kMaxBytesVariable, c.value, 1);
    EXPECT_EQ(QueueFileAnalyticsClient::MaxBytesFromEnvironment(), c.expected) << c.value;
    EXPECT_EQ(log.Contains(Log::Level::Warning, QueueFileAnalyticsClient::kMaxBytesVariable), c.warns) << c.value;
  }
  // The variable belongs to the whole process, so it is removed for the tests that follow; this
  // also gives the case of an unset variable.
  unsetenv(QueueFileAnalyticsClient::kMaxBytesVariable);
  EXPECT_EQ(QueueFileAnalyticsClient::MaxBytesFromEnvironment(), QueueFileAnalyticsClient::kDefaultMaxBytes);
}

}  // namespace
}  // namespace platform
