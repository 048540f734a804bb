#pragma once
#include <cstdint>
#include <memory>

#include "progress/CharacterItemShopData.h"
#include "progress/CharacterRepository.h"
#include "progress/Inventory.h"
#include "progress/ItemRepository.h"
#include "progress/ShopBuyer.h"

namespace game {

// The buyer over the stored inventory: every check and purchase reads a fresh copy
// and a purchase saves it at once.
class InternalBuyer final : public ShopBuyer {
 public:
  // Without a character repository, fighters cannot be bought.
  explicit InternalBuyer(std::shared_ptr<ItemRepository> itemRepository,
                         std::shared_ptr<CharacterRepository> characterRepository = nullptr);

  Inventory GetInventory();
  std::int32_t GetPointsFromInventory();
  bool CanBuyItem(const ItemShopData& item) override;
  // The stored count of the offer's item is at the most an item can have: buying more would
  // take the coins for nothing.
  bool IsAtLimit(const ItemShopData& item);
  // Adds one of the offer's item and takes its price (never below 0 coins), in one write.
  // No check here: the caller asks CanBuyItem and IsAtLimit first.
  bool BuyItem(const ItemShopData& itemToBuy) override;
  bool Buy(ItemShopData& item, const BuyCallback& buyCallback) override;
  // The price, the offer's inventory entry and the fighter's unlock, stored in one write:
  // a failure or a kill leaves the coins and the lock both as they were.
  bool BuyCharacter(const CharacterItemShopData& offer);

  std::shared_ptr<ItemRepository> itemRepository;
  std::shared_ptr<CharacterRepository> characterRepository;

 private:
  static void Pay(Inventory& inventory, const ItemShopData& offer);
};

}  // namespace game
