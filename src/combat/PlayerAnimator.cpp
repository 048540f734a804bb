/*
 * Links the fighter's animation to its combat logic: Init stores the combat component, Ready
 * passes the clip's end on to it, and SpawnProjectile fires from its weapon bone in its current
 * direction. Init has to run before a clip can fire anything.
 */
#include "combat/PlayerAnimator.h"

#include "combat/PlayerCombat.h"
#include "combat/Projectile.h"
#include "combat/ProjectileSpawnPos.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/resources/Resources.h"

namespace game {

void PlayerAnimator::Init(PlayerCombat* combat, ExplosionManagerGateway gateway) {
  playerCombat = combat;
  InitUnit(gateway, true);
}

// The base class hashes its own parameters first. Each string must match a parameter name in the
// animator controller exactly.
void PlayerAnimator::GenerateAnimatorHashes() {
  UnitAnimator::GenerateAnimatorHashes();
  using platform::Animator;
  isGroundedAnimation = Animator::StringToHash("isGrounded");
  runAnimation = Animator::StringToHash("Run");
  jumpKickActiveAnimation = Animator::StringToHash("JumpKickActive");
  pickupAnimation = Animator::StringToHash("Pickup");
  fallingAnimation = Animator::StringToHash("Falling");
  jumpInProgressAnimation = Animator::StringToHash("JumpInProgress");
  jumpUpAnimation = Animator::StringToHash("JumpUp");
  crouchAnimation = Animator::StringToHash("Crouch");
}

void PlayerAnimator::Ready() { SendToCombat("Ready"); }

void PlayerAnimator::SpawnProjectile(const std::string& name) {
  platform::GameObject* bone = playerCombat ? playerCombat->weaponBone.get() : nullptr;
  if (!bone) {
    platform::Log::Warning("PlayerAnimator: SpawnProjectile(\"" + name + "\") ignored: no weapon bone on " +
                           gameObject().name());
    return;
  }
  platform::Vector3 spawnPoint = bone->transform().position();
  // A ProjectileSpawnPos below the bone overrides the bone's own position.
  if (const auto* marker = bone->GetComponentInChildren<ProjectileSpawnPos>())
    spawnPoint = marker->transform().position();
  const auto prefab = platform::Resources::LoadPrefab(name);
  if (!prefab) return;
  platform::GameObject* shot = scene().Instantiate(*prefab, spawnPoint, platform::math::Identity());
  if (!shot) return;
  // The shot is created unrotated, so its heading comes only from this field. A prefab without a
  // Projectile still appears, but gets no direction.
  if (auto* projectile = shot->GetComponent<Projectile>()) projectile->direction = playerCombat->CurrentDirection();
}

}  // namespace game
