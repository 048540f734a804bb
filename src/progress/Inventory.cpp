/*
 * Holds item counts as a list of named entries and converts it to and from JSON. The other methods
 * find an entry through GetItem, which returns the first match, and AddItem and FromJson add a
 * name only when it is not there yet. AddItem and RemoveItem calculate in 64 bits and clamp before
 * narrowing to the stored 32-bit count.
 */
#include "progress/Inventory.h"

#include <algorithm>
#include <limits>

#include "progress/InventoryConstants.h"

namespace game {

// This is both the first-run inventory and the fallback when loading fails, so a change here
// affects both.
Inventory Inventory::Build() {
  Inventory inventory;
  inventory.AddItem(InventoryConstants::ItemBat, 1);
  inventory.AddItem(InventoryConstants::ItemKnife, 1);
  inventory.AddItem(InventoryConstants::ItemGun, 1);
  inventory.AddItem(InventoryConstants::ItemHealth, 1);
  inventory.AddItem(InventoryConstants::ItemPlayerPoints, 250);
  return inventory;
}

void Inventory::AddItem(const Item& item) {
  Item* entry = GetItem(item.itemName);
  if (!entry) {
    items.push_back(item);
    return;
  }
  // In 32 bits, 2147483647 plus 1 would overflow; here it becomes 2147483648 and is then cut to
  // the cap for the item's kind.
  std::int64_t total = static_cast<std::int64_t>(entry->itemCount) + item.itemCount;
  if (item.IsBuyable()) {
    total = std::min<std::int64_t>(total, InventoryConstants::MaxSkillValue);
  } else {
    total = std::min<std::int64_t>(total, InventoryConstants::MaxPointsValue);
  }
  // A negative count lowers the total, so the lower end is clamped too, or the cast could change
  // the value.
  total = std::max<std::int64_t>(total, std::numeric_limits<std::int32_t>::min());
  entry->itemCount = static_cast<std::int32_t>(total);
}

void Inventory::AddItem(std::string_view itemName, std::int32_t value) { AddItem(Item{std::string(itemName), value}); }

void Inventory::RemoveItem(std::string_view itemName) { RemoveItem(itemName, 1); }

void Inventory::RemoveItem(std::string_view itemName, std::int32_t itemValue) {
  RemoveItem(Item{std::string(itemName), 0}, itemValue);
}

void Inventory::RemoveItem(const Item& item, std::int32_t value) {
  // A negative value would otherwise add to the count, since it is subtracted below.
  if (value <= 0) return;
  Item* entry = GetItem(item.itemName);
  if (!entry) return;
  const std::int64_t left = static_cast<std::int64_t>(entry->itemCount) - value;
  // Taking 300 from 250 gives -50, stored as 0. The entry stays in the list, so HasItems remains
  // true while HasThisItem turns false.
  entry->itemCount = static_cast<std::int32_t>(std::max<std::int64_t>(left, 0));
}

void Inventory::UpdateItemCount(std::string_view itemName, std::int32_t value) {
  // Zero is ignored as well, so this cannot empty an entry; RemoveItem does that.
  if (value <= 0) return;
  if (Item* entry = GetItem(itemName)) entry->itemCount = value;
}

bool Inventory::HasThisItem(std::string_view itemName) const {
  const Item* entry = GetItem(itemName);
  return entry && entry->itemCount > 0;
}

bool Inventory::HasItems() const { return !items.empty(); }

// The pointer is valid only until the list grows or shrinks, so don't hold it across an AddItem.
Item* Inventory::GetItem(std::string_view itemName) {
  auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.itemName == itemName; });
  return it == items.end() ? nullptr : &*it;
}

const Item* Inventory::GetItem(std::string_view itemName) const {
  // The non-const overload only searches, so nothing is modified through the cast.
  return const_cast<Inventory*>(this)->GetItem(itemName);
}

std::int32_t Inventory::GetItemCount(std::string_view itemName) const {
  const Item* entry = GetItem(itemName);
  // An absent item and one used up both read as 0; GetItem tells them apart.
  return entry ? entry->itemCount : 0;
}

RecordJson::Json Inventory::ToJson() const {
  RecordJson::Json list = RecordJson::Json::array();
  for (const Item& item : items) list.push_back(item.ToJson());
  RecordJson::Json json = RecordJson::Json::object();
  json["items"] = std::move(list);
  return json;
}

Inventory Inventory::FromJson(const RecordJson::Json& json, RecordJson::ReadNotes& notes) {
  Inventory inventory;
  const RecordJson::Json list = RecordJson::Entries(json, "items", "", notes);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "items[" + std::to_string(i) + "]";
    auto item = Item::FromJson(list[i], where, notes);
    if (!item) continue;
    // Every operation acts on the first entry of a key, so a second one is never seen.
    if (const Item* first = inventory.GetItem(item->itemName)) {
      notes.Drop(where + " repeats \"" + item->itemName + "\" (" + std::to_string(item->itemCount) + "); the first, " +
                 std::to_string(first->itemCount) + ", is kept");
      continue;
    }
    inventory.items.push_back(std::move(*item));
    // Only entries that made it into the list are counted, not unreadable or repeated ones.
    ++notes.kept;
  }
  return inventory;
}

}  // namespace game
