/*
 * Binds the options record to its key and plain JSON encoding, leaving salvage, backup and logging
 * to the StoredRecords templates; Read returns the state without logging.
 */
#include "progress/StowboxOptionRepository.h"

namespace game {

Options StowboxOptionRepository::Load() {
  return StoredRecords::Load<Options>(Key, RecordEncoding::Json, Options(), "music and sound on");
}

void StowboxOptionRepository::Save(const Options& options) { StoredRecords::Write(Key, options, RecordEncoding::Json); }

StoredRecord<Options> StowboxOptionRepository::Read() {
  return StoredRecords::Read<Options>(Key, RecordEncoding::Json);
}

}  // namespace game
