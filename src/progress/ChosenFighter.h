#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class CharacterItemShopData;
class Characters;

// The fighter the player picked in the character shop. It is kept with the player's settings
// (not in the stored character list, whose form stays as it is), so a restart brings it back.
class ChosenFighter {
 public:
  using Offers = std::vector<std::shared_ptr<CharacterItemShopData>>;

  // Keeps |characterId| as the choice and writes the settings file.
  static void Remember(std::int32_t characterId);
  // The offer the remembered choice names when it exists and is owned; otherwise the first owned
  // offer, with a warning that says why. Nothing when no choice was ever made.
  static const CharacterItemShopData* Pick(const Offers& offers, const Characters* owned);
  // A character counts as owned by its stored model; one the list lacks keeps its offer's flag.
  static bool IsOwned(const CharacterItemShopData& offer, const Characters* owned);
  // At start-up: makes the remembered fighter the one the next fight spawns, unless this process
  // has chosen one already.
  static void Restore(const Offers& offers, const Characters* owned);
};

}  // namespace game
