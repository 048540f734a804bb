#pragma once
#include <vector>

#include "platform/Component.h"

namespace game {

class PlayerInventory;
class UIPlayerItemButton;

// The in-fight item buttons. The level start fills their counts from the fighter's inventory;
// afterwards each button follows the answers to its own uses.
class UIPlayerItemsPanel : public platform::Component {
 public:
  std::vector<UIPlayerItemButton*> items;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void Init(const PlayerInventory* inventory);

 private:
  // Content names the buttons' objects; they become `items` once the tree is built.
  void ResolveAuthoredItems();
  std::vector<platform::GameObject*> authoredItems_;
};

}  // namespace game
