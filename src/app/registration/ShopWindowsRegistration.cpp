#include "app/registration/Registrations.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/RecyclingScrollList.h"
#include "services/RewardedAdsButton.h"
#include "ui/CharacterItemShop.h"
#include "ui/CharacterShopWindow.h"
#include "ui/CoinWindow.h"
#include "ui/ControlsWindow.h"
#include "ui/ItemShop.h"
#include "ui/ItemShopWindow.h"
#include "ui/MainMenuWindow.h"
#include "ui/MoveListWindow.h"
#include "ui/MusicWindow.h"
#include "ui/OptionWindow.h"
#include "ui/PreferencesWindow.h"
#include "ui/SaveProblemNotice.h"
#include "ui/StatsWindow.h"

namespace app {

// Content names for the scroll list, the shop and menu windows and their cells.
void RegisterShopWindowsTypes() {
  using platform::ComponentRegistry;
  ComponentRegistry::Register<platform::RecyclingScrollList>("RecyclingScrollList");
  ComponentRegistry::Register<platform::RecyclingScrollListCellView>("RecyclingScrollListCellView");

  ComponentRegistry::Register<game::ItemShopWindow>("ItemShopWindow");
  ComponentRegistry::Register<game::CharacterShopWindow>("CharacterShopWindow");
  ComponentRegistry::Register<game::ItemShop>("ItemShop");
  ComponentRegistry::Register<game::CharacterItemShop>("CharacterItemShop");
  ComponentRegistry::Register<game::CoinWindow>("CoinWindow");
  ComponentRegistry::Register<game::MainMenuWindow>("MainMenuWindow");
  ComponentRegistry::Register<game::MusicWindow>("MusicWindow");
  ComponentRegistry::Register<game::OptionWindow>("OptionWindow");
  ComponentRegistry::Register<game::StatsWindow>("StatsWindow");
  ComponentRegistry::Register<game::MoveListWindow>("MoveListWindow");
  ComponentRegistry::Register<game::PreferencesWindow>("PreferencesWindow");
  ComponentRegistry::Register<game::ControlsWindow>("ControlsWindow");
  ComponentRegistry::Register<game::SaveProblemNotice>("SaveProblemNotice");

  // The shop windows read their offers and place the coin video player while the UI is built,
  // so those types must be known wherever the windows are.
  RegisterProgressTypes();
  ComponentRegistry::Register<game::RewardedAdsButton>("RewardedAdsButton");
}

}  // namespace app
