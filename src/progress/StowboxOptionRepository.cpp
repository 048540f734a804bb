/*
 * Binds the options record to one store key as plain JSON; a load that finds no readable record
 * returns default options instead.
 */
#include "progress/StowboxOptionRepository.h"

namespace game {

Options StowboxOptionRepository::Load() {
  return StoredRecords::Load<Options>(Key, RecordEncoding::Json, Options(), "music and sound on");
}

bool StowboxOptionRepository::Save(const Options& options) {
  return StoredRecords::Write(Key, options, RecordEncoding::Json);
}

StoredRecord<Options> StowboxOptionRepository::Read() {
  return StoredRecords::Read<Options>(Key, RecordEncoding::Json);
}

}  // namespace game
