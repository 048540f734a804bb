// What a player or another program can put where the game reads and writes its own files.
#include "platform/storage/GuardedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/StorageTestSupport.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadWhole;
using testing::TempDirectory;
using Outcome = GuardedFile::Outcome;

// Small enough to be passed easily, yet roomy for the two bytes "{}" that the readable cases hold.
constexpr std::uintmax_t kLimit = 1000;

// One thing to plant at the path before reading it, and the result expected. An empty says matches
// whatever the error holds, so those cases rest on the outcome and the text.
struct ReadCase {
  const char* label;
  std::function<void(const fs::path& folder, const fs::path& file)> plant;
  Outcome outcome;
  const char* says;
};

TEST(GuardedFileTest, ReadsOnlyRegularFilesWithinTheirFolderAndTheLimit) {
  // Nothing at the path is Missing, but a link whose target is gone is Refused: something is
  // there, and it cannot be followed. A link is judged by where it leads, so one that stays in the
  // folder is read like a plain file.
  const ReadCase cases[] = {
      {"a regular file", [](const fs::path&, const fs::path& f) { std::ofstream(f) << "{}"; }, Outcome::Read, ""},
      {"nothing", [](const fs::path&, const fs::path&) {}, Outcome::Missing, "No such file"},
      {"a FIFO (would wait for a writer for ever)",
       [](const fs::path&, const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, Outcome::Refused,
       "not a regular file but a FIFO"},
      {"a link to /dev/zero (would grow without end)",
       [](const fs::path&, const fs::path& f) { fs::create_symlink("/dev/zero", f); }, Outcome::Refused,
       "a link out of its folder (to /dev/zero)"},
      {"a link out of the folder",
       [](const fs::path& d, const fs::path& f) {
         // The parent of the file's folder is still inside the TempDirectory, so the target counts
         // as outside for the read but is cleaned up with the rest.
         std::ofstream(d.parent_path() / "elsewhere") << "{}";
         fs::create_symlink(d.parent_path() / "elsewhere", f);
       },
       Outcome::Refused, "a link out of its folder"},
      {"a link inside the folder",
       [](const fs::path& d, const fs::path& f) {
         std::ofstream(d / "real.json") << "{}";
         // A relative target is resolved from the link's own folder, so this one stays inside.
         fs::create_symlink("real.json", f);
       },
       Outcome::Read, ""},
      {"a link to nothing", [](const fs::path&, const fs::path& f) { fs::create_symlink("gone.json", f); },
       Outcome::Refused, "a link to gone.json, which cannot be opened"},
      {"a folder", [](const fs::path&, const fs::path& f) { fs::create_directory(f); }, Outcome::Refused,
       "not a regular file but a folder"},
      {"a file over the limit (sparse: never read)",
       [](const fs::path&, const fs::path& f) {
         std::ofstream(f) << "{";
         // 200u << 20 is 209715200 bytes, far over the limit of 1000, and takes almost no disk
         // space where sparse files are supported.
         fs::resize_file(f, 200u << 20);
       },
       Outcome::Refused, "larger than the 1000 bytes allowed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDirectory home;
    // The extra "sub" level gives the file a folder whose parent also belongs to the test.
    const auto file = home.path() / "sub" / "settings.json";
    fs::create_directories(file.parent_path());
    c.plant(file.parent_path(), file);
    std::string text;
    std::string error;
    EXPECT_EQ(GuardedFile::Read(file, {}, kLimit, text, error), c.outcome);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    if (c.outcome == Outcome::Read) {
      EXPECT_EQ(text, "{}");
    }
  }
}

TEST(GuardedFileTest, WritesNeverGoThroughALinkOrIntoAFifoOrDevice) {
  TempDirectory home;
  const auto victim = home / "victim";
  { std::ofstream(victim) << "keep"; }
  // The target sits in the same folder, where a read would follow the link. Writing is stricter
  // and refuses links wherever they lead.
  const auto link = home / "out.txt";
  fs::create_symlink(victim, link);
  const auto fifo = home / "fifo.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<fs::path, const char*> refused[] = {
      {link, "not a regular file but a link"}, {fifo, "not a regular file but a FIFO"}, {"/dev/full", "a device"}};
  for (const auto& [path, says] : refused) {
    std::string error;
    // The result is a file descriptor, with -1 for a refusal. Opening a FIFO for writing normally
    // waits for a reader, and none exists here, so a plain open would hang the test.
    EXPECT_EQ(GuardedFile::OpenForWriting(path, O_APPEND, error), -1) << path;
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
  EXPECT_EQ(ReadWhole(victim), "keep");
}

// A temporary planted under the write's name, as a link to another file: that file is left
// alone and the write still lands.
TEST(AtomicFileTest, APlantedTemporaryIsNeverWrittenThrough) {
  TempDirectory home;
  const auto victim = home / "victim";
  { std::ofstream(victim) << "keep"; }
  const auto file = home / "settings.json";
  // TemporaryFor gives the same path on each call for a file, which lets the test occupy the name
  // before Write uses it.
  fs::create_symlink(victim, AtomicFile::TemporaryFor(file));
  std::string error;
  ASSERT_TRUE(AtomicFile::Write(file, "{\"a\": 1}\n", error)) << error;
  EXPECT_EQ(ReadWhole(victim), "keep");
  EXPECT_EQ(ReadWhole(file), "{\"a\": 1}\n");
  // symlink_status looks at the link itself, so a leftover link would be noticed even if its
  // target were gone. Neither the planted link nor the write's own temporary may remain.
  EXPECT_FALSE(fs::exists(fs::symlink_status(AtomicFile::TemporaryFor(file))));
}

TEST(AtomicFileTest, AFailedWriteSaysWhyAndLeavesTheOldFile) {
  TempDirectory home;
  const auto file = home / "settings.json";
  { std::ofstream(file) << "old"; }
  // A folder under the temporary's name cannot be removed as a stale file nor created over.
  fs::create_directory(AtomicFile::TemporaryFor(file));
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(file, "new", error));
  // The error names the temporary and not the target, since creating the temporary is the step
  // that failed. The target had not been touched by then, so it still holds "old".
  EXPECT_NE(error.find("cannot create " + AtomicFile::TemporaryFor(file).string()), std::string::npos) << error;
  EXPECT_EQ(ReadWhole(file), "old");
}

}  // namespace
}  // namespace platform
