#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <numeric>

#include "app/headless/HeadlessRunner.h"
#include "scenarios/GameScenarioTest.h"

namespace {

// The street played headless by the bot to the fight's end, as a balance run's worker plays it.
class HeadlessFightScenarioTest : public testing_support::GameScenarioTest {
 protected:
  nlohmann::json Fight(float seconds) {
    EXPECT_TRUE(platform::SceneManager::LoadSceneNow("01_Street"));
    app::LaunchOptions options;
    options.autoplay = true;
    options.stopAtFightEnd = true;
    options.botSkill = app::BotSkill::Expert;
    options.seconds = seconds;
    app::HeadlessRunner runner(options);
    testing::internal::CaptureStdout();
    EXPECT_EQ(runner.Run(), 0);
    return nlohmann::json::parse(testing::internal::GetCapturedStdout());
  }
};

TEST_F(HeadlessFightScenarioTest, AFightTheTimeCutShortIsCapped) {
  const auto cut = Fight(20.0f);
  EXPECT_EQ(cut["capped"], true) << "still fighting when the time ran out";
  EXPECT_EQ(cut["stalls"], 0);
  EXPECT_EQ(cut["waveSeconds"], nlohmann::json::array());
}

TEST_F(HeadlessFightScenarioTest, AFightToItsEndTellsEachWavesSeconds) {
  const auto whole = Fight(1200.0f);
  ASSERT_EQ(whole["stalls"], 0);
  EXPECT_EQ(whole["capped"], false) << whole.dump();
  const auto waves = whole["waveSeconds"].get<std::vector<double>>();
  ASSERT_EQ(static_cast<int>(waves.size()), whole["wavesCleared"].get<int>()) << whole.dump();
  ASSERT_FALSE(waves.empty()) << whole.dump();
  for (double s : waves) EXPECT_GT(s, 10.0) << whole.dump();
  // Each wave counts from its start, so the pauses between them are left out.
  EXPECT_LE(std::accumulate(waves.begin(), waves.end(), 0.0), whole["gameSeconds"].get<double>());
}

}  // namespace
