#pragma once
#include "combat/UNITSTATE.h"
#include "enemies/EnemyActions.h"

namespace game {

// The one way a test writes an enemy's working state: to start from a stance (idle, walking,
// lying on the ground) or at a given attack of its list without playing the way there.
struct EnemyStateSeam {
  static void Set(EnemyActions& enemy, UNITSTATE state) { enemy.enemyState = state; }
  static void SetAttackCounter(EnemyActions& enemy, int attacks) { enemy.AttackCounter = attacks; }
};

}  // namespace game
