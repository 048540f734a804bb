#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/RecyclingScrollListCellView.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace game {

class ItemShopData;

// One offer of the item shop as a cell of the shop's scroll list: picture, name, description,
// count, price and the buy button, which reports the offer's id to the window.
class ItemShop : public platform::RecyclingScrollListCellView {
 public:
  using OnItemShopButtonPressed = std::function<void(std::int32_t itemId)>;

  platform::Image* itemImage = nullptr;
  platform::Image* lockImage = nullptr;
  platform::Image* checkedImage = nullptr;
  platform::Image* currencyItemImage = nullptr;
  platform::Text* itemCountText = nullptr;
  platform::Text* itemNameText = nullptr;
  platform::Text* itemValueText = nullptr;
  platform::Text* itemAttibutexText = nullptr;
  platform::Text* buyButtonText = nullptr;
  platform::Button* butButton = nullptr;

  bool locked = false;
  bool isSelected = false;
  std::int32_t itemId = 0;
  std::int32_t itemCount = 0;

  OnItemShopButtonPressed onItemShopButtonPressed;
  std::shared_ptr<ItemShopData> shopItemData;

  ItemShop();
  void Deserialize(platform::FieldReader& fields) override;

  void UpdateItem(const std::shared_ptr<ItemShopData>& shopItemData);
  void OnButtonPressed();
  void RefreshCellView() override;

  void ShowButton(platform::Button* button);
  void HideButton(platform::Button* button);
  void ShowPanel(platform::GameObject* thePanel);
  void HidePanel(platform::GameObject* thePanel);

 protected:
  // The parts every offer shows the same way.
  void ShowCommonParts(const ItemShopData& record);
  static void SetLabel(platform::Text* label, const std::string& text);
  static void SetShown(platform::Image* image, bool shown);
};

}  // namespace game
