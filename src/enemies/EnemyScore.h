#pragma once
#include <cstdint>

#include "platform/Component.h"

namespace game {

// What an enemy is worth when it is destroyed; grows with its level.
class EnemyScore : public platform::Component {
 public:
  int32_t score = 0;

  int32_t Score() const { return score; }
  void SetScore(int32_t value) { score = value; }
  // 1, 2 or 3 at random, times (level + 1).
  void Init(int enemyLevel);
};

}  // namespace game
