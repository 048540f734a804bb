#pragma once
#include <cstdint>
#include <optional>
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
  // Nothing when the entry has no name or no usable count; the note says which.
  static std::optional<Item> FromJson(const RecordJson::Json& json, const std::string& where,
                                      RecordJson::ReadNotes& notes);
};

}  // namespace game
