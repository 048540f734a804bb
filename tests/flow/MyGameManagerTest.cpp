/*
 * Runs a MyGameManager made from its prefab through a run: scoring kills, starting the wave system
 * and reporting the end after the player's death. The tests call Init first, then drive the
 * manager from outside by raising events and advancing time. Results are read from the points, the
 * broadcast totals, the wave system and the events kept by a recording analytics client.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestRuntime.h"
#include "app/registration/ComponentRegistration.h"
#include "combat/MyPlayer.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyScore.h"
#include "enemies/MyEnemyWaveSystem.h"
#include "flow/MyGameManager.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/services/AnalyticsClient.h"

namespace {

using game::MyGameManager;

class MyGameManagerTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterGameTypes();
    auto owned = std::make_unique<platform::RecordingAnalyticsClient>();
    // The raw pointer is taken before the move, because the shared slot owns the client from then
    // on. It may be used until TearDown resets that slot.
    analytics = owned.get();
    platform::AnalyticsClient::SetShared(std::move(owned));
    player = &scene().CreateGameObject("Fighter").AddComponent<game::MyPlayer>();
  }
  // The shared client outlives a single test, so the recording one is taken out here and later
  // tests do not report into it.
  void TearDown() override {
    platform::AnalyticsClient::ResetShared();
    RuntimeTest::TearDown();
  }
  MyGameManager& MakeManager() {
    auto prefab = platform::Resources::LoadPrefab("Manager/MyGameManager");
    platform::GameObject* root = scene().Instantiate(*prefab);
    return *root->GetComponent<MyGameManager>();
  }
  // Kind decides how a kill counts: an Enemy adds the score given here unchanged, a Boss adds
  // more.
  template <typename Kind>
  platform::GameObject& Unit(int score) {
    auto& go = scene().CreateGameObject("Unit");
    go.AddComponent<game::EnemyScore>().SetScore(score);
    go.AddComponent<Kind>();
    return go;
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : analytics->events) names.push_back(e.name);
    return names;
  }

  platform::RecordingAnalyticsClient* analytics = nullptr;
  game::MyPlayer* player = nullptr;
};

TEST_F(MyGameManagerTest, KillsAddTheirScoreAndBroadcastEachNewTotal) {
  auto& manager = MakeManager();
  manager.Init({}, nullptr, player, nullptr, nullptr);
  std::vector<int> totals;
  auto s = MyGameManager::OnScoreChanged.Subscribe([&](int points) { totals.push_back(points); });
  game::EnemyActions::OnUnitDestroy.Raise(&Unit<game::Enemy>(4));
  game::EnemyActions::OnUnitDestroy.Raise(&Unit<game::Enemy>(4));
  game::EnemyActions::OnUnitDestroy.Raise(&Unit<game::Boss>(6));
  // Each broadcast carries the new total, not the gain: 4, then 4 + 4 = 8, then 8 + 30 = 38, as
  // the Boss with a score of 6 adds 30.
  EXPECT_EQ(totals, (std::vector<int>{4, 8, 38}));
  game::EnemyActions::OnUnitDestroy.Raise(&scene().CreateGameObject("Crate"));  // no enemy record: 1 point
  // A null unit is ignored, so the points below are 38 plus 1 for the crate.
  game::EnemyActions::OnUnitDestroy.Raise(nullptr);
  EXPECT_EQ(manager.points(), 39);
  manager.DoubleScore();
  EXPECT_EQ(manager.points(), 78);
  manager.DoubleScore();
  EXPECT_EQ(manager.points(), 78) << "a run's score is doubled once";
}

TEST_F(MyGameManagerTest, InitTwiceKeepsOneDeathHandlerAndReportsTheStart) {
  auto& manager = MakeManager();
  manager.Init({}, nullptr, player, nullptr, nullptr);
  manager.Init({}, nullptr, player, nullptr, nullptr);
  // A second handler would make one death run the end of the game twice, so Init has to be
  // repeatable without subscribing again.
  EXPECT_EQ(player->onDeadEvent.SubscriberCount(), 1u);
  ASSERT_FALSE(analytics->events.empty());
  EXPECT_EQ(analytics->events[0].name, "gm_init");
  EXPECT_EQ(analytics->events[0].properties.at("Score"), 0);
}

TEST_F(MyGameManagerTest, TheWaveSystemStartsThreeSecondsAfterInitAndPauseDelaysIt) {
  auto& manager = MakeManager();
  manager.Init({}, nullptr, player, nullptr, nullptr);
  ASSERT_NE(manager.enemyWaveSystem, nullptr);
  // Game time is 1.0 + 0 + 1.9 = 2.9 s at the first check and 3.1 s at the second, since the
  // paused seconds pass at scale 0. The margin of 0.1 s on either side is two steps, enough to
  // absorb rounding in the summed time.
  Advance(1.0f, 0.05f);
  platform::Time::SetTimeScale(0.0f);  // paused for 5 real seconds
  Advance(5.0f, 0.05f);
  platform::Time::SetTimeScale(1.0f);
  Advance(1.9f, 0.05f);
  EXPECT_EQ(manager.enemyWaveSystem->CurrentWave(), nullptr) << "not before 3 s of game time";
  Advance(0.2f, 0.05f);
  EXPECT_NE(manager.enemyWaveSystem->CurrentWave(), nullptr);
}

TEST_F(MyGameManagerTest, WithoutAWindowManagerTheRunEndsWithOnlyTheEndReport) {
  auto& manager = MakeManager();
  manager.Init({}, nullptr, player, nullptr, nullptr);
  player->onDeadEvent.Raise();
  // The end report is due about 2 s after the death: absent at 1.9 s, present at 2.1 s. The
  // further 5 s show that nothing follows it.
  Advance(1.9f, 0.05f);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"gm_init"}));
  Advance(0.2f, 0.05f);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"gm_init", "gm_end"}));
  Advance(5.0f, 0.05f);
  EXPECT_EQ(EventNames().size(), 2u);
}

}  // namespace
