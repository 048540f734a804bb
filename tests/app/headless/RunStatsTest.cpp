/*
 * Checks what a run reports about itself. RunStats::Collect reads the loaded scene and, only when
 * asked, the coins in the store. The one test goes from the menu to a street fight, a fallen
 * fighter and a damaged save, and each step builds on the state left by the one before.
 */
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "app/headless/RunStats.h"
#include "app/registration/ComponentRegistration.h"
#include "combat/HealthSystem.h"
#include "combat/MyPlayer.h"
#include "platform/services/AnalyticsClient.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/Inventory.h"

namespace {

class RunStatsTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    app::RegisterGameTypes();
    platform::AnalyticsClient::SetShared(std::make_unique<platform::RecordingAnalyticsClient>());
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the shared client goes before the runtime.
    platform::AnalyticsClient::ResetShared();
    RuntimeTest::TearDown();
  }
};

// The coins are what the store holds, on any screen; the scene's own copy may be stale or absent.
TEST_F(RunStatsTest, TheCoinsAreTheStoredOnesAndTheFighterIsTheBlueprintPlayed) {
  game::Inventory inventory = game::Inventory::Build();
  // The coins are the count of the "Points" item. Saved before any scene is loaded, 877 must then
  // show up both on the menu and in the fight.
  inventory.GetItem("Points")->itemCount = 877;
  game::EncriptedStowboxItemRepository().Save(inventory);

  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("00_MainMenu"));
  const auto menu = app::RunStats::Collect(scene(), 0, true);
  EXPECT_EQ(menu.coins, 877);
  // The menu has no fighter, so the name is empty and the position has no value, which becomes
  // null in the JSON.
  EXPECT_EQ(menu.fighter, "");
  EXPECT_FALSE(menu.fighterPosition.has_value());
  EXPECT_TRUE(menu.ToJson()["fighterPosition"].is_null());
  EXPECT_FALSE(menu.fightOver()) << "no fight on the menu";

  ASSERT_TRUE(platform::SceneManager::LoadSceneNow("01_Street"));
  Advance(4.0f);  // the waves are set up 3 s into the fight
  const auto street = app::RunStats::Collect(scene(), 0, true);
  EXPECT_EQ(street.coins, 877);
  EXPECT_EQ(street.fighter, "Characters/Fighter1");
  ASSERT_TRUE(street.fighterPosition.has_value());
  const auto* fighterNow = scene().FindObjectOfType<game::MyPlayer>();
  EXPECT_EQ(*street.fighterPosition, fighterNow->transform().position());
  EXPECT_EQ(street.ToJson()["fighterPosition"]["z"].get<float>(), street.fighterPosition->z);
  EXPECT_EQ(street.wavesTotal, 6);
  EXPECT_EQ(street.wavesCleared, 0);
  EXPECT_TRUE(street.playerAlive);
  EXPECT_FALSE(street.fightOver());
  EXPECT_FALSE(app::RunStats::Collect(scene(), 0).coins) << "the store is read only when asked";

  // The waves are still uncleared here, so the fight can only be over because of the fighter's
  // health.
  scene().FindObjectOfType<game::MyPlayer>()->GetComponent<game::HealthSystem>()->CurrentHp = 0;
  EXPECT_TRUE(app::RunStats::Collect(scene(), 0).fightOver()) << "a fallen fighter ends the fight";

  // A store that holds a damaged record says so instead of a made-up count.
  platform::KeyValueStore::Default().Set("inventory", "not base64 at all!");
  EXPECT_FALSE(app::RunStats::Collect(scene(), 0, true).coins.has_value());
}

}  // namespace
