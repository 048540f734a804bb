/*
 * Loads the item and character records afresh on each call and asks each whether it has entries; a
 * null repository answers false instead of being dereferenced.
 */
#include "progress/GameSettingsChecker.h"

namespace game {

GameSettingsChecker::GameSettingsChecker(std::shared_ptr<ItemRepository> items,
                                         std::shared_ptr<CharacterRepository> characters)
    : itemRepository(std::move(items)), characterRepository(std::move(characters)) {}

bool GameSettingsChecker::HasItems() { return itemRepository && itemRepository->Load().HasItems(); }

bool GameSettingsChecker::HasCharacters() { return characterRepository && characterRepository->Load().HasCharacters(); }

bool GameSettingsChecker::ExistsGameData() { return HasItems() && HasCharacters(); }

}  // namespace game
