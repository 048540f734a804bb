#pragma once
#include <memory>

#include "progress/CharacterRepository.h"
#include "progress/ItemRepository.h"

namespace game {

// Tells whether the stored progress is there: an inventory with entries and a
// character list with models.
class GameSettingsChecker {
 public:
  GameSettingsChecker(std::shared_ptr<ItemRepository> itemRepository,
                      std::shared_ptr<CharacterRepository> characterRepository);

  bool HasItems();
  bool HasCharacters();
  // HasItems() and then, only if that is true, HasCharacters().
  bool ExistsGameData();

  std::shared_ptr<ItemRepository> itemRepository;
  std::shared_ptr<CharacterRepository> characterRepository;
};

}  // namespace game
