#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Event.h"
#include "progress/Inventory.h"
#include "progress/ItemRepository.h"

namespace game {

// The fighter's kit for one run: loaded when the fighter is spawned, changed in
// memory during the fight, saved once when the level is left.
class PlayerInventory : public platform::Component {
 public:
  Inventory inventory;
  std::shared_ptr<ItemRepository> itemRepository;
  // Raised with the item's name and its new count whenever a use or an update changes it, so
  // the HUD's badges follow the kit however the item was used (button, key or pad).
  platform::Event<const std::string&, std::int32_t> onItemCountChanged;

  // Loads the inventory and makes sure the coin entry exists.
  void Init(std::shared_ptr<ItemRepository> itemRepository);

  void RemoveItem(std::string_view itemName);
  bool HasItem(std::string_view itemName) const;
  std::int32_t GetItemCount(std::string_view itemName) const;
  void UpdateItem(std::string_view itemName, std::int32_t value);
  // Adds the run's earnings to the coins. A sum past the 32-bit range leaves the
  // coins as they are.
  void AddThePoints(std::int32_t value);
  // Adds |count| of an item for this fight only (a difficulty level's starting kit): the lent
  // ones are used first, and the save never keeps more than the player owned.
  void LendForThisFight(std::string_view itemName, std::int32_t count);
  void SaveInventory();

 private:
  void RaiseIfChanged(std::string_view itemName, std::int32_t before);
  // What the player owned of each lent item; none: the item was not in the inventory at all.
  std::map<std::string, std::optional<std::int32_t>, std::less<>> ownedBeforeLoan_;
};

}  // namespace game
