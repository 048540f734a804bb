#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/DIRECTION.h"
#include "effects/ExplosionManagerGateway.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/SharedText.h"

namespace platform {
class Animator;
}

namespace game {

class PlayerCombat;
class EnemyActions;

// The animation driver of a fighting unit: turns the unit's decisions into parameters of its
// animator, shows hit and dust effects at the unit, and hands the clips' timing hooks (Check4Hit,
// Ready, ...) back to the unit's combat logic. Sits on the unit's body object, beside the Animator;
// the combat logic lives on that object or one of its parents.
class UnitAnimator : public platform::Component {
 public:
  static constexpr float kHitEffectHeight = 1.6f;
  static constexpr float kDefendEffectHeight = 1.3f;
  static constexpr float kDustEffectHeight = 0.13f;
  // The clip event at an attack's frame of impact.
  static constexpr const char* kHitEvent = "Check4Hit";

  DIRECTION currentDirection = DIRECTION::Left;
  // Authored, alike for every unit of a kind.
  platform::SharedText DustEffectLand;
  platform::SharedText DustEffectJump;
  platform::SharedText HitEffect;
  platform::SharedText DefendEffect;
  platform::SharedText BloodEffect;
  platform::Animator* animator = nullptr;
  bool isplayer = false;
  int32_t runAnimation = 0;
  int32_t jumpKickActiveAnimation = 0;
  int32_t isGroundedAnimation = 0;
  int32_t defendAnimation = 0;
  int32_t hit1Animation = 0;
  int32_t hit2Animation = 0;
  int32_t knockDownUpAnimation = 0;
  int32_t knockDownDownAnimation = 0;
  int32_t knockDownEndAnimation = 0;
  int32_t standUpAnimation = 0;
  int32_t deathAnimation = 0;
  int32_t pickupAnimation = 0;
  int32_t idleAnimation = 0;
  int32_t idleState = 0;  // the state the Idle trigger leads to
  int32_t fallingAnimation = 0;
  int32_t movementSpeedAnimation = 0;
  int32_t jumpInProgressAnimation = 0;
  int32_t jumpUpAnimation = 0;
  int32_t isDeadAnimation = 0;
  int32_t groundHitAnimation = 0;
  int32_t crouchAnimation = 0;
  int32_t crouchDefendAnimation = 0;
  PlayerCombat* playerCombat = nullptr;
  ExplosionManagerGateway explosionManagerGateway;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  const platform::OperationTable* classOperations() const override;

  virtual void Init(PlayerCombat* combat, ExplosionManagerGateway gateway) {}
  virtual void Init(EnemyActions* enemyActions, ExplosionManagerGateway gateway) {}
  virtual void SpawnProjectile(const std::string& name) {}
  // Ids of the parameters every unit's controller has; a kind adds its own after calling this.
  virtual void GenerateAnimatorHashes();
  virtual void Ready() {}
  // Every unit's attacks land on the clip's hit frame.
  virtual void Check4Hit();

  void SetAnimatorTrigger(const std::string& name);
  void SetAnimatorTrigger(int32_t id);
  void SetAnimatorBool(const std::string& name, bool value);
  void SetAnimatorBool(int32_t id, bool value);
  void SetAnimatorFloat(const std::string& name, float value);
  void SetAnimatorFloat(int32_t id, float value);

  void Run(bool value);
  void StopRun();
  void JumpKickActive(bool value);
  void Grounded(bool value);
  bool IsGrounded() const;
  void Falling(bool value);
  void MovementSpeed(float value);
  void JumpInProgres(bool value);
  void Jump();
  void Crouch(bool value);
  void Defend(bool value);
  void DefendCrouch(bool value);
  void StopDefend();
  void Defend();
  void Hit();
  void KnockDownUp();
  void KnockDownDown();
  void KnockDownEnd();
  void StandUp();
  void Pickup();
  // Back to the idle state; already there, it keeps playing rather than starting over.
  void Idle();
  void GroundHit();
  void Death();
  void Die();
  void Dead(bool value);
  void SetDirection(DIRECTION direction) { currentDirection = direction; }
  bool CanApplyRootMotion() const;

  void ShowEffect(const std::string& name, const platform::Vector3& position);
  void ShowHitEffect(const platform::Vector3& position);
  void ShowBloodEffect(const platform::Vector3& position);
  void ShowDefendEffect(const platform::Vector3& position);
  void ShowHitEffect();
  void ShowDefendEffect();
  void ShowDustEffectLand();
  void ShowDustEffectJump();

  void PlaySFX(const std::string& name);
  // The figures drawn for this unit are the FigureLooks on the driver's object and below it.
  void EnableRenders();

  platform::Coroutine AddForceCoroutine(float force);
  // Blinks the unit's figures faster and faster for about two seconds, then hides them.
  platform::Coroutine FlickerCoroutine(float delayBeforeStart);

 protected:
  // What both kinds' Init do once they hold their combat logic.
  void InitUnit(ExplosionManagerGateway gateway, bool player);
  // Calls an operation of the unit's combat logic by name: on the first object, from this one up
  // through its parents, where a component other than this driver exposes it.
  void SendToCombat(const std::string& operation);

 private:
  platform::Vector3 Above(float height) const;
};

}  // namespace game
