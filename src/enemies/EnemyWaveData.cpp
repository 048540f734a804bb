/*
 * Loads a fight's settings, failing on fewer than one attacker or an empty wave list, and looks
 * waves up by zero-based index.
 */
#include "enemies/EnemyWaveData.h"

#include "platform/resources/FieldReader.h"

namespace game {

void EnemyWaveData::Deserialize(platform::FieldReader& fields) {
  fields.Read("attackers", attackers);
  if (attackers < 1) fields.Fail("attackers", "at least one enemy must be allowed at a time");
  // Loading again replaces the earlier waves, so pointers from GetWaveData do not outlive a
  // reload.
  waves.clear();
  fields.ReadEach("waves", [this](platform::FieldReader& wave) {
    waves.emplace_back();
    waves.back().Deserialize(wave);
  });
  if (waves.empty()) fields.Fail("waves", "a fight needs at least one wave");
}

WaveData* EnemyWaveData::GetWaveData(int waveNumber) {
  // With three waves, 0 to 2 are valid and 3 yields null.
  if (waveNumber < 0 || waveNumber >= static_cast<int>(waves.size())) return nullptr;
  return &waves[static_cast<size_t>(waveNumber)];
}

std::string EnemyWaveData::GetEnemyNameFor(int currentWaveNumber) {
  WaveData* wave = GetWaveData(currentWaveNumber);
  return wave ? wave->GetEnemyName() : std::string();
}

}  // namespace game
