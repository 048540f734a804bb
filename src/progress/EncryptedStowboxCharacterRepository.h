#pragma once
#include "progress/CharacterRepository.h"

namespace game {

// "characters" in the platform's key/value store, as Base64 of its JSON.
class EncryptedStowboxCharacterRepository final : public CharacterRepository {
 public:
  static constexpr const char* Key = "characters";

  Characters Load() override;
  bool Save(const Characters& characters) override;
  bool Stage(const Characters& characters, platform::KeyValueStore::Writes& batch) override;
  StoredRecord<Characters> Read() override;
};

}  // namespace game
