#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TestRuntime.h"
#include "app/bot/AutoplayBot.h"
#include "app/registration/ComponentRegistration.h"
#include "combat/HealthSystem.h"
#include "combat/InputManager.h"
#include "combat/MyPlayer.h"
#include "enemies/EnemyActions.h"
#include "enemies/MyEnemy.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "flow/MyGameManager.h"
#include "platform/Application.h"
#include "platform/input/Input.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/Inventory.h"
#include "ui/GameOverScrn.h"
#include "ui/UIFinalScore.h"
#include "ui/UIManager.h"
#include "ui/UI_Screen.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped fight, played by the bot through the keyboard keys, from the first wave to the
// game-over screen and back to the menu.
class FullRunScenarioTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterGameTypes();
    game::InputManager::deviceInputType = game::INPUTTYPE::KEYBOARD;
    auto owned = std::make_unique<platform::RecordingAnalyticsClient>();
    analytics = owned.get();
    platform::AnalyticsClient::SetShared(std::move(owned));
  }
  void TearDown() override {
    platform::AnalyticsClient::ResetShared();
    RuntimeTest::TearDown();
  }
  void Play(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
      bot.Tick(kFrame);
      platform::Runtime::Frame(kFrame);
    }
  }
  // The shipped street, its game manager and its fighter.
  void LoadStreet() {
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("01_Street"));
    manager = scene().FindObjectOfType<game::MyGameManager>();
    fighter = scene().FindObjectOfType<game::MyPlayer>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(fighter, nullptr);
    health = fighter->GetComponent<game::HealthSystem>();
    ASSERT_NE(health, nullptr);
  }
  bool GameOverShown() {
    auto* ui = scene().FindObjectOfType<game::UIManager>(true);
    auto* menu = ui ? ui->GetMenu("GameOver") : nullptr;
    return menu && menu->UI_Gameobject && menu->UI_Gameobject->activeInHierarchy();
  }
  bool Reported(const std::string& name) const {
    for (const auto& e : analytics->events) {
      if (e.name == name) return true;
    }
    return false;
  }

  platform::RecordingAnalyticsClient* analytics = nullptr;
  app::AutoplayBot bot;
  game::MyGameManager* manager = nullptr;
  game::MyPlayer* fighter = nullptr;
  game::HealthSystem* health = nullptr;
};

TEST_F(FullRunScenarioTest, TheBotFightsUntilItFallsAndTheRunIsScoredAndCredited) {
  ASSERT_NO_FATAL_FAILURE(LoadStreet());
  // A novice never blocks, so with little health it falls; an expert sees every wind-up coming.
  bot = app::AutoplayBot(app::BotSkill::Novice);
  health->MaxHp = health->CurrentHp = 10;

  int kills = 0, expectedScore = 0;
  auto counter = game::EnemyActions::OnUnitDestroy.Subscribe([&](platform::GameObject* unit) {
    ++kills;
    const auto* enemy = unit ? unit->GetComponent<game::MyEnemy>() : nullptr;
    expectedScore += enemy ? enemy->GetScore() : 1;
  });
  bool died = false;
  auto death = fighter->onDeadEvent.Subscribe([&] { died = true; });

  for (int frame = 0; frame < 900 * 60 && !died; ++frame) Play(kFrame);
  ASSERT_TRUE(died) << "the bot should fall within 15 minutes of fighting";
  EXPECT_EQ(health->CurrentHp, 0);
  EXPECT_GT(kills, 0) << "the bot lands blows through the real keys";
  EXPECT_EQ(manager->points(), expectedScore);

  Play(3.8f);
  EXPECT_FALSE(GameOverShown()) << "the screen waits 4 s after the death";
  Play(0.4f);
  EXPECT_TRUE(GameOverShown());
  EXPECT_TRUE(Reported("gm_end"));

  // A finished video doubles the score; leaving credits it once and saves the inventory.
  const int before = manager->points();
  game::UIFinalScore::OnDoubledScore.Raise();
  EXPECT_EQ(manager->points(), before * 2);
  auto* screen = scene().FindObjectOfType<game::GameOverScrn>(true);
  ASSERT_NE(screen, nullptr);
  screen->BackToMainMenu();
  screen->BackToMainMenu();  // a second press during the switch is ignored
  Play(2.0f);
  EXPECT_EQ(scene().name(), "00_MainMenu");

  game::Inventory stored = game::EncriptedStowboxItemRepository().Load();
  const game::Item* coins = stored.GetItem("Points");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->itemCount, 250 + before * 2);
}

