#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"

namespace game {

class PlayerCombat;
class PlayerInventory;
class UIPlayerItemButton;

// The in-fight item buttons. The level start fills their counts from the fighter's inventory;
// afterwards they follow every change of that inventory (a use by button, key or pad alike), and
// the weapon badges wait while a weapon is in hand.
class UIPlayerItemsPanel : public platform::Component {
 public:
  std::vector<UIPlayerItemButton*> items;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void Update() override;
  void Init(PlayerInventory* inventory);

  static bool IsWeapon(const std::string& itemName);

 private:
  // Content names the buttons' objects; they become `items` once the tree is built.
  void ResolveAuthoredItems();
  void OnItemCountChanged(const std::string& itemName, std::int32_t count);
  void ShowWeaponInHand(bool inHand);

  std::vector<platform::GameObject*> authoredItems_;
  platform::Subscription countChanged_;
  platform::WeakRef<PlayerCombat> combat_;
};

}  // namespace game
