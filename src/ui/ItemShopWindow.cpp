#include "ui/ItemShopWindow.h"

#include <array>
#include <set>

#include "platform/Log.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/Text.h"
#include "progress/InventoryConstants.h"
#include "progress/ItemRepository.h"
#include "progress/ItemShopData.h"
#include "ui/CoinWindow.h"
#include "ui/ItemShop.h"
#include "ui/LanguajeManager.h"

namespace game {
namespace {

// The keys the fight can use; coins for anything else would be spent on nothing.
bool SellsKnownItem(const ItemShopData& offer) {
  constexpr std::array keys{InventoryConstants::ItemBat, InventoryConstants::ItemKnife, InventoryConstants::ItemGun,
                            InventoryConstants::ItemFists, InventoryConstants::ItemHealth};
  for (const auto& key : keys) {
    if (offer.itemName == key) return true;
  }
  return false;
}

}  // namespace

ItemShopWindow::ItemShopWindow() {
  Expose("ShowShop", [this] { ShowShop(); });
  Expose("UpdateShop", [this] { UpdateShop(); });
  Expose("OnExitButtonPressed", [this] { OnExitButtonPressed(); });
}

void ItemShopWindow::Deserialize(platform::FieldReader& fields) {
  GameWindow::Deserialize(fields);
  fields.ReadComponent("shopTitle", shopTitle);
  std::vector<std::string> paths;
  fields.Read("items", paths);
  items = LoadOffers(paths, fields.file());
  fields.ReadPrefab("cellPrototype", cellPrototype);
  if (fields.Has("cellPrototype") && !cellPrototype) {
    platform::Log::Error("ItemShopWindow in " + fields.file() + ": no cell prototype at the authored path; the shop shows no offers");
  }
  fields.ReadComponent("scroller", scroller);
  fields.Read("shopCellWidth", shopCellWidth);
}

std::vector<std::shared_ptr<ItemShopData>> ItemShopWindow::LoadOffers(const std::vector<std::string>& paths,
                                                                      const std::string& owner) {
  std::vector<std::shared_ptr<ItemShopData>> offers;
  std::set<std::int32_t> ids;
  for (const std::string& path : paths) {
    auto authored = platform::Resources::Load<ItemShopData>(path);
    if (!authored) {
      platform::Log::Warning("ItemShopWindow in " + owner + ": no item offer at \"" + path + "\"; left out");
      continue;
    }
    if (!SellsKnownItem(*authored)) {
      platform::Log::Warning("ItemShopWindow in " + owner + ": the offer \"" + path + "\" sells the unknown item \"" +
                             authored->itemName + "\"; left out");
      continue;
    }
    if (!ids.insert(authored->itemId).second) {
      platform::Log::Warning("ItemShopWindow in " + owner + ": the offer \"" + path + "\" repeats the id " +
                             std::to_string(authored->itemId) + "; left out");
      continue;
    }
    offers.push_back(std::make_shared<ItemShopData>(*authored));
  }
  return offers;
}

void ItemShopWindow::Start() {
  if (scroller) {
    scroller->SetDelegate(this);
  } else {
    platform::Log::Warning("ItemShopWindow on " + name() + ": no scroll list; the offers are not shown");
  }
  UpdateTexts();
}

void ItemShopWindow::Init(std::shared_ptr<ItemRepository> repository, ConfirmationPopup* confirmationPopup,
                          ConfirmationPopup* videoRewardPopup) {
  itemRepository = std::move(repository);
  LoadInventory();
  UpdateItemsCountFromRepository();
  coinWindow = GetComponentInChildren<CoinWindow>(true);
  if (coinWindow) coinWindow->Init(itemRepository, confirmationPopup, videoRewardPopup);
  UpdateCoinWindow();
}

void ItemShopWindow::UpdateTexts() {
  if (shopTitle) SetTextField(shopTitle, LanguajeManager::Text("main.shop"));
}

void ItemShopWindow::LoadInventory() {
  if (itemRepository) inventory = itemRepository->Load();
}

void ItemShopWindow::UpdateItemsCountFromRepository() {
  for (const auto& offer : items) {
    const Item* item = GetInventoryItem(offer->itemName);
    if (item && item->IsBuyable()) offer->itemCount = item->itemCount;
  }
}

const Item* ItemShopWindow::GetInventoryItem(const std::string& itemName) const { return inventory.GetItem(itemName); }

void ItemShopWindow::UpdateCoinWindow() {
  if (coinWindow) coinWindow->UpdateCointText();
}

void ItemShopWindow::UpdateShop() {
  LoadInventory();
  UpdateItemsCountFromRepository();
  UpdateCoinWindow();
  if (scroller) scroller->RefreshActiveCellViews();
}

void ItemShopWindow::ShowShop() {
  if (!itemRepository) {
    platform::Log::Warning("ItemShopWindow on " + name() + ": shown before the level set it up; coins and counts are not loaded");
  }
  UpdateShop();
  ShowWindow();
  UpdateTexts();
}

void ItemShopWindow::OnExitButtonPressed() { HideWindow(); }

ItemShopData* ItemShopWindow::FindShopItemData(std::int32_t itemId) {
  for (const auto& offer : items) {
    if (offer->itemId == itemId) return offer.get();
  }
  return nullptr;
}

void ItemShopWindow::OnBuyItemButtonPressed(std::int32_t itemId) {
  ItemShopData* offer = FindShopItemData(itemId);
  if (!offer) {
    platform::Log::Warning("ItemShopWindow on " + name() + ": no offer with id " + std::to_string(itemId));
    return;
  }
  if (!tryToBuyItemFromShop) {
    platform::Log::Warning("ItemShopWindow on " + name() + ": no shop is wired; \"" + offer->itemName + "\" was not bought");
    return;
  }
  tryToBuyItemFromShop(*offer, [this] { OnTryToBuyItemFromShopEnded(); });
}

void ItemShopWindow::OnTryToBuyItemFromShopEnded() {
  LoadInventory();
  UpdateShop();
}

int ItemShopWindow::GetNumberOfCells(platform::RecyclingScrollList&) { return static_cast<int>(items.size()); }

float ItemShopWindow::GetCellViewSize(platform::RecyclingScrollList&, int) {
  return shopCellWidth <= 0.0f ? kDefaultShopCellWidth : shopCellWidth;
}

platform::RecyclingScrollListCellView* ItemShopWindow::GetCellView(platform::RecyclingScrollList& list, int dataIndex,
                                                                   int) {
  if (!cellPrototype || dataIndex < 0 || dataIndex >= static_cast<int>(items.size())) return nullptr;
  platform::RecyclingScrollListCellView* view = list.GetCellView(*cellPrototype);
  auto* cell = dynamic_cast<ItemShop*>(view);
  if (!cell) {
    if (view) platform::Log::Error("ItemShopWindow on " + name() + ": the cell prototype has no item cell on its root");
    // Said once: the list asks again on every scroll.
    cellPrototype.reset();
    return nullptr;
  }
  cell->gameObject().SetName("Item" + std::to_string(dataIndex));
  cell->onItemShopButtonPressed = [this](std::int32_t itemId) { OnBuyItemButtonPressed(itemId); };
  cell->UpdateItem(items[static_cast<size_t>(dataIndex)]);
  return cell;
}

}  // namespace game
