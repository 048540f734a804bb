#include "ui/UIPlayerItemsPanel.h"

#include <exception>

#include "combat/PlayerCombat.h"
#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "progress/InventoryConstants.h"
#include "progress/PlayerInventory.h"
#include "ui/UIPlayerItemButton.h"

namespace game {

void UIPlayerItemsPanel::Deserialize(platform::FieldReader& fields) { fields.ReadReferences("items", authoredItems_); }

void UIPlayerItemsPanel::Awake() { ResolveAuthoredItems(); }

void UIPlayerItemsPanel::ResolveAuthoredItems() {
  if (authoredItems_.empty()) return;
  items.clear();
  for (platform::GameObject* object : authoredItems_) {
    auto* button = object ? object->GetComponent<UIPlayerItemButton>() : nullptr;
    if (!button && object) platform::Log::Warning("UIPlayerItemsPanel: " + object->name() + " is not an item button");
    if (button) items.push_back(button);
  }
  authoredItems_.clear();
}

bool UIPlayerItemsPanel::IsWeapon(const std::string& itemName) {
  return itemName == InventoryConstants::ItemBat || itemName == InventoryConstants::ItemKnife ||
         itemName == InventoryConstants::ItemGun || itemName == InventoryConstants::ItemFists;
}

void UIPlayerItemsPanel::Init(PlayerInventory* inventory) {
  // The bootstrap may call this while the HUD is still hidden, before Awake.
  ResolveAuthoredItems();
  countChanged_.Reset();
  combat_ = nullptr;
  if (!inventory || items.empty()) return;
  for (UIPlayerItemButton* button : items) {
    if (!button) continue;
    try {
      button->UpdateItemCount(inventory->GetItemCount(button->actionDown));
    } catch (const std::exception& e) {
      platform::Log::Warning("UIPlayerItemsPanel: no count for \"" + button->actionDown + "\": " + e.what());
      button->UpdateItemCount(0);
    }
  }
  // Kept while the HUD is hidden too (pause, end screen): the counts must be right when it returns.
  countChanged_ = inventory->onItemCountChanged.Subscribe(
      [this](const std::string& itemName, std::int32_t count) { OnItemCountChanged(itemName, count); });
  combat_ = inventory->GetComponent<PlayerCombat>();
}

void UIPlayerItemsPanel::OnItemCountChanged(const std::string& itemName, std::int32_t count) {
  for (UIPlayerItemButton* button : items) {
    if (button && button->actionDown == itemName) button->UpdateItemCount(count);
  }
}

// Read each frame rather than told: a weapon leaves the hand by wearing out, in the combat code.
void UIPlayerItemsPanel::Update() {
  const PlayerCombat* combat = combat_.get();
  ShowWeaponInHand(combat && combat->IsUsingAWeapon());
}

void UIPlayerItemsPanel::ShowWeaponInHand(bool inHand) {
  for (UIPlayerItemButton* button : items) {
    if (button && IsWeapon(button->actionDown)) button->SetWaiting(inHand);
  }
}

}  // namespace game
