/*
 * Shows one shop record as a cell and reports presses on it by item id. UpdateItem copies the
 * record's values into the fields and widgets, and RefreshCellView runs the same path again with
 * the record kept in shopItemData. Widgets that were not assigned are skipped.
 */
#include "ui/ItemShop.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/resources/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ItemShopData.h"
#include "ui/LanguajeManager.h"

namespace game {

ItemShop::ItemShop() {
  Expose("OnButtonPressed", [this] { OnButtonPressed(); });
}

void ItemShop::Deserialize(platform::FieldReader& fields) {
  fields.ReadComponent("itemImage", itemImage);
  fields.ReadComponent("lockImage", lockImage);
  fields.ReadComponent("checkedImage", checkedImage);
  fields.ReadComponent("currencyItemImage", currencyItemImage);
  fields.ReadComponent("itemCountText", itemCountText);
  fields.ReadComponent("itemNameText", itemNameText);
  fields.ReadComponent("itemValueText", itemValueText);
  fields.ReadComponent("itemAttibutexText", itemAttibutexText);
  fields.ReadComponent("buyButtonText", buyButtonText);
  fields.ReadComponent("butButton", butButton);
}

void ItemShop::SetLabel(platform::Text* label, const std::string& text) {
  if (label) label->text = text;
}

// Switches only the image component; the object stays active, unlike with HidePanel.
void ItemShop::SetShown(platform::Image* image, bool shown) {
  if (image) image->SetEnabled(shown);
}

// The count shown comes from the itemCount field, not from the record, so the caller has to set
// that field first, as UpdateItem does.
void ItemShop::ShowCommonParts(const ItemShopData& record) {
  itemId = record.itemId;
  if (itemImage) itemImage->sprite = record.itemImage;
  SetLabel(itemCountText, std::to_string(itemCount));
  SetLabel(itemValueText, std::to_string(record.itemValue));
  locked = record.locked;
  SetShown(lockImage, locked);
}

void ItemShop::UpdateItem(const std::shared_ptr<ItemShopData>& record) {
  // A null record is stored too: the cell keeps its old contents, and RefreshCellView then does
  // nothing.
  shopItemData = record;
  if (!record) return;
  itemCount = record->itemCount;
  ShowCommonParts(*record);
  SetLabel(itemNameText, LanguajeManager::Text(record->itemName));
  SetLabel(itemAttibutexText, LanguajeManager::Text(record->itemDescription));
  SetLabel(buyButtonText, LanguajeManager::Text("commons.buy"));
  // Each refresh drops the selection, so a caller that wants it kept must set it again afterwards.
  isSelected = false;
}

void ItemShop::OnButtonPressed() {
  if (onItemShopButtonPressed) onItemShopButtonPressed(itemId);
}

// The record is shared, so changes made to it elsewhere appear in the cell after this call.
void ItemShop::RefreshCellView() {
  if (shopItemData) UpdateItem(shopItemData);
}

void ItemShop::ShowButton(platform::Button* button) {
  if (button) ShowPanel(&button->gameObject());
}

void ItemShop::HideButton(platform::Button* button) {
  if (button) HidePanel(&button->gameObject());
}

void ItemShop::ShowPanel(platform::GameObject* thePanel) {
  if (thePanel) thePanel->SetActive(true);
}

void ItemShop::HidePanel(platform::GameObject* thePanel) {
  if (thePanel) thePanel->SetActive(false);
}

}  // namespace game
