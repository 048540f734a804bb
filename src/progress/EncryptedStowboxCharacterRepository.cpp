#include "progress/EncryptedStowboxCharacterRepository.h"

namespace game {

Characters EncryptedStowboxCharacterRepository::Load() {
  StoredRecord<Characters> stored = Read();
  if (stored.record) return *stored.record;
  StoredRecords::LogLoadFailure(Key, stored.state, stored.problem, "an empty character list");
  return Characters();
}

void EncryptedStowboxCharacterRepository::Save(const Characters& characters) {
  StoredRecords::WriteJson(Key, characters.ToJson(), RecordEncoding::Base64Json);
}

StoredRecord<Characters> EncryptedStowboxCharacterRepository::Read() {
  return StoredRecords::Read<Characters>(Key, RecordEncoding::Base64Json);
}

}  // namespace game
