#pragma once
#include <memory>

#include "ui/ItemShop.h"

namespace game {

class CharacterItemShopData;

// One character offer as a cell: besides what an item shows, power and speed, the owned and
// chosen marks, and a button that buys a locked character or selects an owned one.
class CharacterItemShop : public ItemShop {
 public:
  platform::Text* power = nullptr;
  platform::Text* speed = nullptr;
  std::shared_ptr<CharacterItemShopData> characterItemData;

  void Deserialize(platform::FieldReader& fields) override;

  void UpdateItem(const std::shared_ptr<CharacterItemShopData>& itenShopData);
  void RefreshCellView() override;
};

}  // namespace game
