#pragma once
#include <string>
#include <vector>

#include "enemies/WaveData.h"
#include "platform/resources/Asset.h"

namespace game {

// The waves of one fight, in play order.
class EnemyWaveData : public platform::Asset {
 public:
  int attackers = 2;  // enemies that may be active at once
  std::vector<WaveData> waves;

  void Deserialize(platform::FieldReader& fields) override;

  // Null outside 0 .. waves.size() - 1.
  WaveData* GetWaveData(int waveNumber);
  // The wave's next enemy name; empty when there is no such wave.
  std::string GetEnemyNameFor(int currentWaveNumber);
};

}  // namespace game
