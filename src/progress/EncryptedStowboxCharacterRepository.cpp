/*
 * Stores the character list under one key through StoredRecords, using one encoding throughout.
 */
#include "progress/EncryptedStowboxCharacterRepository.h"

namespace game {

Characters EncryptedStowboxCharacterRepository::Load() {
  // The fallback is empty, not the starter list: GetCharacter then finds no model, and
  // ChosenFighter::IsOwned goes by each offer's own flag.
  return StoredRecords::Load<Characters>(Key, RecordEncoding::Base64Json, Characters(), "an empty character list");
}

bool EncryptedStowboxCharacterRepository::Save(const Characters& characters) {
  return StoredRecords::Write(Key, characters, RecordEncoding::Base64Json);
}

bool EncryptedStowboxCharacterRepository::Stage(const Characters& characters, platform::KeyValueStore::Writes& batch) {
  return StoredRecords::Stage(Key, characters, RecordEncoding::Base64Json, batch);
}

StoredRecord<Characters> EncryptedStowboxCharacterRepository::Read() {
  return StoredRecords::Read<Characters>(Key, RecordEncoding::Base64Json);
}

}  // namespace game
