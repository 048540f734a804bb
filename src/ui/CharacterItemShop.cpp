/*
 * Fills a shop cell from a character record: shared parts and texts, the chosen mark, the button's
 * wording with the price, and the stats. UpdateItem keeps the record, so RefreshCellView can
 * redraw the cell after the window has changed the record's flags.
 */
#include "ui/CharacterItemShop.h"

#include "platform/resources/FieldReader.h"
#include "platform/ui/Text.h"
#include "progress/CharacterItemShopData.h"
#include "ui/LanguajeManager.h"
#include "ui/TextFormat.h"

namespace game {

void CharacterItemShop::Deserialize(platform::FieldReader& fields) {
  ItemShop::Deserialize(fields);
  fields.ReadComponent("power", power);
  fields.ReadComponent("speed", speed);
}

void CharacterItemShop::UpdateItem(const std::shared_ptr<CharacterItemShopData>& record) {
  characterItemData = record;
  shopItemData = record;
  // A null record clears both pointers but leaves the texts and pictures as they were.
  if (!record) return;
  itemCount = record->itemCount;
  ShowCommonParts(*record);
  SetLabel(itemNameText, LanguajeManager::CharacterText(record->itemName));
  SetLabel(itemAttibutexText, LanguajeManager::CharacterText(record->itemDescription));

  isSelected = record->selected;
  SetShown(checkedImage, isSelected);
  // Both branches set the same three parts, because a cell filled again for another offer would
  // otherwise keep the earlier price or wording.
  if (locked) {
    SetLabel(buyButtonText, LanguajeManager::Text("commons.buy"));
    SetLabel(itemValueText, std::to_string(record->itemValue));
    SetShown(currencyItemImage, true);
  } else {
    // The card of the fighter who will play says so rather than offering it again.
    SetLabel(buyButtonText, LanguajeManager::Text(isSelected ? "commons.selected" : "commons.select"));
    SetLabel(itemValueText, "");
    SetShown(currencyItemImage, false);
  }

  // Availability is separate from the lock: an unavailable character loses its stats and button,
  // whichever wording was chosen above.
  if (!record->available) {
    SetLabel(power, "");
    SetLabel(speed, "");
    HideButton(butButton);
  } else {
    SetLabel(power, TextFormat::Format(LanguajeManager::CharacterText("character.power"), record->power));
    SetLabel(speed, TextFormat::Format(LanguajeManager::CharacterText("character.speed"), record->speed));
    ShowButton(butButton);
  }
}

void CharacterItemShop::RefreshCellView() {
  if (characterItemData) UpdateItem(characterItemData);
}

}  // namespace game
