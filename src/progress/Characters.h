#pragma once
#include <cstdint>
#include <vector>

#include "progress/CharacterModel.h"
#include "progress/RecordJson.h"

namespace game {

// The stored list of characters and their locks.
class Characters {
 public:
  std::vector<CharacterModel> characters;

  bool HasCharacters() const;
  // The first model with |id|, or nullptr.
  CharacterModel* GetCharacter(std::int32_t id);
  const CharacterModel* GetCharacter(std::int32_t id) const;

  RecordJson::Json ToJson() const;
  // Throws when there is no list of models; models that cannot be read are left out, noted.
  static Characters FromJson(const RecordJson::Json& json, RecordJson::ReadNotes& notes);
};

}  // namespace game
