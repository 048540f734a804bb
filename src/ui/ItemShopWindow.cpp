/*
 * Turns authored offers into shop cells and runs purchases through a callback. ReadOffers fills
 * items with checked copies, Init attaches the repository and brings in the stored counts, and
 * FillCell ties each cell's button to OnBuyItemButtonPressed. A purchase compares the stored
 * inventory before and after the shop's answer, since the callback carries no result. The
 * inventory member is a snapshot that LoadInventory replaces, so reload it before relying on it.
 */
#include "ui/ItemShopWindow.h"

#include <array>
#include <set>

#include "platform/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/RecyclingScrollList.h"
#include "progress/InventoryConstants.h"
#include "progress/ItemRepository.h"
#include "progress/ItemShopData.h"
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

ItemShopWindow::ItemShopWindow() : ShopWindowBase("ItemShopWindow", "main.shop", "item cell") {}

void ItemShopWindow::ReadOffers(const std::vector<std::string>& paths, const std::string& owner) {
  items = LoadOffers(paths, owner);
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
    // Checked last, so an offer already refused does not use up its id. With ids 1, 2, 2 the third
    // offer is dropped and the first holder of 2 stays.
    if (!ids.insert(authored->itemId).second) {
      platform::Log::Warning("ItemShopWindow in " + owner + ": the offer \"" + path + "\" repeats the id " +
                             std::to_string(authored->itemId) + "; left out");
      continue;
    }
    offers.push_back(std::make_shared<ItemShopData>(*authored));
  }
  return offers;
}

void ItemShopWindow::Init(std::shared_ptr<ItemRepository> repository, ConfirmationPopup* confirmationPopup,
                          ConfirmationPopup* videoRewardPopup) {
  // The repository must be in place first: without one LoadInventory leaves the inventory as it
  // was, and the counts are taken from that.
  itemRepository = std::move(repository);
  LoadInventory();
  UpdateItemsCountFromRepository();
  InitCoinWindow(confirmationPopup, videoRewardPopup);
}

void ItemShopWindow::LoadInventory() {
  if (itemRepository) inventory = itemRepository->Load();
}

void ItemShopWindow::UpdateItemsCountFromRepository() {
  for (const auto& offer : items) {
    const Item* item = GetInventoryItem(offer->itemName);
    // An offer with no stored item, or one that is not buyable, keeps the count it already had.
    if (item && item->IsBuyable()) offer->itemCount = item->itemCount;
  }
}

const Item* ItemShopWindow::GetInventoryItem(const std::string& itemName) const { return inventory.GetItem(itemName); }

// Counts are copied into the offers before the cells refresh, because FillCell hands the cells
// those same records.
void ItemShopWindow::UpdateShop() {
  LoadInventory();
  UpdateItemsCountFromRepository();
  UpdateCoinWindow();
  if (scroller) scroller->RefreshActiveCellViews();
}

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
    platform::Log::Warning("ItemShopWindow on " + name() + ": no shop is wired; \"" + offer->itemName +
                           "\" was not bought");
    return;
  }
  // The shop calls back after a failed save too: only a change in what is stored is a purchase.
  LoadInventory();
  const std::int32_t coinsBefore = inventory.GetItemCount(InventoryConstants::ItemPlayerPoints);
  const std::int32_t countBefore = inventory.GetItemCount(offer->itemName);
  // Copied by value so the callback can still use the name if it runs after this method has
  // returned.
  const std::string item = offer->itemName;
  tryToBuyItemFromShop(*offer, [this, coinsBefore, countBefore, item] {
    // Reloads the inventory first, so the comparison below reads what is stored now.
    OnTryToBuyItemFromShopEnded();
    // Either sign is enough: coins going from 500 to 400 count as a purchase, and so does an item
    // count going from 2 to 3.
    const bool bought = inventory.GetItemCount(InventoryConstants::ItemPlayerPoints) < coinsBefore ||
                        inventory.GetItemCount(item) > countBefore;
    if (bought) ShowPurchase(LanguajeManager::Text(item));
  });
}

void ItemShopWindow::OnTryToBuyItemFromShopEnded() {
  LoadInventory();
  UpdateShop();
}

// The caller must keep index below OfferCount(), as items is read unchecked. A view of another
// cell type gives null and is left untouched.
ItemShop* ItemShopWindow::FillCell(platform::RecyclingScrollListCellView& view, std::size_t index) {
  auto* cell = dynamic_cast<ItemShop*>(&view);
  if (!cell) return nullptr;
  cell->onItemShopButtonPressed = [this](std::int32_t itemId) { OnBuyItemButtonPressed(itemId); };
  cell->UpdateItem(items[index]);
  return cell;
}

}  // namespace game
