/*
 * Decides whether an offer may be bought, hands the purchase to the buyer and reports the outcome
 * by popup or callback. The TryToBuy methods check first and then call BuyItem or BuyCharacter,
 * which check no price themselves. Init must run before any purchase, since it sets the buyer and
 * repository that RequireInit looks for.
 */
#include "progress/ShopManager.h"

#include <exception>

#include "platform/Log.h"
#include "progress/ChosenFighter.h"
#include "progress/GlobalGameSettings.h"

namespace game {

void ShopManager::Init(std::shared_ptr<ItemRepository> repository, std::shared_ptr<CharacterRepository> characters,
                       MessagePopup popup) {
  itemRepository = std::move(repository);
  uiPopup = std::move(popup);
  // Passes the member, because the |repository| parameter was already moved from; both then share
  // one repository.
  buyer = std::make_unique<InternalBuyer>(itemRepository, std::move(characters));
}

bool ShopManager::RequireInit(const char* operation) {
  if (buyer && itemRepository) return true;
  platform::Log::Error(std::string("ShopManager: ") + operation + " before Init; nothing was bought.");
  return false;
}

std::string ShopManager::Text(const std::string& key) const { return getText ? getText(key) : key; }

void ShopManager::TryToBuyItem(ItemShopData& itemToBuy, const TryToBuyCallback& tryToBuyCallback) {
  if (!RequireInit("TryToBuyItem")) return;
  // Tested before the coins, so a player who is at the limit and also short of coins is told about
  // the limit.
  if (buyer->IsAtLimit(itemToBuy)) {
    ShowPopup(Text(AtLimitTextKey));
  } else if (CanBuyItem(itemToBuy)) {
    BuyItem(itemToBuy, tryToBuyCallback);
  } else {
    ShowPopup(Text(NoGoldTextKey));
  }
}

// Answers false before Init without logging, so it can be asked at any time.
bool ShopManager::CanBuyItem(const ItemShopData& itemToBuy) { return buyer && buyer->CanBuyItem(itemToBuy); }

void ShopManager::BuyItem(ItemShopData& itemToBuy, const TryToBuyCallback& callback) {
  if (!RequireInit("BuyItem")) return;
  bool stored = false;
  try {
    // If this throws, |stored| stays false: the player sees the not-saved message and the callback
    // still runs, just as after a plain refusal.
    stored = buyer->BuyItem(itemToBuy);
  } catch (const std::exception& error) {
    platform::Log::Exception(std::string("ShopManager: buying \"") + itemToBuy.itemName + "\" failed: " + error.what());
  }
  if (!stored) ShowPopup(Text(NotSavedTextKey));
  // The window reloads what is stored either way.
  if (callback) callback();
}

void ShopManager::TryToBuyCharacter(CharacterItemShopData& itemShopData,
                                    const TryToBuyCharacterCallback& tryToBuyCallback) {
  if (!RequireInit("TryToBuyCharacter")) return;
  if (CanBuyCharacter(itemShopData)) {
    BuyCharacter(itemShopData, tryToBuyCallback);
  } else {
    ShowPopup(Text(NoGoldTextKey));
  }
}

bool ShopManager::CanBuyCharacter(const CharacterItemShopData& itemShopData) {
  return itemShopData.available && itemShopData.locked && CanBuyItem(itemShopData);
}

void ShopManager::BuyCharacter(CharacterItemShopData& itemShopData, const TryToBuyCharacterCallback& tryToBuyCallback) {
  if (!RequireInit("BuyCharacter")) return;
  if (!buyer->BuyCharacter(itemShopData)) {
    // Returning here keeps the window from being told of a fighter whose unlock was not stored.
    ShowPopup(Text(NotSavedTextKey));
    return;
  }
  if (tryToBuyCallback) tryToBuyCallback(itemShopData);
}

void ShopManager::TryToSelectCharacter(CharacterItemShopData& itemShopData,
                                       const TryToSelectCallback& tryToSelectCallback) {
  // Needs no Init, as neither the buyer nor the repository is used. The prefab is set for the next
  // run, while the id goes to ChosenFighter and the callback.
  GlobalGameSettings::Player1Prefab = itemShopData.characterPrefab;
  ChosenFighter::Remember(itemShopData.itemId);
  if (tryToSelectCallback) tryToSelectCallback(itemShopData.itemId);
}

void ShopManager::ShowPopup(const std::string& message) {
  // Without a popup set, the message is dropped.
  if (uiPopup) uiPopup(message);
}

}  // namespace game
