/*
 * Plays three seeded headless fights, adds up the JSON summary each one prints, then opens the
 * statistics window on the main menu and compares its labels with those sums. The fights and the
 * menu each begin with a runtime reset, so the totals have to survive it in the store they share.
 * Scores, kills, cleared waves and time are summed, while the best score and the furthest wave are
 * maxima.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/HeadlessRunner.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/ui/Text.h"
#include "progress/PlayerPreferences.h"
#include "scenarios/GameScenarioTest.h"
#include "ui/StatsWindow.h"

namespace {

class StatisticsScenarioTest : public testing_support::GameScenarioTest {
 protected:
  // One headless run of the street until the fighter falls, on the store the test keeps, as a
  // new run of the program on the same data directory would be.
  nlohmann::json FightOnce(unsigned seed) {
    platform::Runtime::Reset();
    // Seeded after the reset and before the scene loads, so that random draws made while loading
    // follow the seed too.
    platform::Random::InitState(seed);
    game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
    game::PlayerPreferences::OverrideDifficultyForRun(game::Difficulty::Hard);
    EXPECT_TRUE(platform::SceneManager::LoadSceneNow("01_Street"));
    app::LaunchOptions options;
    options.autoplay = true;
    options.botSkill = app::BotSkill::Novice;
    options.stopAtFightEnd = true;
    // A ceiling of twenty game minutes. The run is meant to end earlier with the fighter's fall;
    // one that reaches the ceiling with her alive fails the playerAlive check in the test.
    options.seconds = 1200.0f;
    app::HeadlessRunner runner(options);
    testing::internal::CaptureStdout();
    EXPECT_EQ(runner.Run(), 0);
    // The whole captured output is parsed as one JSON document, so anything else printed to stdout
    // during the run makes the parse throw.
    return nlohmann::json::parse(testing::internal::GetCapturedStdout());
  }
  // The lines of a statistics card's label.
  std::vector<std::string> Lines(platform::GameObject& card, const char* part) {
    // The card must have a child of the given name that carries a Text; an empty label gives no
    // lines.
    std::vector<std::string> lines;
    std::istringstream text(card.transform().Find(part)->gameObject().GetComponent<platform::Text>()->text);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
  // Turns a shown minutes:seconds time back into seconds: "12:34" gives 12 * 60 + 34 = 754.
  static int Seconds(const std::string& shown) {
    int minutes = 0, seconds = 0;
    char colon = 0;
    std::istringstream(shown) >> minutes >> colon >> seconds;
    return minutes * 60 + seconds;
  }
};

// Three runs as the command line plays them, then the Statistics window of the main menu: what
// it shows is what the runs' summaries said.
TEST_F(StatisticsScenarioTest, TheStatisticsWindowAfterThreeRunsAddsUpTheirSummaries) {
  int total = 0, best = 0, kills = 0, bosses = 0, furthest = 0;
  double seconds = 0.0;
  for (unsigned seed : {7u, 8u, 9u}) {
    const nlohmann::json summary = FightOnce(seed);
    SCOPED_TRACE(summary.dump());
    ASSERT_FALSE(summary["playerAlive"].get<bool>()) << "each run ends with the fighter down";
    ASSERT_EQ(summary["fighter"], "Characters/Fighter1");
    total += summary["score"].get<int>();
    best = std::max(best, summary["score"].get<int>());
    kills += summary["kills"].get<int>();
    bosses += summary["wavesCleared"].get<int>();  // a wave is cleared when its boss falls
    furthest = std::max(furthest, summary["wavesReached"].get<int>());
    seconds += summary["gameSeconds"].get<double>();
  }

  platform::Runtime::Reset();
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  auto* stats = platform::SceneManager::ActiveScene()->FindObjectOfType<game::StatsWindow>(true);
  ASSERT_NE(stats, nullptr);
  stats->ShowWindow();
  stats->ShowStats();
  Advance(0.5f);

  platform::Transform* content = stats->transform().Find("Panel/Scroller/Content");
  ASSERT_NE(content, nullptr);
  platform::Transform* overall = content->Find("Stat0");
  platform::Transform* street = content->Find("Stat1");
  ASSERT_NE(overall, nullptr);
  ASSERT_NE(street, nullptr);
  // Values are matched by position: fights, total score, best score, time and bosses, with the
  // fighter's name last. A line added to the card shifts these indices.
  const auto all = Lines(overall->gameObject(), "Values");
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(all[0], "3");
  EXPECT_EQ(all[1], std::to_string(total));
  EXPECT_EQ(all[2], std::to_string(best));
  // The label holds whole seconds while the summaries hold fractions: a sum of 754.6 shown as
  // 12:34 reads back as 754, which is 0.6 off.
  EXPECT_NEAR(Seconds(all[3]), seconds, 1.0) << all[3];
  EXPECT_EQ(all[4], std::to_string(bosses));
  EXPECT_EQ(all[6], "Dex Marlowe");

  EXPECT_EQ(Lines(street->gameObject(), "Title")[0], "City Streets");
  // The street's card is compared whole, so its order counts too: fights, best score, furthest
  // wave, kills.
  EXPECT_EQ(Lines(street->gameObject(), "Values"),
            (std::vector<std::string>{"3", std::to_string(best), std::to_string(furthest), std::to_string(kills)}));
}

}  // namespace
