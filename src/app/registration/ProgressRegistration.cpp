#include "app/registration/Registrations.h"
#include "platform/Runtime.h"
#include "platform/resources/AssetRegistry.h"
#include "platform/resources/ComponentRegistry.h"
#include "progress/CharacterItemShopData.h"
#include "progress/GameSettings.h"
#include "progress/GlobalGameSettings.h"
#include "progress/ItemRepository.h"
#include "progress/ItemShopData.h"
#include "progress/PlayerInventory.h"
#include "progress/PlayerPreferences.h"
#include "progress/ShopManager.h"

namespace app {

// Content names for the progress and economy types: the settings record and the
// shop offers as data assets, the fighter's inventory and the shop as components.
void RegisterProgressTypes() {
  platform::AssetRegistry::Register<game::GameSettings>("GameSettings");
  platform::AssetRegistry::Register<game::ItemShopData>("ItemShopData");
  platform::AssetRegistry::Register<game::CharacterItemShopData>("CharacterItemShopData");
  platform::ComponentRegistry::Register<game::PlayerInventory>("PlayerInventory");
  platform::ComponentRegistry::Register<game::ShopManager>("ShopManager");
  platform::Runtime::AddResetHook("progress", [] {
    game::PlayerPreferences::ResetStatics();
    game::GlobalGameSettings::ResetStatics();
    game::ItemRepository::ResetStatics();
  });
}

}  // namespace app
