#pragma once
#include <functional>

#include "progress/ItemShopData.h"

namespace game {

// Turns coins into shop offers.
class ShopBuyer {
 public:
  using BuyCallback = std::function<void(ItemShopData&)>;

  virtual ~ShopBuyer() = default;
  virtual bool CanBuyItem(const ItemShopData& item) = 0;
  virtual void BuyItem(const ItemShopData& itemToBuy) = 0;
  // BuyItem, then |buyCallback| with the offer when one is given.
  virtual void Buy(ItemShopData& item, const BuyCallback& buyCallback) = 0;
};

}  // namespace game
