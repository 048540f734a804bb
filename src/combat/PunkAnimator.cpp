#include "combat/PunkAnimator.h"

#include "platform/animation/Animator.h"

namespace game {

void PunkAnimator::Init(EnemyActions* actions, ExplosionManagerGateway gateway) {
  enemyActions = actions;
  explosionManagerGateway = gateway;
  isplayer = false;
  GenerateAnimatorHashes();
}

void PunkAnimator::GenerateAnimatorHashes() {
  using platform::Animator;
  idleAnimation = Animator::StringToHash("Idle");
  movementSpeedAnimation = Animator::StringToHash("MovementSpeed");
  hit1Animation = Animator::StringToHash("Hit1");
  hit2Animation = Animator::StringToHash("Hit2");
  knockDownUpAnimation = Animator::StringToHash("KnockDown_Up");
  knockDownDownAnimation = Animator::StringToHash("KnockDown_Down");
  knockDownEndAnimation = Animator::StringToHash("KnockDown_End");
  standUpAnimation = Animator::StringToHash("StandUp");
  deathAnimation = Animator::StringToHash("Death");
  isDeadAnimation = Animator::StringToHash("isDead");
  defendAnimation = Animator::StringToHash("Defend");
  groundHitAnimation = Animator::StringToHash("GroundHit");
}

void PunkAnimator::Check4Hit() { SendToCombat("CheckForHit"); }

}  // namespace game
