#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Every run of the test program points the player's homes at an empty folder of its own, so no
// test, nor a game it starts, reads or writes the settings, saves, analytics queue or logs of
// whoever runs the tests. ctest runs each test as its own program, so tests run in parallel do not
// share it either.
class TestHomes : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "rumble-test-home-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a home folder for the tests";
    home_ = pattern;
    Point("HOME", home_);
    Point("XDG_CONFIG_HOME", home_ / "config");
    Point("XDG_DATA_HOME", home_ / "data");
    Point("XDG_STATE_HOME", home_ / "state");
    Point("XDG_CACHE_HOME", home_ / "cache");
    // The game's own overrides win over the XDG folders: a developer's own must not leak in.
    Point("RUMBLEROW_CONFIG_DIR", home_ / "config" / "rumblerow");
    Point("RUMBLEROW_DATA_DIR", home_ / "data" / "rumblerow");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }

 private:
  static void Point(const char* variable, const std::filesystem::path& folder) { setenv(variable, folder.c_str(), 1); }

  std::filesystem::path home_;
};

[[maybe_unused]] const ::testing::Environment* const kTestHomes = ::testing::AddGlobalTestEnvironment(new TestHomes);

}  // namespace
