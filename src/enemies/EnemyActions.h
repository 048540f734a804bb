#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/DIRECTION.h"
#include "combat/DamageObject.h"
#include "combat/IDamagable.h"
#include "combat/UNITSTATE.h"
#include "effects/ExplosionManagerGateway.h"
#include "enemies/BlowWindUp.h"
#include "enemies/ENEMYTACTIC.h"
#include "enemies/RANGE.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/SharedList.h"

namespace platform {
class CapsuleCollider;
class Collider;
class Rigidbody;
}  // namespace platform

namespace game {

class DifficultyTuning;
class HealthSystem;
class UnitAnimator;

// An enemy's tuning, state and the things it can do: walk to or away from its target, attack,
// block, take a hit, be knocked down and die. EnemyAI decides which of them to do each frame.
class EnemyActions : public platform::Component, public IDamagable<DamageObject> {
 public:
  using UnitEventHandler = std::function<void(platform::GameObject*)>;
  // Raised once per death, with the dying unit's object.
  static inline platform::Event<platform::GameObject*> OnUnitDestroy;
  static void ResetStatics() { OnUnitDestroy.Reset(); }

  static constexpr float kDefendDuration = 0.5f;
  static constexpr float kCliffRayLength = 1.0f;
  static constexpr float kCliffRayHeight = 0.3f;
  static constexpr float kGroundProbeInset = 0.1f;
  // The ground and wall probes' radii as a share of the body's.
  static constexpr float kGroundProbeWidth = 0.5f;
  static constexpr float kWallProbeWidth = 0.9f;

  platform::WeakRef<platform::GameObject> target;
  // Weak: content may destroy the figure (a child) while the enemy lives on.
  platform::WeakRef<UnitAnimator> unitAnimator;
  platform::WeakRef<platform::GameObject> GFX;
  platform::Rigidbody* enemyRigidBody = nullptr;
  platform::CapsuleCollider* capsule = nullptr;
  // Authored, the same for every enemy of the kind: one list shared by them all.
  platform::SharedList<DamageObject> AttackList;
  bool PickRandomAttack = false;
  float hitZRange = 2.0f;
  float defendChance = 0.0f;
  float hitRecoveryTime = 0.4f;
  float standUpTime = 1.1f;
  bool canDefendDuringAttack = false;
  bool AttackPlayerAirborne = false;
  bool canHitEnemies = false;
  bool canHitDestroyableObjects = false;
  std::string enemyName;
  float attackRangeDistance = 1.4f;
  float closeRangeDistance = 2.0f;
  float midRangeDistance = 3.0f;
  float farRangeDistance = 4.5f;
  float RangeMarging = 1.0f;
  float walkSpeed = 1.95f;
  float walkBackwardSpeed = 1.2f;
  float sightDistance = 10.0f;
  float attackInterval = 1.2f;
  // The chosen level's tuning, given by the wave system on each release; none: as authored.
  std::shared_ptr<const DifficultyTuning> difficulty;
  float rotationSpeed = 15.0f;
  float lookaheadDistance = 0.3f;
  bool ignoreCliffs = false;
  float KnockdownTimeout = 1.0f;
  float KnockdownUpForce = 5.0f;
  float KnockbackForce = 4.0f;
  int HitLayerMask = 0;
  int CollisionLayer = platform::Layers::Mask(platform::Layers::Environment);
  bool randomizeValues = true;
  ENEMYTACTIC enemyTactic = ENEMYTACTIC::ENGAGE;
  bool knockBackByHit = false;
  HealthSystem* healthSystem = nullptr;
  // The same for every enemy and never changed: held once for them all.
  static inline const std::vector<UNITSTATE> NoMovementStates{UNITSTATE::DEATH,
                                                              UNITSTATE::ATTACK,
                                                              UNITSTATE::DEFEND,
                                                              UNITSTATE::GROUNDHIT,
                                                              UNITSTATE::HIT,
                                                              UNITSTATE::IDLE,
                                                              UNITSTATE::KNOCKDOWNGROUNDED,
                                                              UNITSTATE::STANDUP};
  static inline const std::vector<UNITSTATE> HitableStates{
      UNITSTATE::ATTACK,  UNITSTATE::DEFEND, UNITSTATE::HIT,
      UNITSTATE::IDLE,    UNITSTATE::KICK,   UNITSTATE::PUNCH,
      UNITSTATE::STANDUP, UNITSTATE::WALK,   UNITSTATE::KNOCKDOWNGROUNDED};
  // The depth lane beside the target's to stand in while waiting its turn or queued behind
  // another enemy (EnemyManager hands them out); an engaged enemy with a clear way keeps to the
  // target's depth.
  float depthOffset = 0.0f;
  std::vector<UNITSTATE> defendableStates{UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::DEFEND};

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  const platform::OperationTable* classOperations() const override;

