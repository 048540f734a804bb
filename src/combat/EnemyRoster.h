#pragma once
#include <functional>
#include <vector>

namespace platform {
class GameObject;
}

namespace game {

// What the fighter's combat asks of the enemies in play. The enemies sit above combat, so the
// enemies' registration fills these slots (with EnemyManager and the enemy's state); while they
// are empty the fighter sees no enemies and tells nobody of its death.
struct EnemyRoster {
  // The listed enemies that exist and are active.
  static inline std::function<std::vector<platform::GameObject*>()> ActiveEnemies;
  // Whether the enemy lies on the ground after a knockdown (a ground attack can reach it).
  static inline std::function<bool(const platform::GameObject&)> IsKnockedDownGrounded;
  // The fighter has died: the enemies stand down.
  static inline std::function<void()> PlayerHasDied;
};

}  // namespace game
