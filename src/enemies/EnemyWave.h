#pragma once
#include <memory>
#include <string>

#include "enemies/WaveData.h"

namespace game {

// The live record of one wave: what it fields and how far it has got.
class EnemyWave {
 public:
  std::string WaveName = "Wave";
  EnemyBlueprints EnemyList;
  EnemyBlueprints BossList;
  int EnemyCount = 0;
  int BossCount = 0;

  int EnemyReleased() const { return enemyReleased; }
  // Stores only while the released count has not gone past EnemyCount.
  void SetEnemyReleased(int value);
  int EnemyKill() const { return enemyKill; }
  void SetEnemyKill(int value) { enemyKill = value; }
  int BossReleased() const { return bossReleased; }
  void SetBossReleased(int value) { bossReleased = value; }
  int BossKill() const { return bossKill; }
  void SetBossKill(int value) { bossKill = value; }

  bool AllSimpleEnemiesAreDefeated() const { return enemyKill >= EnemyCount; }
  bool AllBossesAreDefeated() const { return bossKill >= BossCount; }
  bool HasABoss() const { return !BossList.empty(); }
  bool CanReleaseSimpleEnemy() const { return enemyReleased < EnemyCount && enemyKill < EnemyCount; }
  bool WaveComplete() const { return EnemyCount == enemyKill && BossCount == bossKill; }
  void Reset();
  void RemoveEnemyFromWave(const std::shared_ptr<const platform::Prefab>& enemy);

 private:
  int enemyReleased = 0;
  int enemyKill = 0;
  int bossReleased = 0;
  int bossKill = 0;
};

}  // namespace game
