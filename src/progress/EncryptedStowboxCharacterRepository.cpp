/*
 * Stores the character list as one Base64 JSON record; loading supplies an empty list as its
 * fallback, while reading passes the plain result on without one.
 */
#include "progress/EncryptedStowboxCharacterRepository.h"

namespace game {

Characters EncryptedStowboxCharacterRepository::Load() {
  return StoredRecords::Load<Characters>(Key, RecordEncoding::Base64Json, Characters(), "an empty character list");
}

void EncryptedStowboxCharacterRepository::Save(const Characters& characters) {
  StoredRecords::Write(Key, characters, RecordEncoding::Base64Json);
}

StoredRecord<Characters> EncryptedStowboxCharacterRepository::Read() {
  return StoredRecords::Read<Characters>(Key, RecordEncoding::Base64Json);
}

}  // namespace game
