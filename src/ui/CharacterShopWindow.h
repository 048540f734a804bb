#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/RecyclingScrollListDelegate.h"
#include "progress/Characters.h"
#include "ui/GameWindow.h"

namespace platform {
class Prefab;
class RecyclingScrollList;
class Text;
}  // namespace platform

namespace game {

class CharacterItemShopData;
class CharacterRepository;
class CoinWindow;
class ConfirmationPopup;
class ItemRepository;
class ItemShopData;

// The character shop (screen "CharacterShop"): the character offers as cells of a horizontal
// scroll list. A locked character is bought through the shop rules and then unlocked in the
// stored character list; an owned one is selected as the fighter of the next run.
class CharacterShopWindow : public GameWindow, public platform::RecyclingScrollListDelegate {
 public:
  static constexpr float kDefaultShopCellWidth = 650.0f;

  using TryToBuyCharacterFromShop = std::function<void(CharacterItemShopData& itemShopData,
                                                       const std::function<void(ItemShopData&)>& tryToBuyCallback)>;
  using TryToSelectCharacterFromShop = std::function<void(
      CharacterItemShopData& itemShopData, const std::function<void(std::int32_t)>& tryToSelectCallback)>;

  platform::Text* shopTitle = nullptr;
  // The window's own copies of the authored offers, in display order.
  std::vector<std::shared_ptr<CharacterItemShopData>> items;
  std::shared_ptr<const platform::Prefab> cellPrototype;
  platform::RecyclingScrollList* scroller = nullptr;
  float shopCellWidth = 0.0f;
  std::shared_ptr<CharacterRepository> characterRepository;
  std::shared_ptr<ItemRepository> itemRepository;
  // Loaded once per window.
  std::optional<Characters> characters;
  TryToBuyCharacterFromShop tryToBuyCharacterFromShop;
  TryToSelectCharacterFromShop tryToSelectCharacterFromShop;
  CoinWindow* coinWindow = nullptr;

  CharacterShopWindow();
  void Deserialize(platform::FieldReader& fields) override;
  void Start() override;

  void Init(std::shared_ptr<CharacterRepository> characterRepository, std::shared_ptr<ItemRepository> itemRepository,
            ConfirmationPopup* confirmationPopup, ConfirmationPopup* videoRewardPopup);
  void UpdateTexts();
  void LoadCharacters();
  void UpdateCharactersFromRepository();
  void UpdateCharacterItemShopDataWith(const CharacterModel& characterModel);
  CharacterItemShopData* GetCharacterItem(std::int32_t characterId);
  CharacterItemShopData* FindShopItemData(std::int32_t itemId) { return GetCharacterItem(itemId); }
  CharacterModel* GetCharacter(std::int32_t characterId);
  void UpdateCoinWindow();
  void UpdateShop();
  void ShowShop();
  void OnExitButtonPressed();
  void OnCharacterItemButtonPressed(std::int32_t itemId);
  void OnTryToBuyItemFromShopEnded(ItemShopData& itemShopData);
  void UnlockCharacter(std::int32_t characterId);
  void SaveCharacters();
  void OnTryToSelectItemFromShopEnded(std::int32_t itemIdSelected);
  void UpdateSelected(std::int32_t itemIdSelected);

  int GetNumberOfCells(platform::RecyclingScrollList& scroller) override;
  float GetCellViewSize(platform::RecyclingScrollList& scroller, int dataIndex) override;
  platform::RecyclingScrollListCellView* GetCellView(platform::RecyclingScrollList& scroller, int dataIndex,
                                                     int cellIndex) override;

  // Reads authored character offers: each path must name a character offer with a fighter
  // blueprint, once per id. Anything else is logged and left out.
  static std::vector<std::shared_ptr<CharacterItemShopData>> LoadOffers(const std::vector<std::string>& paths,
                                                                        const std::string& owner);

 private:
  // The selection outlives the menu scene; a new window marks the fighter already chosen.
  void MarkChosenFighter();
};

}  // namespace game
