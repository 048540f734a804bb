#include <gtest/gtest.h>

#include <string>

#include "app/bot/AutoplayBot.h"
#include "app/headless/StallWatchdog.h"
#include "enemies/EnemyAI.h"
#include "scenarios/GameScenarioTest.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped street watched by the stall watchdog, played by the bot or stuck by hand.
class StallWatchdogScenarioTest : public testing_support::GameScenarioTest {
 protected:
  void SetUp() override {
    GameScenarioTest::SetUp();
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("01_Street"));
    watchdog.Start();
  }
  // Runs |seconds| of the fight; returns the game time of the first stall found, or -1.
  float Run(float seconds, app::AutoplayBot* bot, bool frozenEnemies) {
    float stalledAt = -1.0f;
    for (int i = 0; static_cast<float>(i) * kFrame < seconds; ++i) {
      if (frozenEnemies) Freeze();
      if (bot) bot->Tick(kFrame);
      platform::Runtime::Frame(kFrame);
      if (watchdog.Watch(platform::SceneManager::ActiveScene(), platform::Time::deltaTime()) && stalledAt < 0.0f) {
        stalledAt = platform::Time::time();
      }
    }
    return stalledAt;
  }
  // Every enemy out stands where it is and never swings: nobody lands a blow.
  void Freeze() {
    for (platform::GameObject* e : scene().FindGameObjectsWithTag("Enemy")) {
      if (auto* ai = e->GetComponent<game::EnemyAI>()) ai->enableAI = false;
    }
  }

  app::StallWatchdog watchdog{77u};
};

TEST_F(StallWatchdogScenarioTest, AWaveWhereNoBlowLandsForAMinuteIsReportedOnceWithEveryEnemy) {
  Run(10.0f, nullptr, true);
  // Ninety seconds on pause are no game time at all.
  platform::Time::SetTimeScale(0.0f);
  EXPECT_LT(Run(90.0f, nullptr, true), 0.0f);
  platform::Time::SetTimeScale(1.0f);
  const float stalledAt = Run(120.0f, nullptr, true);
  // The clock starts with the wave, a few seconds into the fight.
  EXPECT_GT(stalledAt, app::StallWatchdog::kQuietLimit);
  EXPECT_LT(stalledAt, app::StallWatchdog::kQuietLimit + 5.0f);
  EXPECT_EQ(watchdog.stalls(), 1) << "one quiet stretch, one report";
  const std::string& report = watchdog.lastReport();
  EXPECT_EQ(report.rfind("stall: seed 77, wave 1: no blow landed for 60 s; fighter at (", 0), 0u) << report;
  const auto enemies = scene().FindGameObjectsWithTag("Enemy");
  ASSERT_FALSE(enemies.empty());
  EXPECT_NE(report.find(std::to_string(enemies.size()) + " living enem"), std::string::npos) << report;
  for (const platform::GameObject* e : enemies) {
    EXPECT_NE(report.find(e->name() + " at ("), std::string::npos) << e->name() << " missing from: " << report;
  }
  EXPECT_NE(report.find(" IDLE"), std::string::npos) << report;
  EXPECT_TRUE(log.Contains(report)) << "the report goes to the log";
}

TEST_F(StallWatchdogScenarioTest, AFoughtStreetNeverStalls) {
  int kills = 0;
  auto counter = game::EnemyActions::OnUnitDestroy.Subscribe([&](platform::GameObject*) { ++kills; });
  app::AutoplayBot bot(app::BotSkill::Regular);
  EXPECT_LT(Run(180.0f, &bot, false), 0.0f) << watchdog.lastReport();
  EXPECT_EQ(watchdog.stalls(), 0);
  EXPECT_GT(kills, 5) << "it was a fight";
}

}  // namespace
