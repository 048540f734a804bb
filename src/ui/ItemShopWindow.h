#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "progress/Inventory.h"
#include "ui/ShopWindowBase.h"

namespace game {

class ConfirmationPopup;
struct Item;
class ItemRepository;
class ItemShopData;

// The item shop (screen "ItemShop"): the authored offers as cells of a horizontal scroll
// list, the player's coins, and purchases handed to the shop rules through
// tryToBuyItemFromShop, which the level bootstrap wires.
class ItemShopWindow : public ShopWindowBase {
 public:
  using TryToBuyItemFromShop =
      std::function<void(ItemShopData& itemShopData, const std::function<void()>& tryToBuyCallback)>;

  // The offers in display order: the window's own copies of the authored records, so what it
  // changes while the game runs (counts) stays with this window.
  std::vector<std::shared_ptr<ItemShopData>> items;
  Inventory inventory;
  TryToBuyItemFromShop tryToBuyItemFromShop;

  ItemShopWindow();

  void Init(std::shared_ptr<ItemRepository> itemRepository, ConfirmationPopup* confirmationPopup,
            ConfirmationPopup* videoRewardPopup);
  void LoadInventory();
  void UpdateItemsCountFromRepository();
  const Item* GetInventoryItem(const std::string& itemName) const;
  void UpdateShop() override;
  ItemShopData* FindShopItemData(std::int32_t itemId);
  void OnBuyItemButtonPressed(std::int32_t itemId);
  void OnTryToBuyItemFromShopEnded();

  // Reads authored offers: each path must name an item offer that sells an item the fight
  // knows, once per id. Anything else is logged and left out.
  static std::vector<std::shared_ptr<ItemShopData>> LoadOffers(const std::vector<std::string>& paths,
                                                               const std::string& owner);

 protected:
  void ReadOffers(const std::vector<std::string>& paths, const std::string& owner) override;
  std::size_t OfferCount() const override { return items.size(); }
  ItemShop* FillCell(platform::RecyclingScrollListCellView& view, std::size_t index) override;
};

}  // namespace game
