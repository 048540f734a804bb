/*
 * Records made-up key events to a file and checks both outcomes: a finished recording loads back
 * through InputScript, and one that could not be written says why. A recorder is opened with a
 * header, fed events and then finished. Trouble with the path shows at Open, while trouble during
 * the run shows at Finish.
 */
#include "app/replay/InputRecorder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/storage/StorageTestSupport.h"

namespace app {
namespace {

InputEvent KeyAt(long frame) {
  InputEvent event;
  event.frame = frame;
  event.key = platform::KeyCode::Return;
  // Even frames press and odd frames release, so frames 0 and 1 make one full key stroke.
  event.down = frame % 2 == 0;
  return event;
}

InputScript Header() {
  InputScript header;
  header.seed = 7;
  header.scene = "00_MainMenu";
  return header;
}

TEST(InputRecorderTest, AWholeRecordingReadsBack) {
  platform::testing::TempDirectory folder;
  const auto file = folder / "run.txt";
  InputRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Open(file, Header(), error)) << error;
  for (long frame = 0; frame < 50; ++frame) recorder.Record(KeyAt(frame));
  ASSERT_TRUE(recorder.Finish(error)) << error;
  InputScript script;
  ASSERT_TRUE(InputScript::Load(file, script, error)) << error;
  EXPECT_EQ(script.events.size(), 50u);
}

// The disk filling mid-run (a file size limit stands in for it, in a child process): the
// recording must not pass as whole.
TEST(InputRecorderTest, ARecordingTheDiskCutsShortSaysWhereAndWhy) {
  platform::testing::TempDirectory folder;
  const auto file = folder / "run.txt";
  // The file size limit holds for the whole process, so it is set in a child, which reports its
  // result through its exit status.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // SIGXFSZ ends a process by default. Ignored, it lets the write fail with EFBIG instead, whose
  // text is the "File too large" looked for below.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{200, 200};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    InputRecorder recorder;
    std::string error;
    if (!recorder.Open(file, Header(), error)) ::_exit(3);
    // A hundred event lines need far more than the 200 bytes allowed, so the limit is met partway;
    // Finish is where the test expects to hear of it.
    for (long frame = 0; frame < 100; ++frame) recorder.Record(KeyAt(frame));
    if (recorder.Finish(error)) ::_exit(0);
    const bool named =
        error.find("the recording stopped at frame ") == 0 && error.find("File too large") != std::string::npos;
    ::_exit(named ? 1 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status to read, so that case fails here first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "0: passed as whole, 2: no frame or reason, 3: could not open";
}

TEST(InputRecorderTest, ADeviceOrALinkIsRefusedWithTheReason) {
  platform::testing::TempDirectory folder;
  const auto link = folder / "link.txt";
  std::filesystem::create_symlink(folder / "elsewhere.txt", link);
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {"/dev/full", "cannot write the recording file: not a regular file but a device"},
      {link, "cannot write the recording file: not a regular file but a link"},
      {folder / "no" / "such" / "folder.txt", "cannot write the recording file: No such file or directory"},
  };
  for (const auto& [path, says] : cases) {
    InputRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open(path, Header(), error)) << path;
    EXPECT_EQ(error, says);
  }
  // Writing through the link would have created its target, so the target must still be missing.
  EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere.txt"));
}

}  // namespace
}  // namespace app
