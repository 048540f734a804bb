#include "enemies/EnemyWavesGenerator.h"

#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/Random.h"

namespace game {
namespace {
constexpr int kRandomWaves = 5;  // waves 0..4 get a random count
constexpr int kMinRandomCount = 10;
constexpr int kMaxRandomCountExclusive = 20;
}  // namespace

EnemyWavesGenerator::EnemyWavesGenerator(std::vector<WaveData> data) : wavesData(std::move(data)) { Generate(0); }

void EnemyWavesGenerator::Generate(int waveNumber) {
  if (waveNumber < 0 || waveNumber >= GetWavesCount()) {
    // Nothing authored for it: an empty wave, so nothing is released from data that is not there.
    platform::Log::Error("EnemyWavesGenerator: no wave data for wave " + std::to_string(waveNumber) + " (" +
                         std::to_string(GetWavesCount()) + " waves authored)");
    currentEnemyWave = EnemyWave();
    currentEnemyWave.WaveName = "Wave_" + std::to_string(waveNumber);
    return;
  }
  const WaveData& entry = wavesData[static_cast<size_t>(waveNumber)];
  currentEnemyWave = CreateWave(waveNumber, entry.enemyPrefabs, entry.bossPrefab);
}

EnemyWave EnemyWavesGenerator::CreateWave(int waveNumber, const EnemyBlueprints& enemyPrefabs,
                                          const EnemyBlueprints& bossPrefabs) const {
  EnemyWave wave;
  wave.WaveName = "Wave_" + std::to_string(waveNumber);
  wave.EnemyList = enemyPrefabs;
  wave.EnemyCount = GetEnemyCount(waveNumber);
  wave.BossList = bossPrefabs;
  wave.BossCount = GetBossCount(waveNumber);
  return wave;
}

int EnemyWavesGenerator::GetEnemyCount(int waveNumber) {
  if (waveNumber < kRandomWaves) return platform::Random::Range(kMinRandomCount, kMaxRandomCountExclusive);
  // Single precision throughout, one rounding per step: the authored table depends on it
  // (wave 22 is 26.50005 and must round up).
  const float w = static_cast<float>(waveNumber);
  const float quarter = 0.25f * w;
  const float sine = static_cast<float>(std::sin(static_cast<double>(0.5f * w)));
  const float swing = quarter * sine;
  const float line = swing + w;
  const float count = line + 10.0f;
  return static_cast<int>(std::nearbyint(count));  // default rounding: halves to even
}

}  // namespace game
