#pragma once
#include <vector>

#include "enemies/EnemyWave.h"
#include "enemies/WaveData.h"

namespace game {

// Turns the authored wave entries into live waves and decides how many enemies each one holds.
class EnemyWavesGenerator {
 public:
  // Generates wave 0 at once.
  explicit EnemyWavesGenerator(std::vector<WaveData> wavesData);

  EnemyWave& CurrentEnemyWave() { return currentEnemyWave; }
  const EnemyWave& CurrentEnemyWave() const { return currentEnemyWave; }

  void Generate(int waveNumber);
  EnemyWave CreateWave(int waveNumber, const EnemyBlueprints& enemyPrefabs, const EnemyBlueprints& bossPrefabs) const;
  // 10..19 at random for the first five waves, then a count that swells and shrinks around w + 10.
  static int GetEnemyCount(int waveNumber);
  static int GetBossCount(int waveNumber) { return 1; }
  int GetWavesCount() const { return static_cast<int>(wavesData.size()); }

 private:
  EnemyWave currentEnemyWave;
  std::vector<WaveData> wavesData;
};

}  // namespace game
