/*
 * Checks the log file that LogFile writes beside the normal sink: rotation between runs, a folder
 * that cannot be made, the report of a crash and the choice of the default folder. LogFile is
 * opened and closed through static calls, so its state is shared by the whole process; the fixture
 * closes it after each test and gives each test a folder of its own.
 */
#include "platform/LogFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "platform/storage/StorageTestSupport.h"

namespace {

using platform::Log;
using platform::LogFile;

// A missing file reads as empty text, so a rotation gone wrong shows up as a failed search in the
// test.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LogFileTest : public ::testing::Test {
 protected:
  // Runs before folder_ is destroyed, so the file is closed before its folder goes, even when a
  // test stops early.
  void TearDown() override { LogFile::Close(); }
  platform::testing::TempDirectory folder_;
};

TEST_F(LogFileTest, EveryLineGoesToTheFileWhateverTheSinkAndTheLastRunsAreKept) {
  // The loop makes seven runs, which puts kRunsKept at 5: the current file holds run 7, numbers 1
  // to 4 hold runs 6 to 3, and runs 2 and 1 are gone.
  for (int run = 1; run <= LogFile::kRunsKept + 2; ++run) {
    std::string error;
    ASSERT_TRUE(LogFile::Open(folder_.path() / "state", error)) << error;
    platform::LogRecorder quiet;  // the sink of tests; the file still gets the line
    Log::Warning("run " + std::to_string(run));
    LogFile::Close();
  }
  const auto latest = ReadAll(folder_.path() / "state" / LogFile::kFileName);
  EXPECT_NE(latest.find("warning: run 7"), std::string::npos) << latest;
  EXPECT_NE(ReadAll(folder_.path() / "state" / "rumblerow.1.log").find("run 6"), std::string::npos);
  EXPECT_NE(ReadAll(folder_.path() / "state" / "rumblerow.4.log").find("run 3"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "state" / "rumblerow.5.log")) << "only the last runs stay";
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeIsReportedAndNothingIsTeed) {
  std::ofstream(folder_.path() / "file") << "not a folder";
  std::string error;
  // A regular file stands where a parent folder is needed. This fails for root too, whom missing
  // permissions would not stop.
  EXPECT_FALSE(LogFile::Open(folder_.path() / "file" / "state", error));
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
  EXPECT_TRUE(LogFile::Path().empty());
  EXPECT_FALSE(LogFile::Open({}, error));
}

TEST_F(LogFileTest, ACrashWritesItsSignalAndStackIntoTheFile) {
  const auto folder = folder_.path() / "state";
  // The block runs in a child process that has to die, and the file it leaves is read by the
  // parent. An abort after a failed Open would count as a death too, but then the searches below
  // find nothing.
  EXPECT_DEATH(
      {
        std::string error;
        if (!LogFile::Open(folder, error)) std::abort();
        LogFile::InstallCrashHandler();
        Log::Info("about to fail");
        std::raise(SIGSEGV);
      },
      "");
  const auto text = ReadAll(folder / LogFile::kFileName);
  // The ordinary line must have reached the file before the signal, so it cannot wait in a buffer
  // that a crash would lose.
  EXPECT_NE(text.find("about to fail"), std::string::npos) << text;
  EXPECT_NE(text.find("crash: SIGSEGV (segmentation fault); the call stack:"), std::string::npos) << text;
  // Names the file with the debug info of a program installed without it.
  EXPECT_TRUE(std::regex_search(text, std::regex("the call stack:\nbuild id [0-9a-f]{40}\n"))) << text;
}

TEST(LogFileDirectoryTest, FollowsTheStateBaseDirectory) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::string expected;
  };
  // A relative XDG_STATE_HOME is passed over and HOME decides, as the base directory rules accept
  // absolute paths only.
  const Case cases[] = {
      {{{"XDG_STATE_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/rumblerow"},
      {{{"XDG_STATE_HOME", "relative"}, {"HOME", "/home/p"}}, "/home/p/.local/state/rumblerow"},
      {{{"HOME", "/home/p"}}, "/home/p/.local/state/rumblerow"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    // Stands in for getenv, with null for an unset name, so the cases need not change the
    // environment of the test process. The returned pointer refers to text held by the case, which
    // outlives the call.
    const auto lookup = [&c](const char* name) -> const char* {
      const auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(LogFile::DefaultDirectory(lookup).string(), c.expected);
  }
}

}  // namespace
