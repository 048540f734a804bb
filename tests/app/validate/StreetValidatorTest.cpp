// The check of a player's street folder: the shipped example passes, and each way a street can
// be broken is refused by name, with nothing read from outside the street's folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "app/registration/ComponentRegistration.h"
#include "app/validate/ContentValidator.h"
#include "platform/resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using Problems = std::vector<app::ContentValidator::Problem>;

const fs::path kExample = fs::path(RUMBLE_SOURCE_CONTENT_DIR).parent_path() / "examples/streets/Backyard";

std::string Describe(const Problems& problems) {
  std::string out;
  for (const auto& p : problems) out += "  " + p.file + ": " + p.message + "\n";
  return out.empty() ? "  (no problems)\n" : out;
}

// Changes the first occurrence. A missing fragment ends this helper before it writes, but the
// calling test goes on, since a GoogleTest assertion returns from its own function alone.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::trunc) << text;
}

class StreetValidatorTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterGameTypes();
    base_ = fs::temp_directory_path() / ("rumble-street-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
    fs::create_directories(base_);
  }
  void TearDown() override {
    // Unmounted and dropped from the cache before the folder is deleted, so a later test in this
    // process can't be served a street from it.
    platform::Resources::UnmountStreets();
    platform::Resources::ClearCache();
    fs::remove_all(base_);
    RuntimeTest::TearDown();
  }
  // The example copied as `name`, its own paths renamed with it.
  fs::path Copy(const std::string& name) {
    // Placed in a folder called streets because the example's files refer to one another by paths
    // that begin "streets/Backyard/"; the loop below turns that prefix into the copy's own.
    const fs::path street = base_ / "streets" / name;
    fs::create_directories(street.parent_path());
    fs::copy(kExample, street, fs::copy_options::recursive);
    for (const char* file : {"Stage.json", "StageData.json", "Waves.json"}) {
      // Replace changes one occurrence per call, so a file is rewritten until the old prefix is
      // gone, three times at most. The search comes first because Replace fails when it finds
      // nothing.
      for (int i = 0; i < 3; ++i) {
        std::ifstream in(street / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("streets/Backyard/") == std::string::npos) break;
        Replace(street / file, "streets/Backyard/", "streets/" + name + "/");
      }
    }
    return street;
  }

  fs::path base_;
  app::ContentValidator validator;
};

TEST_F(StreetValidatorTest, TheShippedExampleStreetHasNoProblems) {
  const Problems problems = validator.ValidateStreet(kExample);
  EXPECT_TRUE(problems.empty()) << Describe(problems);
  EXPECT_EQ(validator.filesChecked(), 4) << "the stage, its data, its waves and its own enemy";
}

TEST_F(StreetValidatorTest, EachBrokenStreetIsRefusedByNameWithTheFileItIsIn) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> breakIt;
    const char* file;     // the file the problem is told against
    const char* message;  // part of the message
  };
  const fs::path outside = base_ / "outside.json";
  // Wave data of the expected type, so LinkOutside is refused for where the link leads and not for
  // what it points at. The lambda holds outside by reference, which works as both live to the end
  // of this test.
  std::ofstream(outside) << R"({"type": "EnemyWaveData", "waves": []})";
  const Case cases[] = {
      {"MissingFile", [](const fs::path& s) { fs::remove(s / "Waves.json"); }, "Waves.json", "missing"},
      {"UnknownEnemy", [](const fs::path& s) { Replace(s / "Waves.json", "\"Enemies/Punk\"", "\"Enemies/Ninja\""); },
       "Waves.json", "no blueprint at \"Enemies/Ninja\""},
      {"TooBigAWave", [](const fs::path& s) { Replace(s / "Waves.json", "\"enemyCount\": 8", "\"enemyCount\": 5000"); },
       "Waves.json", "enemyCount 5000 is not from 1 to 40"},
      {"Overflow", [](const fs::path& s) { Replace(s / "StageData.json", "25.0", "1e309"); }, "StageData.json",
       "1e309"},
      {"HugeFile",
       [](const fs::path& s) {
         // 100u << 20 is 104,857,600 characters, far above the 16,777,216 bytes allowed. The
         // stream closes when the lambda returns, before the check opens the file.
         std::ofstream big(s / "Enemies" / "Bouncer.json", std::ios::trunc);
         big << "{\"name\": \"" << std::string(100u << 20, 'x') << "\"}";
       },
       "Bouncer.json", "larger than the 16777216 bytes allowed"},
      {"LinkOutside",
       [&outside](const fs::path& s) {
         // The path must be free before create_symlink can use it.
         fs::remove(s / "Waves.json");
         fs::create_symlink(outside, s / "Waves.json");
       },
       "Waves.json", "links outside its street's folder"},
  };
  for (const Case& c : cases) {
    // Each case has a street folder of its own, named after it, so one case's damage doesn't reach
    // the next.
    const fs::path street = Copy(c.name);
    c.breakIt(street);
    const Problems problems = validator.ValidateStreet(street);
    bool named = false;
    for (const auto& p : problems) {
      // Compares the last part of the path and a fragment of the message. Other problems may stand
      // beside it, since one broken file can upset those that use it.
      named = named || (fs::path(p.file).filename() == c.file && p.message.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(named) << c.name << ":\n" << Describe(problems);
  }
  // The link was followed to nothing: its target was never read as the street's waves.
  EXPECT_EQ(platform::Resources::Load<platform::Asset>("streets/LinkOutside/Waves"), nullptr);
}

}  // namespace
