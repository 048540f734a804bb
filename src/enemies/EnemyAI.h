#pragma once
#include <vector>

#include "enemies/EnemyActions.h"

namespace game {

// Decides each frame what an enemy does, from the band its target stands in and its tactic.
class EnemyAI final : public EnemyActions {
 public:
  bool enableAI = true;
  // The same for every enemy and never changed: held once for them all.
  static inline const std::vector<UNITSTATE> ActiveAIStates{UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::DEFEND};

  void Update() override;
  void UpdateAI();
  // The health's empty handler: once per life.
  void Death();
  // Back to a fresh enemy for its next release from the pool.
  void ResetAI();
  void DestroyUnit();

 private:
  // The difficulty level's chance of a health pickup where the enemy fell.
  void DropLoot();
};

}  // namespace game
