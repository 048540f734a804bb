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
  // True when the purchase was stored; otherwise nothing changed.
  virtual bool BuyItem(const ItemShopData& itemToBuy) = 0;
  // BuyItem, then |buyCallback| with the offer when one is given and the purchase was stored.
  virtual bool Buy(ItemShopData& item, const BuyCallback& buyCallback) = 0;
};

}  // namespace game
