#include "progress/StowboxOptionRepository.h"

namespace game {

Options StowboxOptionRepository::Load() {
  StoredRecord<Options> stored = Read();
  if (stored.record) return *stored.record;
  StoredRecords::LogLoadFailure(Key, stored.state, stored.problem, "music and sound on");
  return Options();
}

void StowboxOptionRepository::Save(const Options& options) {
  StoredRecords::WriteJson(Key, options.ToJson(), RecordEncoding::Json);
}

StoredRecord<Options> StowboxOptionRepository::Read() {
  return StoredRecords::Read<Options>(Key, RecordEncoding::Json);
}

}  // namespace game
