#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progress/Characters.h"
#include "ui/ShopWindowBase.h"

namespace game {

class CharacterItemShopData;
class CharacterRepository;
class ConfirmationPopup;
class ItemRepository;
class ItemShopData;

// The character shop (screen "CharacterShop"): the character offers as cells of a horizontal
// scroll list. A locked character is bought through the shop rules and then unlocked in the
// stored character list; an owned one is selected as the fighter of the next run.
class CharacterShopWindow : public ShopWindowBase {
 public:
  using TryToBuyCharacterFromShop = std::function<void(CharacterItemShopData& itemShopData,
                                                       const std::function<void(ItemShopData&)>& tryToBuyCallback)>;
  using TryToSelectCharacterFromShop = std::function<void(
      CharacterItemShopData& itemShopData, const std::function<void(std::int32_t)>& tryToSelectCallback)>;

  // The window's own copies of the authored offers, in display order.
  std::vector<std::shared_ptr<CharacterItemShopData>> items;
  std::shared_ptr<CharacterRepository> characterRepository;
  // Loaded once per window.
  std::optional<Characters> characters;
  TryToBuyCharacterFromShop tryToBuyCharacterFromShop;
  TryToSelectCharacterFromShop tryToSelectCharacterFromShop;

  CharacterShopWindow();

  void Init(std::shared_ptr<CharacterRepository> characterRepository, std::shared_ptr<ItemRepository> itemRepository,
            ConfirmationPopup* confirmationPopup, ConfirmationPopup* videoRewardPopup);
  void LoadCharacters();
  void UpdateCharactersFromRepository();
  void UpdateCharacterItemShopDataWith(const CharacterModel& characterModel);
  CharacterItemShopData* GetCharacterItem(std::int32_t characterId);
  CharacterItemShopData* FindShopItemData(std::int32_t itemId) { return GetCharacterItem(itemId); }
  CharacterModel* GetCharacter(std::int32_t characterId);
  void UpdateShop() override;
  void OnCharacterItemButtonPressed(std::int32_t itemId);
  void OnTryToBuyItemFromShopEnded(ItemShopData& itemShopData);
  void UnlockCharacter(std::int32_t characterId);
  void OnTryToSelectItemFromShopEnded(std::int32_t itemIdSelected);
  void UpdateSelected(std::int32_t itemIdSelected);
  // The offer of the fighter the next fight spawns: the chosen one, else the offer marked
  // selected (the authored first pick). Null when there is neither.
  const CharacterItemShopData* NextFighter() const;
  // The offer whose fighter is the blueprint |resourcePath|, or null.
  const CharacterItemShopData* OfferFor(const std::string& resourcePath) const;

  // Reads authored character offers: each path must name a character offer with a fighter
  // blueprint, once per id. Anything else is logged and left out.
  static std::vector<std::shared_ptr<CharacterItemShopData>> LoadOffers(const std::vector<std::string>& paths,
                                                                        const std::string& owner);

 protected:
  void ReadOffers(const std::vector<std::string>& paths, const std::string& owner) override;
  std::size_t OfferCount() const override { return items.size(); }
  ItemShop* FillCell(platform::RecyclingScrollListCellView& view, std::size_t index) override;

 private:
  // The selection outlives the menu scene; a new window marks the fighter already chosen.
  void MarkChosenFighter();
};

}  // namespace game
