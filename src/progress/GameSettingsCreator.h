#pragma once
#include <memory>

#include "progress/CharacterRepository.h"
#include "progress/ItemRepository.h"
#include "progress/OptionRepository.h"

namespace game {

// Writes the first-run records: the starter inventory, the starter character list
// and the default audio options.
class GameSettingsCreator {
 public:
  GameSettingsCreator(std::shared_ptr<ItemRepository> itemRepository,
                      std::shared_ptr<CharacterRepository> characterRepository,
                      std::shared_ptr<OptionRepository> optionRepository);

  Inventory CreateDefaultInventory() const;
  Characters CreateDefaultCharacters() const;
  Options CreateDefaultOptions() const;

  // Overwrites all three records with the defaults: inventory, characters, options.
  void Create();
  // The first-run path. With nothing stored it is Create(). Otherwise only a record
  // that is missing, unreadable or empty gets its default, with a warning naming
  // it, and every readable record is kept: a damaged character list must not cost
  // the player their coins, items and options. When the store itself cannot be
  // read nothing is written.
  void CreateMissingRecords();
  // Copies every stored text that cannot be read in full aside at once (each only once), so
  // the menu says at the start what reading it kept and Options can offer it back.
  void KeepDamagedRecordsAside();

  std::shared_ptr<ItemRepository> itemRepository;
  std::shared_ptr<CharacterRepository> characterRepository;
  std::shared_ptr<OptionRepository> optionRepository;
};

}  // namespace game
