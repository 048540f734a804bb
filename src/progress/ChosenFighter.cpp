/*
 * Keeps the player's choice of fighter in the preferences and turns it back into a shop offer.
 * Remember stores the id; Restore asks Pick for the offer behind that id and puts its blueprint
 * into GlobalGameSettings. An id of 0 stands for no choice made, so Pick then returns nothing and
 * Restore leaves the blueprint unset.
 */
#include "progress/ChosenFighter.h"

#include <string>

#include "platform/Log.h"
#include "progress/CharacterItemShopData.h"
#include "progress/Characters.h"
#include "progress/GlobalGameSettings.h"
#include "progress/PlayerPreferences.h"

namespace game {

void ChosenFighter::Remember(std::int32_t characterId) {
  PlayerPreferences& settings = PlayerPreferences::Current();
  if (settings.fighter == characterId) return;
  settings.fighter = characterId;
  PlayerPreferences::Save();  // a failed write is logged there; the choice still holds for this run
}

bool ChosenFighter::IsOwned(const CharacterItemShopData& offer, const Characters* owned) {
  const CharacterModel* model = owned ? owned->GetCharacter(offer.itemId) : nullptr;
  // The stored model outranks the offer: an offer marked locked still counts as owned once its
  // model holds 0.
  return model ? !model->IsLocked() : !offer.locked;
}

const CharacterItemShopData* ChosenFighter::Pick(const Offers& offers, const Characters* owned) {
  const std::int32_t wanted = PlayerPreferences::Current().fighter;
  if (wanted == 0) return nullptr;
  const CharacterItemShopData* chosen = nullptr;
  const CharacterItemShopData* firstOwned = nullptr;
  // One pass finds both the wanted offer and the fallback. With 3 wanted but locked and 1 owned,
  // offer 1 is returned; the saved choice stays 3, so it counts again once 3 is owned.
  for (const auto& offer : offers) {
    if (!offer) continue;
    if (offer->itemId == wanted) chosen = offer.get();
    if (!firstOwned && IsOwned(*offer, owned)) firstOwned = offer.get();
  }
  if (chosen && IsOwned(*chosen, owned)) return chosen;
  const std::string why = chosen ? " is no longer owned" : " does not exist";
  const std::string instead = firstOwned
                                  ? "the first fighter (" + std::to_string(firstOwned->itemId) + ") plays instead"
                                  : "no fighter is owned; the scene's own fighter plays";
  platform::Log::Warning("The chosen fighter " + std::to_string(wanted) + why + "; " + instead);
  return firstOwned;
}

void ChosenFighter::Restore(const Offers& offers, const Characters* owned) {
  if (GlobalGameSettings::Player1Prefab) return;
  if (const CharacterItemShopData* offer = Pick(offers, owned))
    GlobalGameSettings::Player1Prefab = offer->characterPrefab;
}

}  // namespace game
