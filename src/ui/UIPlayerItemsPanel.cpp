#include "ui/UIPlayerItemsPanel.h"

#include <exception>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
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

void UIPlayerItemsPanel::Init(const PlayerInventory* inventory) {
  // The bootstrap may call this while the HUD is still hidden, before Awake.
  ResolveAuthoredItems();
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
}

}  // namespace game
