#include "progress/GameSettingsChecker.h"

namespace game {

GameSettingsChecker::GameSettingsChecker(std::shared_ptr<ItemRepository> itemRepository,
                                         std::shared_ptr<CharacterRepository> characterRepository)
    : itemRepository(std::move(itemRepository)), characterRepository(std::move(characterRepository)) {}

bool GameSettingsChecker::HasItems() { return itemRepository && itemRepository->Load().HasItems(); }

bool GameSettingsChecker::HasCharacters() { return characterRepository && characterRepository->Load().HasCharacters(); }

bool GameSettingsChecker::ExistsGameData() { return HasItems() && HasCharacters(); }

}  // namespace game
