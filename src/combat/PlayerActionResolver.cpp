#include "combat/PlayerActionResolver.h"

#include <algorithm>

#include "combat/MyPlayer.h"
#include "platform/Log.h"
#include "progress/InventoryConstants.h"

namespace game {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

PlayerActionResolver::PlayerActionResolver(MyPlayer& player)
    : myPlayer(player),
      weaponActions{std::string(InventoryConstants::ItemBat), std::string(InventoryConstants::ItemKnife),
                    std::string(InventoryConstants::ItemGun), std::string(InventoryConstants::ItemFists)},
      itemActions{std::string(InventoryConstants::ItemHealth)} {}

void PlayerActionResolver::Resolve(const std::string& action, BUTTONSTATE buttonState,
                                   const ResponseCallback& callback) {
  // A key sends a press and a release: counting both spent two health kits (or two specials)
  // for one press.
  if (buttonState == BUTTONSTATE::RELEASE) return;
  if (Contains(weaponActions, action)) {
    myPlayer.TryToUseWeapon(action, callback);
    return;
  }
  if (Contains(itemActions, action)) {
    if (myPlayer.CanUseItem(action)) myPlayer.TryToUseItem(action, callback);
    return;
  }
  if (action.find(SPECIAL_MOVE_KEY) == std::string::npos) return;
  if (myPlayer.CanExecuteASpecialMove()) {
    platform::Log::Info("Executing SpecialMove...");
    myPlayer.TryToExecuteASpecialMove(action, callback);
    myPlayer.RemoveEnergyAfterSpecialMove();
  } else if (callback) {
    // The empty answer: the special-move button comes back without a move.
    callback(nullptr);
  }
}

}  // namespace game
