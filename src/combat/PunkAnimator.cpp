/*
 * Stores an enemy's actions and adds its own hashes when InitUnit calls for them.
 */
#include "combat/PunkAnimator.h"

#include "platform/animation/Animator.h"

namespace game {

void PunkAnimator::Init(EnemyActions* actions, ExplosionManagerGateway gateway) {
  enemyActions = actions;
  InitUnit(gateway, false);
}

void PunkAnimator::GenerateAnimatorHashes() {
  UnitAnimator::GenerateAnimatorHashes();
  using platform::Animator;
  idleAnimation = Animator::StringToHash("Idle");
  // Compared with the current state in UnitAnimator::Idle; the hash above fires the trigger.
  idleState = Animator::StringToHash("Idle");
  isDeadAnimation = Animator::StringToHash("isDead");
  groundHitAnimation = Animator::StringToHash("GroundHit");
}

}  // namespace game