  // Called by the enemy record on every release.
  void Init(ExplosionManagerGateway explosionManagerGateway);
  // An engaged enemy stays engaged.
  void SetEnemyTactic(ENEMYTACTIC tactic);
  void Hit(const DamageObject& damageObject, DIRECTION damageDirection) override;
  void CheckForHit();
  void Ready();
  void Attack();
  void WalkTo(float proximityRange, float movementMargin);
  void Move(const platform::Vector3& vector, float speed);
  void LookAtTarget(const platform::Transform& t);
  void TurnToDir(DIRECTION dir);
  void Defend(const platform::Vector3& hitPosition);
  RANGE GetDistanceToTarget();
  // The authored pause between attacks, as the difficulty level scales it.
  float AttackInterval() const;

  bool IsGrounded();
  bool WallAhead();
  bool UnitAhead();
  // Level with the target along x and in its lane: its blows, struck ahead of it, would miss.
  bool TooCloseToStrike() const;
  // The target stands within the depth its blows reach.
  bool WithinDepthReach() const;
  // Speed along depth towards the target's depth plus |lane|; 0 when there or walled off.
  float DepthDrift(float lane);
  // Backs off along x; false when busy or a wall is behind it.
  bool StepBack();
  bool CliffAhead();

  static bool InList(const std::vector<UNITSTATE>& states, UNITSTATE state);

  // --- what the enemy is doing, read-only (EnemyAI changes it through the seam below) ---------
  UNITSTATE EnemyState() const { return enemyState; }
  bool IsDead() const { return isDead; }
  DIRECTION CurrentDirection() const { return currentDirection; }
  // The distance band the target stood in at the last look.
  RANGE Range() const { return range; }
  const std::optional<DamageObject>& LastAttack() const { return lastAttack; }
  // Game time of the last attack started; a hit sets it back to 0 so a stunned enemy may answer.
  float LastAttackTime() const { return lastAttackTime; }
  // The blow that emptied the health, once dead.
  const std::optional<DamageObject>& LastHit() const { return lastHit; }
  bool CliffSpotted() const { return cliffSpotted; }
  // Attacks started since the enemy was made.
  int AttackCount() const { return AttackCounter; }
  // The blow being wound up, from the attack's start until it lands or is cut short; none
  // otherwise, and none for a blow whose clip never strikes.
  std::optional<BlowWindUp> WindingUp() const;

 protected:
  // --- the seam EnemyAI decides through; each operation writes one piece of the working state --
  // Measures where the target stands and keeps its band as `Range()` for this frame's decisions.
  void UpdateRange();
  // Notices the target once it comes within sightDistance; decisions start the frame after.
  void LookOutForTarget();
  bool TargetSpotted() const { return targetSpotted; }
  // The health ran out: no more decisions, and a ground hit no longer stands it up.
  void MarkDead();
  // Back from the pool for another life.
  void Revive();
  // The last state of a life, once the death has played.
  void LieDead();
  // Cancels what an interrupted action left running, here and on the animation driver.
  void StopSequences();
  void PlaySound(const std::string& name);
  platform::Coroutine GroundHit();

 private:
  platform::Coroutine KnockDownSequence(platform::WeakRef<platform::GameObject> inflictor);
  platform::Coroutine ReturnToStateAfter(float seconds, UNITSTATE state);
  void SetFacing(DIRECTION dir);
  void SetVelocity(const platform::Vector3& velocity);
  platform::Vector3 ColliderCentre() const;
  float ColliderRadius() const;
  platform::Transform& Body() const;

  // Tests put an enemy in a state without playing its way there.
  friend struct EnemyStateSeam;
  // Working state: written here and through the seam above only.
  std::optional<DamageObject> lastAttack;
  DIRECTION lastAttackDirection = DIRECTION::Right;
  int AttackCounter = 0;
  float lastAttackTime = 0.0f;
  RANGE range = RANGE::FARRANGE;
  UNITSTATE enemyState = UNITSTATE::IDLE;
  DIRECTION currentDirection = DIRECTION::Right;
  bool targetSpotted = false;
  bool cliffSpotted = false;
  bool wallspotted = false;
  bool isGrounded = false;
  bool isDead = false;
  platform::Vector3 moveDirection{0.0f};
  float distance = 0.0f;
  platform::Vector3 fixedVelocity{0.0f};
  bool updateVelocity = false;
  std::optional<DamageObject> lastHit;
  platform::Vector3 distanceToTarget{0.0f};
  UNITSTATE stateBeforeDefend_ = UNITSTATE::IDLE;
  bool blowLanded_ = false;  // the current attack's hit frame has passed
};

}  // namespace game
