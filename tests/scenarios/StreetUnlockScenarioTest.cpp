#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScenarioTest.h"
#include "app/bot/AutoplayBot.h"
#include "combat/HealthSystem.h"
#include "combat/MyPlayer.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "enemies/Stage.h"
#include "flow/MyGameManager.h"
#include "platform/input/Input.h"
#include "progress/Difficulty.h"
#include "progress/GlobalGameSettings.h"
#include "progress/PlayerPreferences.h"
#include "progress/StreetProgress.h"
#include "ui/StreetSelectWindow.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Play leads to the street select; clearing the city street there opens the docks, and the
// docks stay open after the game starts again.
class StreetUnlockScenarioTest : public testing_support::GameScenarioTest {
 protected:
  void Frames(float seconds, bool withBot) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
      if (withBot) bot.Tick(kFrame);
      platform::Runtime::Frame(kFrame);
      if (auto* select = SelectShown()) lines = select->CardLines();
    }
  }
  void Press(platform::KeyCode key) {
    platform::Input::SetKey(key, true);
    platform::Runtime::Frame(kFrame);
    platform::Input::SetKey(key, false);
    Frames(0.3f, false);
  }
  game::StreetSelectWindow* SelectShown() {
    auto* window = scene().FindObjectOfType<game::StreetSelectWindow>(true);
    return window && window->window && window->window->activeInHierarchy() ? window : nullptr;
  }
  std::string Street() {
    auto* manager = scene().FindObjectOfType<game::MyGameManager>();
    return manager && manager->stage ? manager->stage->street : "";
  }

  app::AutoplayBot bot;
  std::vector<std::string> lines;  // what the select's cards said when it was last up
};

TEST_F(StreetUnlockScenarioTest, ClearingTheFirstStreetOpensTheSecondAndItStaysOpenAfterARestart) {
  game::PlayerPreferences::OverrideDifficultyForRun(game::Difficulty::Easy);
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  bot.SetGoesRoundBetweenFights(true);
  for (int frame = 0; frame < 20 * 60 && scene().name() != "01_Street"; ++frame) Frames(kFrame, true);
  ASSERT_EQ(scene().name(), "01_Street") << "the bot passes the street select";
  EXPECT_EQ(Street(), "CityStreets");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[1].find("Clear the street before"), std::string::npos) << lines[1];

  // The seam that keeps it short: a fighter who cannot fall. The waves, the bot and the way out
  // are the real ones.
  auto* fighter = scene().FindObjectOfType<game::MyPlayer>();
  ASSERT_NE(fighter, nullptr);
  auto* health = fighter->GetComponent<game::HealthSystem>();
  health->MaxHp = health->CurrentHp = 1'000'000;
  for (int frame = 0; frame < 3600 * 60 && scene().name() == "01_Street"; ++frame) Frames(kFrame, true);
  ASSERT_EQ(scene().name(), "00_MainMenu") << "the bot clears the street and leaves by the pause screen";
  const auto city = game::StreetProgress::Load().Of("CityStreets");
  EXPECT_TRUE(city.cleared);
  EXPECT_EQ(city.furthestWave, 6);
  EXPECT_GT(city.bestScore, 0);

  // A new start: nothing of the last session is held but the store.
  game::GlobalGameSettings::ResetStatics();
  lines.clear();
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  Frames(1.0f, false);
  Press(platform::KeyCode::Return);  // Play
  ASSERT_NE(SelectShown(), nullptr);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("Cleared"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].find("Clear the street before"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("Clear the street before"), std::string::npos) << lines[2];
  Press(platform::KeyCode::RightArrow);
  Press(platform::KeyCode::Return);
  Frames(2.0f, false);
  ASSERT_EQ(scene().name(), "01_Street");
  EXPECT_EQ(Street(), "Docks");
}

}  // namespace