// A fighter who cannot fall plays the whole street: every wave is released and cleared, each
// kind of enemy and both bosses come out and go down. Then the street says so, and the fight
// goes on with no one left to come until the player leaves by the pause screen, which credits
// the run.
TEST_F(FullRunScenarioTest, AFighterWhoCannotFallClearsEveryWaveThenFightsOnUntilLeavingByThePause) {
  ASSERT_NO_FATAL_FAILURE(LoadStreet());
  health->MaxHp = health->CurrentHp = 1'000'000;

  std::map<std::string, int> destroyed;
  int expectedScore = 0;
  auto counter = game::EnemyActions::OnUnitDestroy.Subscribe([&](platform::GameObject* unit) {
    if (!unit) return;
    ++destroyed[unit->name()];
    const auto* enemy = unit->GetComponent<game::MyEnemy>();
    expectedScore += enemy ? enemy->GetScore() : 1;
  });
  Play(5.0f);  // the game manager has set up the wave system and its handlers by now
  game::MyEnemyWaveSystem* waves = manager->enemyWaveSystem;
  ASSERT_NE(waves, nullptr);
  bool completed = false;
  waves->onWavesCompleted = [&completed, alert = waves->onWavesCompleted] {
    completed = true;
    if (alert) alert();
  };
  int releasedAfterTheEnd = 0;
  waves->onEnemyRelase = [&, released = waves->onEnemyRelase](const std::string& type) {
    if (completed) ++releasedAfterTheEnd;
    if (released) released(type);
  };
  for (int frame = 0; frame < 3600 * 60 && !completed; ++frame) Play(kFrame);
  ASSERT_TRUE(completed) << "six waves within an hour of fighting; destroyed so far: " << destroyed.size() << " kinds";
  for (const char* kind : {"Punk", "Brawler", "Knifer", "BossBruiser", "BossChain"}) {
    EXPECT_GT(destroyed[kind], 0) << kind;
  }
  EXPECT_EQ(destroyed["BossBruiser"] + destroyed["BossChain"], 6) << "one boss closes each wave";
  EXPECT_EQ(manager->points(), expectedScore);

  Play(0.5f);
  auto* alert = scene().Find("SeparatedCanvas/Alert/Wave/Text");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->GetComponent<platform::Text>()->text, "All waves cleared!");

  // Half a minute later: nobody new came, the fighter is still up and the run has not ended.
  Play(30.0f);
  EXPECT_EQ(releasedAfterTheEnd, 0);
  EXPECT_FALSE(GameOverShown());
  EXPECT_FALSE(Reported("gm_end"));
  EXPECT_GT(health->CurrentHp, 0);
  ASSERT_NE(scene().FindObjectOfType<game::MyPlayer>(), nullptr) << "still in the fight";

  // Escape opens the pause; its main-menu button leaves and credits the run's points.
  const int runPoints = manager->points();
  platform::Input::SetKey(platform::KeyCode::Escape, true);
  platform::Runtime::Frame(kFrame);
  platform::Input::SetKey(platform::KeyCode::Escape, false);
  Play(0.2f);
  auto* leave = scene().Find("SeparatedCanvas/Pause/Panel/MainMenuButton");
  ASSERT_NE(leave, nullptr);
  ASSERT_TRUE(leave->activeInHierarchy()) << "the pause screen is up";
  const auto r = leave->GetComponent<platform::RectTransform>()->rect();
  const platform::Vector2 centre(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
  platform::Input::SetPointer(centre, true);
  platform::Runtime::Frame(kFrame);
  platform::Input::SetPointer(centre, false);
  Play(2.0f);
  EXPECT_EQ(scene().name(), "00_MainMenu");
  game::Inventory stored = game::EncriptedStowboxItemRepository().Load();
  const game::Item* coins = stored.GetItem("Points");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->itemCount, 250 + runPoints);
}

// Going round on its own, the bot does not stand in a cleared street for ever: it leaves by the
// pause screen, and the run is credited.
TEST_F(FullRunScenarioTest, GoingRoundTheBotLeavesAClearedStreetByThePauseScreen) {
  ASSERT_NO_FATAL_FAILURE(LoadStreet());
  health->MaxHp = health->CurrentHp = 1'000'000;
  bot.SetGoesRoundBetweenFights(true);
  Play(5.0f);
  game::MyEnemyWaveSystem* waves = manager->enemyWaveSystem;
  ASSERT_NE(waves, nullptr);
  for (int frame = 0; frame < 3600 * 60 && !waves->WavesCompleted(); ++frame) Play(kFrame);
  ASSERT_TRUE(waves->WavesCompleted());
  const int runPoints = manager->points();
  for (int frame = 0; frame < 30 * 60 && scene().name() == "01_Street"; ++frame) Play(kFrame);
  EXPECT_EQ(scene().name(), "00_MainMenu");
  game::Inventory stored = game::EncriptedStowboxItemRepository().Load();
  const game::Item* coins = stored.GetItem("Points");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->itemCount, 250 + runPoints);
}

// Left to itself from the main menu, the bot goes round as a player does: Play, a fight to the
// fall, a look at the end screen, back to the menu, again. Each run's points reach the saves.
TEST_F(FullRunScenarioTest, FromTheMenuTheBotGoesRoundFightAfterFightAndEveryRunIsCredited) {
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  bot.SetGoesRoundBetweenFights(true);
  int fights = 0, points = 0;
  auto counter = game::EnemyActions::OnUnitDestroy.Subscribe([&](platform::GameObject* unit) {
    const auto* enemy = unit ? unit->GetComponent<game::MyEnemy>() : nullptr;
    points += enemy ? enemy->GetScore() : 1;
  });
  const platform::Scene* seen = &scene();
  for (int frame = 0; frame < 1800 * 60 && fights < 3; ++frame) {
    Play(kFrame);
    if (&scene() == seen) continue;
    seen = &scene();
    if (scene().name() == "01_Street") {
      // Runs that end in a fall: at full strength the bot often clears the street.
      auto* player = scene().FindObjectOfType<game::MyPlayer>();
      if (auto* hp = player ? player->GetComponent<game::HealthSystem>() : nullptr) hp->MaxHp = hp->CurrentHp = 10;
      ++fights;
      if (fights == 3) break;
    }
  }
  ASSERT_EQ(fights, 3) << "three fights within half an hour";
  game::Inventory stored = game::EncriptedStowboxItemRepository().Load();
  const game::Item* coins = stored.GetItem("Points");
  ASSERT_NE(coins, nullptr);
  EXPECT_GT(points, 0);
  EXPECT_EQ(coins->itemCount, 250 + points) << "the first two runs, credited as the bot left their end screens";
}

}  // namespace
