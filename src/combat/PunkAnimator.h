#pragma once
#include "combat/UnitAnimator.h"

namespace game {

// An enemy's animation driver: knows the enemies' parameters and hands the clips' hit frames to
// the enemy's combat logic. An enemy's attacks end on their own timers, so Ready does nothing.
class PunkAnimator : public UnitAnimator {
 public:
  EnemyActions* enemyActions = nullptr;

  void Init(EnemyActions* actions, ExplosionManagerGateway gateway) override;
  using UnitAnimator::Init;
  void GenerateAnimatorHashes() override;
};

}  // namespace game
