#pragma once
#include <cstdint>
#include <memory>

#include "progress/Inventory.h"
#include "progress/ItemRepository.h"
#include "progress/ShopBuyer.h"

namespace game {

// The buyer over the stored inventory: every check and purchase reads a fresh copy
// and a purchase saves it at once.
class InternalBuyer final : public ShopBuyer {
 public:
  explicit InternalBuyer(std::shared_ptr<ItemRepository> itemRepository);

  Inventory GetInventory();
  std::int32_t GetPointsFromInventory();
  bool CanBuyItem(const ItemShopData& item) override;
  // Adds one of the offer's item (never above the item limit) and takes its price
  // (never below 0 coins). No check here: the caller asks CanBuyItem first.
  void BuyItem(const ItemShopData& itemToBuy) override;
  void Buy(ItemShopData& item, const BuyCallback& buyCallback) override;

  std::shared_ptr<ItemRepository> itemRepository;
};

}  // namespace game
