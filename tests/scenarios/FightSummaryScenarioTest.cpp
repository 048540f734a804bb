#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <nlohmann/json.hpp>

#include "../app/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Whole balance fights of the shipped street, headless, the bot at the keys: what each seed gave
// when these were written down. Work on the runtime (physics, looks, the headless runner) must
// leave every one of them exactly as it was; a change of the fight's own rules records them anew.
struct Recorded {
  const char* difficulty;
  const char* botSkill;
  unsigned seed;
  long frames;
  int kills;
  int score;
  int wavesReached;
  int wavesCleared;
  bool playerAlive;
  double gameSeconds;
};

void PrintTo(const Recorded& r, std::ostream* os) {
  *os << r.difficulty << " + " << r.botSkill << ", seed " << r.seed;
}

class FightSummaryScenarioTest : public ::testing::TestWithParam<Recorded> {
 protected:
  void SetUp() override {
    root = fs::path(testing::TempDir()) / ("fight-summary-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(home = root / "home");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root, home;
};

TEST_P(FightSummaryScenarioTest, TheSeedPlaysTheFightItAlwaysPlayed) {
  const Recorded& want = GetParam();
  const auto r = testing_support::RunGame(
      std::string("--headless --autoplay --private-store --stop-at-fight-end --scene 01_Street --seconds 1200") +
          " --seed " + std::to_string(want.seed) + " --difficulty " + want.difficulty + " --bot-skill " + want.botSkill,
      home);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out.substr(r.out.rfind('{')));
  EXPECT_EQ(j["frames"].get<long>(), want.frames);
  EXPECT_EQ(j["kills"].get<int>(), want.kills);
  EXPECT_EQ(j["score"].get<int>(), want.score);
  EXPECT_EQ(j["wavesReached"].get<int>(), want.wavesReached);
  EXPECT_EQ(j["wavesCleared"].get<int>(), want.wavesCleared);
  EXPECT_EQ(j["playerAlive"].get<bool>(), want.playerAlive);
  EXPECT_EQ(j["gameSeconds"].get<double>(), want.gameSeconds);
  EXPECT_EQ(j["fighter"], "Characters/Fighter1");
  EXPECT_EQ(j["coins"], 250);
}

// Every difficulty and bot skill; fighters who fall early, late, and who clear the street.
// Easy, novice, seed 7 ends 57 frames sooner than it first did: its bruiser, shoved by the crowd
// against the left wall at the end, used to be left a little inside the wall after each shove
// and now stays at its face.
INSTANTIATE_TEST_SUITE_P(
    Seeds, FightSummaryScenarioTest,
    ::testing::Values(Recorded{"easy", "novice", 7, 30461, 65, 538, 5, 4, false, 507.6833598110825},
                      Recorded{"easy", "expert", 7, 42235, 86, 742, 6, 6, true, 703.91670337878168},
                      Recorded{"normal", "novice", 2, 20914, 49, 222, 3, 2, false, 348.56668484583497},
                      Recorded{"normal", "novice", 7, 24020, 58, 365, 4, 3, false, 400.33335421234369},
                      Recorded{"normal", "regular", 2, 43768, 91, 813, 6, 6, true, 729.46670471131802},
                      Recorded{"normal", "expert", 7, 56583, 53, 326, 4, 3, false, 943.05004918389022},
                      Recorded{"hard", "novice", 2, 17139, 38, 168, 3, 2, false, 285.65001489780843},
                      Recorded{"hard", "regular", 1, 25774, 44, 194, 3, 2, false, 429.56668907031417},
                      Recorded{"hard", "expert", 2, 44986, 88, 768, 6, 5, false, 749.76670577004552}),
    [](const ::testing::TestParamInfo<Recorded>& row) {
      return std::string(row.param.difficulty) + "_" + row.param.botSkill + "_seed" + std::to_string(row.param.seed);
    });

}  // namespace
