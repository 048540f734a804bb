#pragma once
#include <cstdint>
#include <string>

#include "progress/RecordJson.h"

namespace game {

// One inventory entry: an item key and how many the player owns.
struct Item {
  std::string itemName;
  std::int32_t itemCount = 0;

  // Everything but the coin entry can be bought in the shop.
  bool IsBuyable() const;

  RecordJson::Json ToJson() const;
  static Item FromJson(const RecordJson::Json& json, const std::string& where);
};

}  // namespace game
