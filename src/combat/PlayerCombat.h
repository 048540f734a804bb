#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/BUTTONSTATE.h"
#include "combat/CallbackResponse.h"
#include "combat/ComboSystem.h"
#include "combat/DIRECTION.h"
#include "combat/DamageObject.h"
#include "combat/IDamagable.h"
#include "combat/UNITSTATE.h"
#include "combat/Weapon.h"
#include "effects/ExplosionManagerGateway.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace platform {
class Rigidbody;
}

namespace game {

class CameraEffects;
class EnergySystem;
class HealthSystem;
class StaminaSystem;
class UnitAnimator;
class UnitState;

// The fighter's fighting logic. Turns "Punch" and "Kick" into the right attack for the
// fighter's state and surroundings, lands it when the animation reaches its impact frame,
// and is the fighter's damageable side: blocking, stun, knockdown and death.
//
// Operations called by name: "Ready" and "CheckForHit" (through the animation driver),
// "ItemInRange" / "ItemOutOfRange" (from weapon pickups, with the pickup's object).
class PlayerCombat : public platform::Component, public IDamagable<DamageObject> {
 public:
  static constexpr float kJumpKickStartDelay = 0.1f;
  static constexpr float kHitShake = 0.1f;
  static constexpr float kLandingShake = 0.3f;
  static constexpr float kPickupDuration = 0.3f;
  static constexpr float kPickupGrabTime = 0.2f;
  static constexpr float kGroundRayMargin = 0.1f;

  PlayerCombat();

  platform::Event<> onPlayerHasDied;
  platform::WeakRef<platform::GameObject> weaponBone;
  platform::WeakRef<UnitAnimator> unitAnimator;  // weak: content may destroy the figure
  UnitState* playerState = nullptr;
  platform::Rigidbody* rb = nullptr;
  std::vector<DamageObject> PunchCombo;
  std::vector<DamageObject> KickCombo;
  DamageObject JumpKickData;
  DamageObject GroundPunchData;
  DamageObject GroundKickData;
  DamageObject RunningPunch;
  DamageObject RunningKick;
  DamageObject LowPunchData;
  DamageObject LowKickData;
  bool blockAttacksFromBehind = false;
  bool comboContinueOnHit = true;
  bool resetComboChainOnChangeCombo = false;
  bool invulnerableDuringJump = false;
  float hitRecoveryTime = 0.4f;
  float hitThreshold = 0.2f;
  float GroundAttackDistance = 1.5f;
  int knockdownHitCount = 3;
  float KnockdownTimeout = 0.0f;
  float KnockdownUpForce = 5.0f;
  float KnockbackForce = 4.0f;
  float KnockdownStandUpTime = 0.8f;
  std::string knockdownVoiceSFX;
  std::string hitVoiceSFX;
  std::string deathVoiceSFX;
  std::string defenceHitSFX;
  std::string dropSFX;
  int hitKnockDownResetTime = 2;
  int EnemyLayer = 0;
  int DestroyableObjectLayer = 0;
  int EnvironmentLayer = 0;
  int HitLayerMask = 0;

  std::vector<UNITSTATE> AttackStates{UNITSTATE::IDLE,  UNITSTATE::WALK, UNITSTATE::RUN,    UNITSTATE::JUMPING,
                                      UNITSTATE::PUNCH, UNITSTATE::KICK, UNITSTATE::DEFEND, UNITSTATE::CROUCH};
  std::vector<UNITSTATE> HitableStates{UNITSTATE::DEFEND,     UNITSTATE::HIT,         UNITSTATE::IDLE,
                                       UNITSTATE::LAND,       UNITSTATE::PUNCH,       UNITSTATE::KICK,
                                       UNITSTATE::THROW,      UNITSTATE::WALK,        UNITSTATE::RUN,
                                       UNITSTATE::GROUNDKICK, UNITSTATE::GROUNDPUNCH, UNITSTATE::CROUCH};
  std::vector<UNITSTATE> DefendStates{UNITSTATE::IDLE, UNITSTATE::DEFEND, UNITSTATE::WALK, UNITSTATE::RUN,
                                      UNITSTATE::CROUCH};

  HealthSystem* healthSystem = nullptr;
  game::EnergySystem* energySystem = nullptr;
  std::unique_ptr<ComboSystem> comboSystem;
  game::StaminaSystem* staminaSystem = nullptr;
  platform::WeakRef<CameraEffects> cameraEffects;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnAnimatorMove() override;

  // Wiring by the fighter's owner: animation driver, stamina, camera, layers.
  void Init(ExplosionManagerGateway gateway, game::StaminaSystem* stamina, CameraEffects* camera);

  game::EnergySystem* EnergySystem() const { return energySystem; }
  game::StaminaSystem* StaminaSystem() const { return staminaSystem; }

