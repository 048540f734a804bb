/*
 * Builds the default records and writes them where the stored ones are missing or unusable.
 * CreateMissingRecords reads all three records before it writes, then either stores the full set
 * or replaces single records. GameSettings calls KeepDamagedRecordsAside before it, so a damaged
 * text is copied before a default can take its place.
 */
#include "progress/GameSettingsCreator.h"

#include <string>
#include <utility>

#include "platform/Log.h"
#include "progress/EncriptedStowboxItemRepository.h"
#include "progress/EncryptedStowboxCharacterRepository.h"
#include "progress/PlayerStatistics.h"
#include "progress/StowboxOptionRepository.h"
#include "progress/StreetProgress.h"

namespace game {
namespace {

template <class Record>
void WarnReplaced(const char* name, const StoredRecord<Record>& stored) {
  std::string why;
  switch (stored.state) {
    case RecordState::Missing: why = "was missing"; break;
    case RecordState::Unreadable: why = "could not be read (" + stored.problem + ")"; break;
    // The caller returns on StoreUnavailable before it gets here, so this case is left for a
    // record that was read but has no entries.
    default: why = "was empty"; break;
  }
  platform::Log::Warning("The saved \"" + std::string(name) + "\" " + why +
                         " and has been replaced with the default; the other saved records were kept.");
}

}  // namespace

GameSettingsCreator::GameSettingsCreator(std::shared_ptr<ItemRepository> items,
                                         std::shared_ptr<CharacterRepository> characters,
                                         std::shared_ptr<OptionRepository> options)
    : itemRepository(std::move(items)),
      characterRepository(std::move(characters)),
      optionRepository(std::move(options)) {}

Inventory GameSettingsCreator::CreateDefaultInventory() const { return Inventory::Build(); }

Characters GameSettingsCreator::CreateDefaultCharacters() const {
  Characters characters;
  // Only fighter 1 starts unlocked, so a new player has one to play. These ids are matched against
  // the itemId of the shop offers.
  characters.characters = {{1, CharacterModel::Unlocked},
                           {2, CharacterModel::Locked},
                           {3, CharacterModel::Locked},
                           {4, CharacterModel::Locked}};
  return characters;
}

Options GameSettingsCreator::CreateDefaultOptions() const { return Options{}; }

// The three saves are independent: a null repository is skipped, and a failed save does not stop
// the ones after it.
void GameSettingsCreator::Create() {
  if (itemRepository) itemRepository->Save(CreateDefaultInventory());
  if (characterRepository) characterRepository->Save(CreateDefaultCharacters());
  if (optionRepository) optionRepository->Save(CreateDefaultOptions());
}

void GameSettingsCreator::CreateMissingRecords() {
  // All three are required here, unlike in Create, because a fresh install is judged from the
  // three records together.
  if (!itemRepository || !characterRepository || !optionRepository) {
    platform::Log::Error("The first-run records cannot be checked: a repository is missing.");
    return;
  }
  const StoredRecord<Inventory> inventory = itemRepository->Read();
  const StoredRecord<Characters> characters = characterRepository->Read();
  const StoredRecord<Options> options = optionRepository->Read();

  for (const auto& [state, problem] :
       {std::pair{inventory.state, inventory.problem}, std::pair{characters.state, characters.problem},
        std::pair{options.state, options.problem}}) {
    // An unavailable store says nothing about the records in it, so a default written now could
    // replace good progress.
    if (state == RecordState::StoreUnavailable) {
      platform::Log::Error("The save store could not be read (" + problem + "), so no default records were written.");
      return;
    }
  }
  const RecordState states[] = {inventory.state, characters.state, options.state};
  bool freshInstall = true;
  // Stays true only when all three are missing. Missing, missing and unreadable gives false, and
  // each record is then judged by itself below.
  for (RecordState state : states) freshInstall = freshInstall && state == RecordState::Missing;
  if (freshInstall) {
    Create();
    return;
  }

  // HasItems looks at the list, not the counts, so a player whose items are all at 0 keeps this
  // inventory.
  if (!inventory.record || !inventory.record->HasItems()) {
    itemRepository->Save(CreateDefaultInventory());
    WarnReplaced("inventory", inventory);
  }
  if (!characters.record || !characters.record->HasCharacters()) {
    characterRepository->Save(CreateDefaultCharacters());
    WarnReplaced("characters", characters);
  }
  // Options have no empty form to test for, so whatever could be read is kept.
  if (!options.record) {
    optionRepository->Save(CreateDefaultOptions());
    WarnReplaced("options", options);
  }
}

void GameSettingsCreator::KeepDamagedRecordsAside() {
  if (itemRepository) itemRepository->Read().KeepAsideIfDamaged(EncriptedStowboxItemRepository::Key);
  if (characterRepository) characterRepository->Read().KeepAsideIfDamaged(EncryptedStowboxCharacterRepository::Key);
  if (optionRepository) optionRepository->Read().KeepAsideIfDamaged(StowboxOptionRepository::Key);
  // Statistics and street progress get no default from this class; they are only copied aside when
  // damaged.
  PlayerStatistics::Read().KeepAsideIfDamaged(PlayerStatistics::Key);
  StreetProgress::Read().KeepAsideIfDamaged(StreetProgress::Key);
}

}  // namespace game
