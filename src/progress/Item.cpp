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

Item Item::FromJson(const RecordJson::Json& json, const std::string& where) {
  return Item{RecordJson::String(json, "itemName", where), RecordJson::Int32(json, "itemCount", where)};
}

}  // namespace game
