#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "progress/Item.h"
#include "progress/RecordJson.h"

namespace game {

// The player's coins ("Points") and items, one entry per key, in the order the
// keys were first added. Entries are never removed: a spent item stays at 0.
class Inventory {
 public:
  std::vector<Item> items;

  // The starter inventory: one bat, knife, gun and health refill, and 250 coins.
  static Inventory Build();

  // Merges into the entry of the same key (capped at the item's limit), or appends
  // |item| as it is when the key is new.
  void AddItem(const Item& item);
  void AddItem(std::string_view itemName, std::int32_t value);
  void RemoveItem(std::string_view itemName);
  void RemoveItem(std::string_view itemName, std::int32_t itemValue);
  // Takes |value| off the entry named like |item|, never below 0.
  void RemoveItem(const Item& item, std::int32_t value);
  // Sets a count; counts of 0 or less and unknown keys are ignored.
  void UpdateItemCount(std::string_view itemName, std::int32_t value);

  bool HasThisItem(std::string_view itemName) const;
  bool HasItems() const;
  Item* GetItem(std::string_view itemName);
  const Item* GetItem(std::string_view itemName) const;
  std::int32_t GetItemCount(std::string_view itemName) const;

  RecordJson::Json ToJson() const;
  // Throws when there is no list of items; entries that cannot be read are left out, noted.
  static Inventory FromJson(const RecordJson::Json& json, RecordJson::ReadNotes& notes);
};

}  // namespace game
