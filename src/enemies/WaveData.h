#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/Prefab.h"

namespace platform {
class FieldReader;
}

namespace game {

using EnemyBlueprints = std::vector<std::shared_ptr<const platform::Prefab>>;

// What one wave of a fight may field. Authored inside an EnemyWaveData.
class WaveData {
 public:
  int enemyCount = 0;  // authored but not consulted: the generator decides the count
  EnemyBlueprints enemyPrefabs;
  EnemyBlueprints bossPrefab;  // empty: the wave has no boss
  std::vector<std::string> enemyNames;
  // The last name handed out; advances during play for as long as the data stays loaded.
  int currentNameIndex = 0;

  void Deserialize(platform::FieldReader& fields);

  // The next name in turn (starting from 0 with A, B, C: B, C, A, B, ...); empty without names.
  std::string GetEnemyName();
};

}  // namespace game
