/*
 * Stages three moments of a run and saves them as PNGs, with no assertions. Each test brings up
 * the shipped canvas in one language, drives the real components and events, lets scene time pass
 * and then calls Shoot. EndRun is the shared way to the game-over screen for the two tests that
 * need it. The DISABLED_ prefix makes gtest skip these tests unless disabled ones are asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HudFixture.h"
#include "UiScreenshot.h"
#include "combat/ComboSystem.h"
#include "combat/EnergySystem.h"
#include "combat/HealthSystem.h"
#include "combat/StaminaSystem.h"
#include "enemies/EnemyActions.h"
#include "flow/MyGameManager.h"
#include "platform/services/OfflineAdsClient.h"
#include "platform/services/ScriptedAdsClient.h"
#include "progress/PlayerInventory.h"
#include "ui/GameOverScrn.h"
#include "ui/UIFader.h"
#include "ui/UIFinalScore.h"
#include "ui/UIPlayerItemsPanel.h"
#include "ui/UIPointsText.h"

namespace game {
namespace {

// Not a check: writes PNGs of the fight's HUD, the game-over screen and the rewarded video for
// a person to look at.
//   rumble_tests --gtest_also_run_disabled_tests --gtest_filter='HudScreenshots.*'
// Pictures go to $RUMBLE_UI_SHOTS, else /tmp/rumble-ui-shots.
class HudScreenshots : public testing::ShippedUiTest {
 protected:
  void Shoot(const std::string& file) { testing::WriteUiScreenshot(scene(), file); }

  // Waits two seconds, the same 2.0 that is handed to Fade, before switching the other screens
  // off. The score is set before ShowMenu, so the screen already has it when it comes up.
  GameOverScrn& EndRun(std::int32_t points) {
    auto* screen = ui->GetMenu("GameOver")->UI_Gameobject->GetComponentInChildren<GameOverScrn>(true);
    screen->Fader()->Fade(UIFader::FADE::FadeOut, 2.0f, 0.0f);
    Advance(2.0f);
    ui->DisableAllScreens();
    screen->UpdateFinalScore(points);
    ui->ShowMenu("GameOver");
    Advance(1.0f);
    return *screen;
  }
};

TEST_F(HudScreenshots, DISABLED_Fight) {
  BringUp("English");
  auto& fighter = scene().CreateGameObject("Fighter");
  fighter.SetTag("Player");
  auto& health = fighter.AddComponent<HealthSystem>();
  health.Init(20);
  health.HUDPortrait = "UI/Portraits/Axel";
  health.PlayerName = "Axel";
  auto& energy = fighter.AddComponent<EnergySystem>();
  energy.Init();
  auto& stamina = fighter.AddComponent<StaminaSystem>();
  auto& inventory = fighter.AddComponent<PlayerInventory>();
  inventory.inventory.AddItem("items.health", 2);
  inventory.inventory.AddItem("items.baseball", 1);
  inventory.inventory.AddItem("items.gun", 3);

  ui->ShowMenu("HUD");
  Get<UIPlayerItemsPanel>("HUD/UIPlayerItems").Init(&inventory);
  Advance(1.0f);
  auto& enemy = scene().CreateGameObject("Thug");
  enemy.SetTag("Enemy");
  enemy.AddComponent<HealthSystem>().Init(30);
  auto& actions = enemy.AddComponent<EnemyActions>();
  actions.enemyName = "Vinnie";
  actions.SetEnabled(false);
  Frames(2);

  // Leaves the bars part filled, so the picture shows both fill and background: 20 - 9 is 11
  // health, 10 + 7 is 17 energy, 30 - 18 is 12 for the enemy, and seven hits make the combo 7.
  health.SubstractHealth(9);
  energy.AddEnergy(10);
  energy.AddEnergy(7);
  stamina.DecreaseStamina(0.8f);
  enemy.GetComponent<HealthSystem>()->SubstractHealth(18);
  ComboSystem combo;
  for (int i = 0; i < 7; ++i) combo.UpdateCombo();
  MyGameManager::OnScoreChanged.Raise(1250);
  Advance(0.5f);
  Shoot("hud-fight-en.png");
}

TEST_F(HudScreenshots, DISABLED_GameOver) {
  BringUp("Spanish");
  EndRun(1250);
  Shoot("final-score-es.png");
  ads->Script(platform::ShowResult::FINISHED);
  GameOverScrn::OnBackAfterGameOver.Reset();
  Get<UIFinalScore>("GameOver/FinalScore").OnVideoRewardViewed();
  // 2500 is twice the 1250 the run ended with. The test sets it itself, since no video is started
  // by a click here.
  Get<GameOverScrn>("GameOver").UpdateFinalScore(2500);
  Advance(0.2f);
  Shoot("final-score-reward-es.png");
  Click(Centre("GameOver/RewardPopup/Container/OkButton"));
  Advance(0.2f);
  Shoot("final-score-doubled-es.png");  // the offer greyed out
}

TEST_F(HudScreenshots, DISABLED_RewardedVideo) {
  BringUp("English");
  platform::OfflineAdsClient::Settings settings;
  // Takes the place of the scripted client that BringUp installed, so a script set through ads has
  // no say in this test.
  platform::AdsClient::SetShared(std::make_unique<platform::OfflineAdsClient>(settings));
  EndRun(1250);
  Click(Centre("GameOver/DoubleScoreButton"));
  Advance(1.6f);
  Shoot("rewarded-video-en.png");
  // The second picture is taken 1.6 + 4.0 = 5.6 seconds of scene time after the click.
  Advance(4.0f);
  Shoot("rewarded-video-end-en.png");
}

}  // namespace
}  // namespace game
