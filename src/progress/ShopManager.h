#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "progress/CharacterItemShopData.h"
#include "progress/CharacterRepository.h"
#include "progress/InternalBuyer.h"
#include "progress/ItemRepository.h"
#include "progress/ItemShopData.h"

namespace game {

// The shop rules behind the item and character shop windows: check the price
// against the stored coins, buy through the buyer, call the window back; when the
// player cannot pay, show "message.no.gold" and do not call back. An item already at
// the most the kit holds is not sold ("message.max.items"), and a purchase that could not
// be stored says so ("message.not.saved").
class ShopManager : public platform::Component {
 public:
  static constexpr const char* NoGoldTextKey = "message.no.gold";
  static constexpr const char* AtLimitTextKey = "message.max.items";
  static constexpr const char* NotSavedTextKey = "message.not.saved";

  using TryToBuyCallback = std::function<void()>;
  using TryToBuyCharacterCallback = std::function<void(ItemShopData&)>;
  using TryToSelectCallback = std::function<void(std::int32_t)>;
  // The popup holder's OK-only message (its confirmation popup's ShowOKMessage).
  using MessagePopup = std::function<void(const std::string& message)>;
  // The localization's GetText.
  using TextLookup = std::function<std::string(const std::string& key)>;

  std::shared_ptr<ItemRepository> itemRepository;
  std::unique_ptr<InternalBuyer> buyer;
  MessagePopup uiPopup;
  // Set by the bootstrap with the localization; without it the message is shown by its key.
  TextLookup getText;

  // The character repository goes to the buyer, which stores a fighter's unlock with its price.
  void Init(std::shared_ptr<ItemRepository> itemRepository, std::shared_ptr<CharacterRepository> characterRepository,
            MessagePopup uiPopup);

  void TryToBuyItem(ItemShopData& itemToBuy, const TryToBuyCallback& tryToBuyCallback);
  bool CanBuyItem(const ItemShopData& itemToBuy);
  // Calls back whether or not the purchase could be stored: the window shows what is stored.
  void BuyItem(ItemShopData& itemToBuy, const TryToBuyCallback& callback);

  void TryToBuyCharacter(CharacterItemShopData& itemShopData, const TryToBuyCharacterCallback& tryToBuyCallback);
  // Available, still locked, and affordable.
  bool CanBuyCharacter(const CharacterItemShopData& itemShopData);
  // Calls back only when the purchase was stored.
  void BuyCharacter(CharacterItemShopData& itemShopData, const TryToBuyCharacterCallback& tryToBuyCallback);

  // Makes the offer's fighter the one of the next run (GlobalGameSettings). No coin
  // or lock check: the window only offers unlocked characters for selection.
  void TryToSelectCharacter(CharacterItemShopData& itemShopData, const TryToSelectCallback& tryToSelectCallback);

  void ShowPopup(const std::string& message);

 private:
  bool RequireInit(const char* operation);
  std::string Text(const std::string& key) const;
};

}  // namespace game
