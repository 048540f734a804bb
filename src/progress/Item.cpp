#include "progress/Item.h"

#include "progress/InventoryConstants.h"

namespace game {

bool Item::IsBuyable() const { return itemName != InventoryConstants::ItemPlayerPoints; }

RecordJson::Json Item::ToJson() const {
  RecordJson::Json json = RecordJson::Json::object();
  json["itemName"] = itemName;
  json["itemCount"] = itemCount;
  return json;
}

std::optional<Item> Item::FromJson(const RecordJson::Json& json, const std::string& where,
                                   RecordJson::ReadNotes& notes) {
  const auto name = json.is_object() ? json.find("itemName") : json.end();
  if (!json.is_object() || name == json.end() || !name->is_string()) {
    notes.Drop(where + " " + RecordJson::Show(json) + " has no item name");
    return std::nullopt;
  }
  Item item{name->get<std::string>(), 0};
  const std::string what = where + " (\"" + item.itemName + "\")";
  const auto count = json.find("itemCount");
  const auto whole = count == json.end() ? std::nullopt : RecordJson::WholeNumber(*count);
  if (!whole) {
    notes.Drop(what + (count == json.end() ? " has no itemCount" : " has the count " + RecordJson::Show(*count)));
    return std::nullopt;
  }
  // No count the game writes is negative or beyond the item's cap; such a count is damage, and
  // the nearest count the game could have written is the best guess at what the player owned.
  const std::int32_t highest =
      item.IsBuyable() ? InventoryConstants::MaxSkillValue : InventoryConstants::MaxPointsValue;
  item.itemCount = RecordJson::Clamp(*whole, 0, highest, what + " count", notes);
  if (!count->is_number_integer())
    notes.Repair(what + " count written " + RecordJson::Show(*count) + " read as " + std::to_string(item.itemCount));
  return item;
}

}  // namespace game
