/*
 * Maps content names to the in-fight bars, score and pause texts, item buttons, game-over screen
 * and rewarded-ad components. The same function adds a hook that clears their class-wide state and
 * the shared ads client between runs.
 */
#include "platform/Runtime.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/services/AdsClient.h"
#include "services/AdManager.h"
#include "services/RewardedAdsButton.h"
#include "ui/FPSCounter.h"
#include "ui/GameOverScrn.h"
#include "ui/UIComboBar.h"
#include "ui/UIEnergyBar.h"
#include "ui/UIFinalScore.h"
#include "ui/UIHUDHealthBar.h"
#include "ui/UIPauseText.h"
#include "ui/UIPlayerItemButton.h"
#include "ui/UIPlayerItemsPanel.h"
#include "ui/UIPointsText.h"
#include "ui/UIStaminaBar.h"

namespace app {

// Declared here as well as in Registrations.h, which this file does not include; keep the two
// signatures the same.
void RegisterHudTypes();

// The in-fight HUD, the game-over screen and the rewarded videos.
void RegisterHudTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<game::UIComboBar>("UIComboBar");
  ComponentRegistry::Register<game::UIEnergyBar>("UIEnergyBar");
  ComponentRegistry::Register<game::UIStaminaBar>("UIStaminaBar");
  ComponentRegistry::Register<game::UIPointsText>("UIPointsText");
  ComponentRegistry::Register<game::FPSCounter>("FPSCounter");
  ComponentRegistry::Register<game::UIPauseText>("UIPauseText");
  ComponentRegistry::Register<game::UIHUDHealthBar>("UIHUDHealthBar");
  ComponentRegistry::Register<game::UIPlayerItemButton>("UIPlayerItemButton");
  ComponentRegistry::Register<game::UIPlayerItemsPanel>("UIPlayerItemsPanel");
  ComponentRegistry::Register<game::GameOverScrn>("GameOverScrn");
  ComponentRegistry::Register<game::UIFinalScore>("UIFinalScore");
  // RegisterShopWindowsTypes registers this class under the same name, so a rename has to be made
  // in both functions.
  ComponentRegistry::Register<game::RewardedAdsButton>("RewardedAdsButton");
  ComponentRegistry::Register<game::AdManager>("AdManager");
  platform::Runtime::AddResetHook("hud", [] {
    game::RewardedAdsButton::ResetStatics();
    game::UIFinalScore::ResetStatics();
    game::GameOverScrn::ResetStatics();
    // The ads client is shared rather than owned by one component, so destroying a scene's objects
    // does not reset it.
    platform::AdsClient::ResetShared();
  });
}

}  // namespace app