  // --- attacking --------------------------------------------------------------------------------
  void OnInputEvent(const std::string& action, BUTTONSTATE buttonState, const ResponseCallback& callback);
  void OnDirectionInputEvent(platform::Vector2 inputVector, bool doubleTapActive);
  void DoAttack(DamageObject& record, UNITSTATE state, const std::string& input);
  // End of an attack or of a stun: the queued chain continuation, or IDLE.
  void Ready();
  // The hit test at the current attack's frame of impact.
  void CheckForHit();

  // --- being hit (IDamagable) ---------------------------------------------------------------------
  void Hit(const DamageObject& record, DIRECTION direction) override;
  // The defend stance, once a frame with the defend button's state.
  void Defend(bool defend);
  // Once only; later calls do nothing.
  void Death();
  // A short ray down from the capsule's centre against the environment.
  bool IsGrounded() const;

  // --- facing and motion ------------------------------------------------------------------------
  void UpdateDirection(DIRECTION dir);
  void TurnToDir(DIRECTION dir);
  bool IsFacingTarget(const platform::GameObject* target) const;
  // Applied at the next physics step.
  void SetVelocity(const platform::Vector3& velocity);
  void ShakeCamera(float intensity);
  void UpdateCombo();
  void ResetCombo();
  void UpdateEnergySystem(int damage);

  // --- weapons and items ------------------------------------------------------------------------
  void EquipWeapon(const Weapon& weapon);
  bool IsUsingAWeapon() const { return currentWeapon.has_value(); }
  void UseCurrentWeapon();
  void ItemInRange(platform::GameObject* item);
  void ItemOutOfRange(platform::GameObject* item);
  void InteractWithItem();
  void PickupItem();

  UNITSTATE state() const;

  // --- the fight so far, read-only --------------------------------------------------------------
  // The index of the running chain attack (-1 before the first).
  int AttackNum() const { return attackNum; }
  // A press that came during an attack and continues its chain at the next Ready.
  bool ContinuePunchCombo() const { return continuePunchCombo; }
  bool ContinueKickCombo() const { return continueKickCombo; }
  const std::optional<DamageObject>& LastAttack() const { return lastAttack; }
  const std::string& LastAttackInput() const { return lastAttackInput; }
  float LastAttackTime() const { return lastAttackTime; }
  // The last hit test found a target.
  bool TargetHit() const { return targetHit; }
  // Hits taken towards the next knockdown.
  int HitKnockDownCount() const { return hitKnockDownCount; }
  DIRECTION CurrentDirection() const { return currentDirection; }
  const std::optional<Weapon>& CurrentWeapon() const { return currentWeapon; }
  // The pickup the fighter stands at, if any.
  platform::GameObject* ItemInReach() const { return itemInRange.get(); }
  bool IsDead() const { return isDead; }

 private:
  // Attack selection, in the order the rules are tried.
  bool TryAttackBeforeChain(bool punch, bool kick);
  void StartIfTriggered(DamageObject& record, UNITSTATE state, const std::string& input);
  void PunchOnGround();
  void KickOnGround();
  void JumpKick();
  int ChainIndex(const std::vector<DamageObject>& chain, bool continuationQueued) const;
  void ContinueChain(std::vector<DamageObject>& chain, UNITSTATE state, const std::string& input);
  bool EnemyDownNearby() const;
  bool HasItemInRange() const;
  // Damageable objects in the box of `attack` placed for `facing`, each once.
  std::vector<std::pair<platform::GameObject*, IDamagable<DamageObject>*>> TargetsInBox(const DamageObject& attack,
                                                                                        DIRECTION facing) const;
  platform::Coroutine JumpKickSequence();

  // Being hit.
  bool CanBeHit() const;
  void Block(const platform::Vector3& hitPoint);
  void Stun(const DamageObject& record);
  void KnockDown(const DamageObject& record);
  platform::Coroutine KnockDownSequence(platform::WeakRef<platform::GameObject> inflictor);

  platform::Coroutine DestroyWeaponAfter(float delay);
  void InitRecords();
  void SetState(UNITSTATE next);
  bool InList(const std::vector<UNITSTATE>& states) const;
  void PlaySFX(const std::string& name) const;

  // What the fight has done so far; read through the accessors above, written only here.
  int attackNum = -1;
  std::optional<DamageObject> lastAttack;
  DIRECTION currentDirection{0};
  platform::WeakRef<platform::GameObject> itemInRange;
  std::optional<Weapon> currentWeapon;
  bool continuePunchCombo = false;
  bool continueKickCombo = false;
  float lastAttackTime = 0.0f;
  bool targetHit = false;
  int hitKnockDownCount = 0;
  float LastHitTime = 0.0f;
  bool isDead = false;
  bool isGrounded = false;
  platform::Vector3 fixedVelocity{0.0f};
  bool updateVelocity = false;
  std::string lastAttackInput;
  DIRECTION lastAttackDirection{0};
  platform::GameObject* authoredWeaponBone_ = nullptr;
  platform::Subscription inputSub_;
  platform::Subscription directionSub_;
  platform::CoroutineId jumpKickSequence_ = 0;
  platform::CoroutineId knockDownSequence_ = 0;
};

}  // namespace game
