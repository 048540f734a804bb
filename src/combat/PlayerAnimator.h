#pragma once
#include "combat/UnitAnimator.h"

namespace game {

// The fighter's animation driver: knows the fighter's parameters and hands the clips' hit frames
// and early ends to the fighter's combat logic.
class PlayerAnimator : public UnitAnimator {
 public:
  void Init(PlayerCombat* combat, ExplosionManagerGateway gateway) override;
  using UnitAnimator::Init;
  void GenerateAnimatorHashes() override;
  void Ready() override;
  void SpawnProjectile(const std::string& name) override;
};

}  // namespace game
