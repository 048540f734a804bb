#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"

namespace {

using platform::Log;

// The start-up content check records the log while it loads everything; a player without
// --verbose must still see only warnings and errors after it.
TEST(Log, ARecorderLeavesTheMinimumLevelAsItFoundIt) {
  std::vector<std::string> shown;
  Log::SetMinimumLevel(Log::Level::Warning);
  {
    platform::LogRecorder recorder;
    Log::Info("recorded while checking");
    EXPECT_TRUE(recorder.Contains(Log::Level::Plain, "recorded while checking")) << "a recorder sees every line";
  }
  EXPECT_EQ(Log::MinimumLevel(), Log::Level::Warning);
  Log::SetSink([&shown](Log::Level, const std::string& message) { shown.push_back(message); });
  Log::Info("Executing SpecialMove");
  Log::Warning("a real problem");
  Log::ResetSink();
  Log::SetMinimumLevel(Log::Level::Plain);
  EXPECT_EQ(shown, std::vector<std::string>{"a real problem"});
}

}  // namespace
