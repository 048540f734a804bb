#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>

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

void PrintTo(const Recorded& r, std::ostream* os) { *os << r.difficulty << " + " << r.botSkill << ", seed " << r.seed; }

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
  // The summary is the last line; it holds objects of its own (the fighter's position).
  const auto lastLine = r.out.find_last_not_of('\n');
  const auto j = nlohmann::json::parse(r.out.substr(r.out.rfind('\n', lastLine) + 1));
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
INSTANTIATE_TEST_SUITE_P(
    Seeds, FightSummaryScenarioTest,
    ::testing::Values(Recorded{"easy", "novice", 7, 21571, 85, 847, 6, 6, true, 359.516685416922},
                      Recorded{"easy", "expert", 7, 25065, 94, 938, 6, 6, true, 417.7500217873603},
                      Recorded{"normal", "novice", 2, 3863, 15, 32, 2, 1, false, 64.38333669118583},
                      Recorded{"normal", "novice", 7, 3262, 17, 59, 2, 1, false, 54.36666950210929},
                      Recorded{"normal", "regular", 2, 25472, 88, 935, 6, 6, true, 424.53335547447205},
                      Recorded{"normal", "expert", 7, 19786, 78, 745, 6, 6, true, 329.76668386533856},
                      Recorded{"hard", "novice", 2, 3944, 26, 84, 2, 1, false, 65.73333676159382},
                      Recorded{"hard", "regular", 1, 21554, 89, 771, 6, 5, false, 359.23335206881166},
                      Recorded{"hard", "expert", 2, 18975, 86, 763, 6, 5, false, 316.2500164937228}),
    [](const ::testing::TestParamInfo<Recorded>& row) {
      return std::string(row.param.difficulty) + "_" + row.param.botSkill + "_seed" + std::to_string(row.param.seed);
    });

}  // namespace
