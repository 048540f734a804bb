/*
 * Rolls an enemy's worth: level 2 gives 3, 6 or 9.
 */
#include "enemies/EnemyScore.h"

#include "platform/Random.h"

namespace game {

void EnemyScore::Init(int enemyLevel) { score = platform::Random::Range(1, 4) * (enemyLevel + 1); }

}  // namespace game
