#pragma once
#include <cstdint>
#include <string>

#include "platform/resources/Asset.h"

namespace game {

// An authored shop offer. The windows change itemCount, locked and selected while
// the game runs; none of that is stored.
class ItemShopData : public platform::Asset {
 public:
  std::int32_t itemId = 0;
  std::int32_t itemValue = 0;   // price in coins
  std::string itemName;         // inventory key, also the text key of the name
  std::string itemImage;        // picture shown in the offer's cell
  std::string itemDescription;  // text key
  std::int32_t itemCount = 0;
  bool locked = false;
  bool selected = false;

  void Deserialize(platform::FieldReader& fields) override;
};

}  // namespace game
