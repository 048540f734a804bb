#include "enemies/EnemyWave.h"

#include <algorithm>

namespace game {

void EnemyWave::SetEnemyReleased(int value) {
  if (enemyReleased <= EnemyCount) enemyReleased = value;
}

void EnemyWave::Reset() {
  // Not through the guarded setter: once the count had gone past EnemyCount the guard would keep
  // it there and the wave could never release again.
  enemyReleased = 0;
  enemyKill = 0;
  bossReleased = 0;
  bossKill = 0;
}

void EnemyWave::RemoveEnemyFromWave(const std::shared_ptr<const platform::Prefab>& enemy) {
  auto it = std::find(EnemyList.begin(), EnemyList.end(), enemy);
  if (it != EnemyList.end()) EnemyList.erase(it);
}

}  // namespace game
