#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/RecyclingScrollListDelegate.h"
#include "progress/Inventory.h"
#include "ui/GameWindow.h"

namespace platform {
class Prefab;
class RecyclingScrollList;
class Text;
}  // namespace platform

namespace game {

class CoinWindow;
class ConfirmationPopup;
struct Item;
class ItemRepository;
class ItemShopData;

// The item shop (screen "ItemShop"): the authored offers as cells of a horizontal scroll
// list, the player's coins, and purchases handed to the shop rules through
// tryToBuyItemFromShop, which the level bootstrap wires.
class ItemShopWindow : public GameWindow, public platform::RecyclingScrollListDelegate {
 public:
  static constexpr float kDefaultShopCellWidth = 650.0f;

  using TryToBuyItemFromShop =
      std::function<void(ItemShopData& itemShopData, const std::function<void()>& tryToBuyCallback)>;

  platform::Text* shopTitle = nullptr;
  // The offers in display order: the window's own copies of the authored records, so what it
  // changes while the game runs (counts) stays with this window.
  std::vector<std::shared_ptr<ItemShopData>> items;
  std::shared_ptr<const platform::Prefab> cellPrototype;
  platform::RecyclingScrollList* scroller = nullptr;
  float shopCellWidth = 0.0f;
  std::shared_ptr<ItemRepository> itemRepository;
  Inventory inventory;
  TryToBuyItemFromShop tryToBuyItemFromShop;
  CoinWindow* coinWindow = nullptr;

  ItemShopWindow();
  void Deserialize(platform::FieldReader& fields) override;
  void Start() override;

  void Init(std::shared_ptr<ItemRepository> itemRepository, ConfirmationPopup* confirmationPopup,
            ConfirmationPopup* videoRewardPopup);
  void UpdateTexts();
  void LoadInventory();
  void UpdateItemsCountFromRepository();
  const Item* GetInventoryItem(const std::string& itemName) const;
  void UpdateCoinWindow();
  void UpdateShop();
  void ShowShop();
  void OnExitButtonPressed();
  ItemShopData* FindShopItemData(std::int32_t itemId);
  void OnBuyItemButtonPressed(std::int32_t itemId);
  void OnTryToBuyItemFromShopEnded();

  int GetNumberOfCells(platform::RecyclingScrollList& scroller) override;
  float GetCellViewSize(platform::RecyclingScrollList& scroller, int dataIndex) override;
  platform::RecyclingScrollListCellView* GetCellView(platform::RecyclingScrollList& scroller, int dataIndex,
                                                     int cellIndex) override;

  // Reads authored offers: each path must name an item offer that sells an item the fight
  // knows, once per id. Anything else is logged and left out.
  static std::vector<std::shared_ptr<ItemShopData>> LoadOffers(const std::vector<std::string>& paths,
                                                               const std::string& owner);
};

}  // namespace game
