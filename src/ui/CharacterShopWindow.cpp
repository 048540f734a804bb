/*
 * Lists the fighters on offer, sends a press on a cell to the shop as a purchase or a selection,
 * and shows the outcome. Offers are window-owned copies whose locked flag follows the stored
 * characters and whose selected flag follows the chosen fighter. Init loads the characters,
 * applies them to the offers and marks the choice, so ReadOffers has to fill the list before it.
 * The shop answers through callbacks, which update the offers first and then redraw the cells.
 */
#include "ui/CharacterShopWindow.h"

#include <set>

#include "platform/Log.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/RecyclingScrollList.h"
#include "progress/CharacterItemShopData.h"
#include "progress/CharacterRepository.h"
#include "progress/GlobalGameSettings.h"
#include "ui/CharacterItemShop.h"
#include "ui/LanguajeManager.h"

namespace game {

CharacterShopWindow::CharacterShopWindow()
    : ShopWindowBase("CharacterShopWindow", "main.characters", "character cell") {}

void CharacterShopWindow::ReadOffers(const std::vector<std::string>& paths, const std::string& owner) {
  items = LoadOffers(paths, owner);
}

// Builds the list in path order and leaves out, with a warning, a path that loads nothing, an
// offer without a fighter prefab and a repeated id. One bad offer never costs the others.
std::vector<std::shared_ptr<CharacterItemShopData>> CharacterShopWindow::LoadOffers(
    const std::vector<std::string>& paths, const std::string& owner) {
  std::vector<std::shared_ptr<CharacterItemShopData>> offers;
  std::set<std::int32_t> ids;
  for (const std::string& path : paths) {
    auto authored = platform::Resources::Load<CharacterItemShopData>(path);
    if (!authored) {
      platform::Log::Warning("CharacterShopWindow in " + owner + ": no character offer at \"" + path + "\"; left out");
      continue;
    }
    if (!authored->characterPrefab) {
      const std::string& blueprint = authored->characterPrefabPath;
      platform::Log::Warning(
          "CharacterShopWindow in " + owner + ": the offer \"" + path + "\" names " +
          (blueprint.empty() ? "no fighter blueprint" : "the missing fighter blueprint \"" + blueprint + "\"") +
          "; left out");
      continue;
    }
    // The first offer with an id wins. GetCharacterItem returns the first match, so a second offer
    // with that id could never be bought or selected through its own cell.
    if (!ids.insert(authored->itemId).second) {
      platform::Log::Warning("CharacterShopWindow in " + owner + ": the offer \"" + path + "\" repeats the id " +
                             std::to_string(authored->itemId) + "; left out");
      continue;
    }
    // The window writes locked and selected into its offers; the copy keeps those writes out of
    // the loaded resource.
    offers.push_back(std::make_shared<CharacterItemShopData>(*authored));
  }
  return offers;
}

void CharacterShopWindow::Init(std::shared_ptr<CharacterRepository> charactersStore,
                               std::shared_ptr<ItemRepository> itemsStore, ConfirmationPopup* confirmationPopup,
                               ConfirmationPopup* videoRewardPopup) {
  characterRepository = std::move(charactersStore);
  itemRepository = std::move(itemsStore);
  LoadCharacters();
  UpdateCharactersFromRepository();
  MarkChosenFighter();
  InitCoinWindow(confirmationPopup, videoRewardPopup);
}

// Fighters are compared by resource path, not by pointer. When nothing is chosen or no offer
// matches, the selected flags stay as they are.
void CharacterShopWindow::MarkChosenFighter() {
  const auto& chosen = GlobalGameSettings::Player1Prefab;
  if (!chosen) return;
  for (const auto& offer : items) {
    if (offer->characterPrefab && offer->characterPrefab->resourcePath() == chosen->resourcePath()) {
      UpdateSelected(offer->itemId);
      return;
    }
  }
}

void CharacterShopWindow::LoadCharacters() {
  // Loads only while nothing is held, so a repeated call keeps the current models; UnlockCharacter
  // is what reads them afresh.
  if (characterRepository && !characters) characters = characterRepository->Load();
}

void CharacterShopWindow::UpdateCharactersFromRepository() {
  if (!characters) return;
  // Every model finds its offer by id; a model without an offer changes nothing.
  for (const CharacterModel& model : characters->characters) UpdateCharacterItemShopDataWith(model);
}

void CharacterShopWindow::UpdateCharacterItemShopDataWith(const CharacterModel& characterModel) {
  // The stored model overrides the authored lock. An offer that no model names keeps the locked
  // value it was authored with.
  if (CharacterItemShopData* offer = GetCharacterItem(characterModel.id)) offer->locked = characterModel.IsLocked();
}

// The pointer belongs to the offer list and is good only while that list keeps the offer; null for
// an unknown id.
CharacterItemShopData* CharacterShopWindow::GetCharacterItem(std::int32_t characterId) {
  for (const auto& offer : items) {
    if (offer->itemId == characterId) return offer.get();
  }
  return nullptr;
}

CharacterModel* CharacterShopWindow::GetCharacter(std::int32_t characterId) {
  return characters ? characters->GetCharacter(characterId) : nullptr;
}

// The offers are brought up to date before the cells are refreshed, because the cells draw from
// them.
void CharacterShopWindow::UpdateShop() {
  UpdateCharactersFromRepository();
  UpdateCoinWindow();
  if (scroller) scroller->RefreshActiveCellViews();
}

void CharacterShopWindow::OnCharacterItemButtonPressed(std::int32_t itemId) {
  CharacterItemShopData* offer = GetCharacterItem(itemId);
  if (!offer) {
    platform::Log::Warning("CharacterShopWindow on " + name() + ": no character offer with id " +
                           std::to_string(itemId));
    return;
  }
  if (offer->locked) {
    if (!tryToBuyCharacterFromShop) {
      platform::Log::Warning("CharacterShopWindow on " + name() + ": no shop is wired; character " +
                             std::to_string(itemId) + " was not bought");
      return;
    }
    // Nothing in the window changes here: the unlock and the redraw wait until the shop calls
    // back.
    tryToBuyCharacterFromShop(*offer, [this](ItemShopData& bought) { OnTryToBuyItemFromShopEnded(bought); });
  } else {
    if (!tryToSelectCharacterFromShop) {
      platform::Log::Warning("CharacterShopWindow on " + name() + ": no shop is wired; character " +
                             std::to_string(itemId) + " was not selected");
      return;
    }
    tryToSelectCharacterFromShop(*offer, [this](std::int32_t selected) { OnTryToSelectItemFromShopEnded(selected); });
  }
}

void CharacterShopWindow::OnTryToBuyItemFromShopEnded(ItemShopData& itemShopData) {
  // Unlocking comes first because it reloads the characters; UpdateShop copies their locks into
  // the offers and would otherwise show the bought fighter as still locked.
  UnlockCharacter(itemShopData.itemId);
  UpdateShop();
  ShowPurchase(LanguajeManager::CharacterText(itemShopData.itemName));
}

void CharacterShopWindow::UnlockCharacter(std::int32_t characterId) {
  // The purchase stored the unlock with the coins; the window shows what is stored.
  if (characterRepository) characters = characterRepository->Load();
  if (const CharacterModel* model = GetCharacter(characterId)) UpdateCharacterItemShopDataWith(*model);
}

void CharacterShopWindow::OnTryToSelectItemFromShopEnded(std::int32_t itemIdSelected) {
  UpdateSelected(itemIdSelected);
  UpdateShop();
}

void CharacterShopWindow::UpdateSelected(std::int32_t itemIdSelected) {
  // One pass sets the new mark and clears the old: of ids 1, 2 and 3, selecting 2 leaves only 2
  // marked. An id without an offer clears every mark.
  for (const auto& offer : items) offer->selected = offer->itemId == itemIdSelected;
}

// Gives null for a view of another cell type. The index is not checked, so it has to be below the
// number of offers.
ItemShop* CharacterShopWindow::FillCell(platform::RecyclingScrollListCellView& view, std::size_t index) {
  auto* cell = dynamic_cast<CharacterItemShop*>(&view);
  if (!cell) return nullptr;
  // Set on every fill, before the cell takes its offer; the id arrives with the press, so the
  // handler does not depend on which offer a reused cell shows.
  cell->onItemShopButtonPressed = [this](std::int32_t itemId) { OnCharacterItemButtonPressed(itemId); };
  cell->UpdateItem(items[index]);
  return cell;
}

// The globally chosen fighter comes before the selected mark, which counts only when nothing is
// chosen or the choice is not on offer. Null when neither finds an offer, so callers must check.
const CharacterItemShopData* CharacterShopWindow::NextFighter() const {
  const auto& chosen = GlobalGameSettings::Player1Prefab;
  if (chosen) {
    if (const CharacterItemShopData* offer = OfferFor(chosen->resourcePath())) return offer;
  }
  for (const auto& offer : items) {
    if (offer->selected) return offer.get();
  }
  return nullptr;
}

const CharacterItemShopData* CharacterShopWindow::OfferFor(const std::string& resourcePath) const {
  for (const auto& offer : items) {
    if (offer->characterPrefab && offer->characterPrefab->resourcePath() == resourcePath) return offer.get();
  }
  return nullptr;
}

}  // namespace game
