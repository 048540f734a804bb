#include "enemies/EnemyActions.h"

#include <algorithm>
#include <cmath>

#include "combat/HealthSystem.h"
#include "combat/KnockdownFlight.h"
#include "combat/LandingSlide.h"
#include "combat/PlayerMovement.h"
#include "combat/UnitAnimator.h"
#include "enemies/DifficultyTuning.h"
#include "enemies/EnemyManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/FieldReader.h"
#include "services/AudioPlayer.h"
#include "services/GlobalAudioPlayer.h"

namespace game {
namespace {

using platform::Vector3;

const Vector3 kUp(0.0f, 1.0f, 0.0f);
const Vector3 kRight(1.0f, 0.0f, 0.0f);
// Closer than this along x there is no side to walk to; a shorter move has no direction.
constexpr float kNoDirection = 1e-4f;
// Closer than this to its depth slot, an enemy does not bother to step.
constexpr float kDepthTolerance = 0.15f;
// States in which an enemy does not set off walking.
const std::vector<UNITSTATE> kBusyStates{UNITSTATE::ATTACK, UNITSTATE::DEFEND, UNITSTATE::KNOCKDOWN,
                                         UNITSTATE::KNOCKDOWNGROUNDED, UNITSTATE::STANDUP};
// Space kept to the unit in front when queueing.
constexpr float kQueueGap = 0.05f;
// Pickups and other trigger volumes are neither floor nor wall.
constexpr auto kSolidOnly = platform::QueryTriggerInteraction::Ignore;

// The figure faces +x; facing left is a half turn about the vertical axis.
platform::Quaternion FacingRotation(DIRECTION dir) {
  return dir == DIRECTION::Left ? platform::math::Euler(Vector3(0.0f, 180.0f, 0.0f)) : platform::math::Identity();
}

// Turns from one rotation towards another by at most maxRadians. The dot product of two unit
// quaternions is the cosine of half the angle between them; its sign is dropped because q and -q
// are the same rotation. With 3.0 radians to go and a limit of 0.3, slerp gets the fraction 0.1.
platform::Quaternion RotateTowards(const platform::Quaternion& from, const platform::Quaternion& to, float maxRadians) {
  // Rounding can push the dot product just above 1, where acos would give NaN.
  const float cosHalf = std::min(1.0f, std::fabs(glm::dot(from, to)));
  const float angle = 2.0f * std::acos(cosHalf);
  if (angle <= maxRadians || angle < 1e-6f) return to;
  return glm::slerp(from, to, maxRadians / angle);
}

}  // namespace

const platform::OperationTable* EnemyActions::classOperations() const {
  static const auto table = platform::OperationTable::Of<EnemyActions>({
      {"Ready", [](EnemyActions& e, const std::any&) { e.Ready(); }},
      {"CheckForHit", [](EnemyActions& e, const std::any&) { e.CheckForHit(); }},
  });
  return &table;
}

void EnemyActions::Deserialize(platform::FieldReader& fields) {
  fields.ReadComponent("unitAnimator", unitAnimator);
  fields.ReadReference("GFX", GFX);
  // The same blows for every enemy of the kind: read once, shared.
  auto attacks = fields.ReadShared<std::vector<DamageObject>>("AttackList", [](platform::FieldReader& reader) {
    std::vector<DamageObject> list;
    reader.ReadEach("AttackList", [&list](platform::FieldReader& attack) {
      list.emplace_back().Deserialize(attack);
      list.back().Init();
    });
    return list;
  });
  if (attacks) AttackList = std::move(attacks);
  fields.Read("PickRandomAttack", PickRandomAttack);
  fields.Read("hitZRange", hitZRange, platform::Range::Positive());
  fields.Read("defendChance", defendChance, platform::Range::Between(0, 100));
  fields.Read("hitRecoveryTime", hitRecoveryTime, platform::Range::NotNegative());
  fields.Read("standUpTime", standUpTime, platform::Range::NotNegative());
  fields.Read("canDefendDuringAttack", canDefendDuringAttack);
  fields.Read("AttackPlayerAirborne", AttackPlayerAirborne);
  fields.Read("canHitEnemies", canHitEnemies);
  fields.Read("canHitDestroyableObjects", canHitDestroyableObjects);
  fields.Read("enemyName", enemyName);
  fields.Read("attackRangeDistance", attackRangeDistance, platform::Range::NotNegative());
  fields.Read("closeRangeDistance", closeRangeDistance, platform::Range::NotNegative());
  fields.Read("midRangeDistance", midRangeDistance, platform::Range::NotNegative());
  fields.Read("farRangeDistance", farRangeDistance, platform::Range::NotNegative());
  fields.Read("RangeMarging", RangeMarging, platform::Range::NotNegative());
  fields.Read("walkSpeed", walkSpeed, platform::Range::NotNegative());
  fields.Read("walkBackwardSpeed", walkBackwardSpeed, platform::Range::NotNegative());
  fields.Read("sightDistance", sightDistance, platform::Range::NotNegative());
  fields.Read("attackInterval", attackInterval, platform::Range::NotNegative());
  fields.Read("rotationSpeed", rotationSpeed, platform::Range::NotNegative());
  fields.Read("lookaheadDistance", lookaheadDistance, platform::Range::NotNegative());
  fields.Read("ignoreCliffs", ignoreCliffs);
  fields.Read("KnockdownTimeout", KnockdownTimeout, platform::Range::NotNegative());
  KnockdownFlight::ReadLaunch(fields, KnockdownUpForce, KnockbackForce);
  fields.ReadLayerMask("CollisionLayer", CollisionLayer);
  fields.Read("randomizeValues", randomizeValues);
  fields.Read("knockBackByHit", knockBackByHit);
  fields.ReadEnum("enemyTactic", enemyTactic,
                  {{"ENGAGE", ENEMYTACTIC::ENGAGE},
                   {"KEEPCLOSEDISTANCE", ENEMYTACTIC::KEEPCLOSEDISTANCE},
                   {"KEEPMEDIUMDISTANCE", ENEMYTACTIC::KEEPMEDIUMDISTANCE},
                   {"KEEPFARDISTANCE", ENEMYTACTIC::KEEPFARDISTANCE},
                   {"STANDSTILL", ENEMYTACTIC::STANDSTILL}});
}

// Fills only what is still unset, so it may run twice (Init calls it as well) and authored
// references win over the lookups.
void EnemyActions::Awake() {
  if (!unitAnimator) unitAnimator = GetComponentInChildren<UnitAnimator>(true);
  // Must follow the animator lookup above. When the enemy's own object ends up as GFX, LateUpdate
  // moves no root motion.
  if (!GFX) GFX = unitAnimator ? &unitAnimator->gameObject() : &gameObject();
  if (!enemyRigidBody) enemyRigidBody = GetComponent<platform::Rigidbody>();
  if (!capsule) capsule = GetComponent<platform::CapsuleCollider>();
  if (!healthSystem) healthSystem = GetComponent<HealthSystem>();
}

void EnemyActions::Start() {
  EnemyManager::AddEnemyToList(&gameObject());
  if (randomizeValues) {
    walkSpeed *= platform::Random::Range(0.8f, 1.2f);
    walkBackwardSpeed *= platform::Random::Range(0.8f, 1.2f);
    attackInterval *= platform::Random::Range(0.7f, 1.5f);
    KnockdownTimeout *= platform::Random::Range(0.5f, 1.0f);
    KnockdownUpForce *= platform::Random::Range(0.8f, 1.0f);
    KnockbackForce *= platform::Random::Range(0.5f, 1.0f);
  }
  // No rebuild of the manager's active list here: whatever reads it rebuilds it first, and a
  // rebuild per enemy that starts made a crowd's arrival quadratic.
  if (!target) target.Set(scene().FindGameObjectWithTag("Player"));
  if (canDefendDuringAttack && !InList(defendableStates, UNITSTATE::ATTACK))
    defendableStates.push_back(UNITSTATE::ATTACK);
  HitLayerMask = platform::Layers::Mask(platform::Layers::Player);
  if (canHitEnemies) HitLayerMask |= platform::Layers::Mask(platform::Layers::Enemy);
  if (canHitDestroyableObjects) HitLayerMask |= platform::Layers::Mask(platform::Layers::DestroyableObject);
}

void EnemyActions::Init(ExplosionManagerGateway explosionManagerGateway) {
  Awake();  // a pooled object may be initialised before it has ever been active
  if (unitAnimator) unitAnimator->Init(this, explosionManagerGateway);
}

// An engaged enemy ignores the call: this can move an enemy into ENGAGE but not out of it.
void EnemyActions::SetEnemyTactic(ENEMYTACTIC tactic) {
  if (enemyTactic != ENEMYTACTIC::ENGAGE) enemyTactic = tactic;
}

bool EnemyActions::InList(const std::vector<UNITSTATE>& states, UNITSTATE state) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

// --- moving -----------------------------------------------------------------------------------

void EnemyActions::FixedUpdate() {
  // Each request is written once. Between requests the body keeps its own velocity, so gravity and
  // collisions are not overwritten at every step.
  if (!updateVelocity) return;
  updateVelocity = false;
  if (!enemyRigidBody) return;
  enemyRigidBody->velocity = fixedVelocity;
  // The body never spins from a walk: its turning is the facing's business.
  enemyRigidBody->angularVelocity = Vector3(0.0f);
}

void EnemyActions::Move(const Vector3& vector, float speed) {
  SetVelocity(InList(NoMovementStates, enemyState) ? Vector3(0.0f) : Vector3(vector.x * speed, 0.0f, 0.0f));
}

void EnemyActions::SetVelocity(const Vector3& velocity) {
  fixedVelocity = velocity;
  updateVelocity = true;
}

// The common way out of attacks, hit reactions and standing up, mostly reached through a delayed
// Invoke. StopSequences cancels such a pending call.
void EnemyActions::Ready() {
  enemyState = UNITSTATE::IDLE;
  if (unitAnimator) {
    unitAnimator->Idle();
    unitAnimator->MovementSpeed(0.0f);
  }
  Move(Vector3(0.0f), 0.0f);
}

platform::Transform& EnemyActions::Body() const { return GFX ? GFX->transform() : transform(); }

void EnemyActions::SetFacing(DIRECTION dir) {
  currentDirection = dir;
  if (unitAnimator) unitAnimator->SetDirection(dir);
}

void EnemyActions::LookAtTarget(const platform::Transform& t) {
  SetFacing(t.position().x < transform().position().x ? DIRECTION::Left : DIRECTION::Right);
  platform::Transform& body = Body();
  body.SetRotation(
      RotateTowards(body.rotation(), FacingRotation(currentDirection), rotationSpeed * platform::Time::deltaTime()));
}

void EnemyActions::TurnToDir(DIRECTION dir) {
  SetFacing(dir);
  Body().SetRotation(FacingRotation(dir));
}

void EnemyActions::WalkTo(float proximityRange, float movementMargin) {
  if (InList(kBusyStates, enemyState)) return;
  if (platform::GameObject* t = target.get()) LookAtTarget(t->transform());
  enemyState = UNITSTATE::WALK;

  const float dx = distanceToTarget.x;
  moveDirection = Vector3(dx, 0.0f, 0.0f);
  // Someone of its own kind in the way: wait in a lane beside rather than shove.
  const bool queued = distance >= proximityRange && UnitAhead();
  const float drift = DepthDrift(queued || enemyTactic != ENEMYTACTIC::ENGAGE ? depthOffset : 0.0f);
  const auto step = [&](const Vector3& direction, float speed) {
    Move(direction, speed);
    if (!InList(NoMovementStates, enemyState)) fixedVelocity.z = drift;
  };

  // One step along x, towards the target (1) or away from it (-1), when the ground holds and
  // no wall, cliff or queue is in the way; the animator's speed is negative walking backwards.
  const auto walk = [&](float way, float speed, bool blocked) {
    moveDirection = Vector3(way * dx, 0.0f, 0.0f);
    isGrounded = IsGrounded();
    wallspotted = WallAhead() || blocked;
    cliffSpotted = CliffAhead();
    if (!isGrounded || wallspotted || cliffSpotted) return false;
    step(glm::normalize(moveDirection), speed);
    if (unitAnimator) {
      unitAnimator->MovementSpeed(enemyRigidBody ? way * glm::dot(enemyRigidBody->velocity, enemyRigidBody->velocity)
                                                 : 0.0f);
    }
    return true;
  };

  // Level with its target along x but a lane off, the target's own body is in the way of
  // closing in depth: it steps back along x first, then comes in on the diagonal.
  if (enemyTactic == ENEMYTACTIC::ENGAGE && !WithinDepthReach() && std::fabs(dx) < 2.0f * ColliderRadius() &&
      std::fabs(distanceToTarget.z) > kDepthTolerance && StepBack()) {
    return;
  }
  if (std::fabs(dx) > kNoDirection) {
    if (distance >= proximityRange) {
      if (walk(1.0f, walkSpeed, queued)) return;
    } else if (distance <= proximityRange - movementMargin &&
               (enemyTactic != ENEMYTACTIC::ENGAGE || WithinDepthReach())) {
      // Engaged but in another lane, backing off along x never brings it in reach: it closes
      // in depth instead (the drift below).
      if (walk(-1.0f, walkBackwardSpeed, false)) return;
    }
  }
  step(Vector3(0.0f), 0.0f);
  if (unitAnimator) unitAnimator->MovementSpeed(drift * drift);
}

// --- probes -----------------------------------------------------------------------------------

Vector3 EnemyActions::ColliderCentre() const {
  return capsule ? transform().TransformPoint(capsule->center) : transform().position();
}

float EnemyActions::ColliderRadius() const { return capsule ? capsule->radius : 0.0f; }

bool EnemyActions::IsGrounded() {
  if (!capsule) return false;
  // Narrower than the body, reaching as deep below the feet: a probe as wide as the body also
  // finds the wall it leans on, and a knockdown launched there climbed the wall and over it.
  const float probe = capsule->radius * kGroundProbeWidth;
  const Vector3 centre = ColliderCentre();
  const Vector3 bottom = centre - kUp * (capsule->height * 0.5f - kGroundProbeInset + capsule->radius - probe);
  return platform::Physics::CheckCapsule(centre, bottom, probe, CollisionLayer, kSolidOnly, enemyRigidBody);
}

bool EnemyActions::WallAhead() {
  if (glm::dot(moveDirection, moveDirection) < kNoDirection * kNoDirection) return false;
  const Vector3 centre = ColliderCentre() + glm::normalize(moveDirection) * lookaheadDistance;
  // A little narrower than the body: as wide, it touched the street's edge the enemy leaned on
  // and took it for a wall ahead, so a pinned enemy could neither walk nor step back.
  return platform::Physics::CheckSphere(centre, ColliderRadius() * kWallProbeWidth, CollisionLayer, kSolidOnly,
                                        enemyRigidBody);
}

float EnemyActions::DepthDrift(float lane) {
  const float dz = distanceToTarget.z + lane;
  // Level with the target along x, sliding in depth would only shove the two round each other.
  if (std::fabs(dz) <= kDepthTolerance || TooCloseToStrike()) return 0.0f;
  // A lane beyond the street's edge is as near as the wall lets it get.
  const Vector3 side = ColliderCentre() + Vector3(0.0f, 0.0f, std::copysign(lookaheadDistance, dz));
  if (platform::Physics::CheckSphere(side, ColliderRadius(), CollisionLayer, kSolidOnly, enemyRigidBody)) return 0.0f;
  return std::copysign(walkBackwardSpeed, dz);
}

bool EnemyActions::TooCloseToStrike() const {
  return WithinDepthReach() && std::fabs(distanceToTarget.x) < 2.0f * ColliderRadius() + kQueueGap * 2.0f;
}

bool EnemyActions::WithinDepthReach() const { return std::fabs(distanceToTarget.z) < hitZRange * 0.5f; }

// False means that no step was taken, because of a busy state or a wall behind; UpdateAI then goes
// on to attack or wait. At exactly the same x the enemy steps towards +x.
bool EnemyActions::StepBack() {
  if (InList(kBusyStates, enemyState)) return false;
  moveDirection = Vector3(distanceToTarget.x > 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f);
  wallspotted = WallAhead();
  if (wallspotted) return false;
  enemyState = UNITSTATE::WALK;
  Move(moveDirection, walkBackwardSpeed);
  if (unitAnimator) unitAnimator->MovementSpeed(-walkBackwardSpeed * walkBackwardSpeed);
  return true;
}

bool EnemyActions::UnitAhead() {
  if (glm::dot(moveDirection, moveDirection) < kNoDirection * kNoDirection) return false;
  const float r = ColliderRadius();
  const Vector3 centre = ColliderCentre() + glm::normalize(moveDirection) * (2.0f * r + kQueueGap);
  return platform::Physics::CheckSphereForOthers(gameObject(), centre, r, platform::Layers::Mask(gameObject().layer()),
                                                 kSolidOnly);
}

bool EnemyActions::CliffAhead() {
  if (ignoreCliffs) return false;
  const float side = moveDirection.x > 0.0f ? 1.0f : (moveDirection.x < 0.0f ? -1.0f : 0.0f);
  const Vector3 origin =
      transform().position() + kUp * kCliffRayHeight + kRight * ((ColliderRadius() + lookaheadDistance) * side);
  return !platform::Physics::Raycast(origin, -kUp, kCliffRayLength, CollisionLayer, nullptr, kSolidOnly,
                                     enemyRigidBody);
}

// Stores the offset and distance that the moving code reads, then names the band. Without a target
// it reports FARRANGE and leaves the old values standing. The order of the tests matters, since
// the bands overlap.
RANGE EnemyActions::GetDistanceToTarget() {
  platform::GameObject* t = target.get();
  if (!t) return RANGE::FARRANGE;
  distanceToTarget = t->transform().position() - transform().position();
  distance = glm::length(distanceToTarget);
  const float dx = std::fabs(distanceToTarget.x);
  const float dz = std::fabs(distanceToTarget.z);
  // Being near along x is not enough, for the blow must reach in depth too. With
  // attackRangeDistance 1 and hitZRange 1, a target at dx 0.8 is in attack range at dz 0.4 but
  // only close at dz 0.6.
  if (dx <= attackRangeDistance) return dz < hitZRange * 0.5f ? RANGE::ATTACKRANGE : RANGE::CLOSERANGE;
  if (dx < midRangeDistance) return RANGE::CLOSERANGE;
  // The near limit is measured along x alone, the far one over the full distance including depth
  // and height.
  if (dx > closeRangeDistance && distance < farRangeDistance) return RANGE::MIDRANGE;
  return RANGE::FARRANGE;
}

void EnemyActions::UpdateRange() { range = GetDistanceToTarget(); }

void EnemyActions::LookOutForTarget() {
  if (glm::length(distanceToTarget) < sightDistance) targetSpotted = true;
}

// Without a difficulty the authored pause stands; a pause of 2 at scale 1.5 becomes 3.
float EnemyActions::AttackInterval() const {
  return difficulty ? attackInterval * difficulty->attackIntervalScale : attackInterval;
}

// --- attacking --------------------------------------------------------------------------------

void EnemyActions::Attack() {
  platform::GameObject* t = target.get();
  if (!AttackPlayerAirborne && t) {
    if (auto* movement = t->GetComponent<PlayerMovement>(); movement && movement->jumpInProgress) return;
  }
  if (AttackList.empty()) {
    // Nothing to strike with: stand rather than freeze in an attack that never ends.
    Ready();
    return;
  }
  enemyState = UNITSTATE::ATTACK;
  Move(Vector3(0.0f), 0.0f);
  if (t) TurnToDir(t->transform().position().x < transform().position().x ? DIRECTION::Left : DIRECTION::Right);

  const int count = static_cast<int>(AttackList.size());
  const int index = PickRandomAttack ? platform::Random::Range(0, count) : std::clamp(AttackCounter, 0, count - 1);
  const DamageObject& attack = AttackList[static_cast<size_t>(index)];
  if (unitAnimator) unitAnimator->SetAnimatorTrigger(attack.AnimTriggerHash());
  if (!PickRandomAttack) AttackCounter = (index + 1) % count;

  lastAttack = attack;
  lastAttack->inflictor.Set(&gameObject());
  if (difficulty) lastAttack->damage = difficulty->ScaleDamage(attack.damage);
  lastAttackDirection = currentDirection;
  // The time of this attack, so attackInterval spaces an enemy's attacks.
  lastAttackTime = platform::Time::time();
  blowLanded_ = false;
  Invoke("Ready", attack.duration);
}

std::optional<BlowWindUp> EnemyActions::WindingUp() const {
  if (enemyState != UNITSTATE::ATTACK || blowLanded_ || !lastAttack || !unitAnimator) return std::nullopt;
  const platform::Animator* animator = unitAnimator->animator;
  if (!animator || !animator->controller()) return std::nullopt;
  const double seconds = BlowWindUp::Seconds(*animator->controller(), lastAttack->AnimTriggerHash());
  if (seconds < 0.0) return std::nullopt;
  BlowWindUp windUp;
  windUp.startTime = lastAttackTime;
  windUp.hitTime = lastAttackTime + static_cast<float>(seconds);
  windUp.reachAhead = lastAttack->collDistance + lastAttack->CollSize * 0.5f;
  windUp.reachDepth = hitZRange * 0.5f;
  windUp.height = lastAttack->collHeight;
  windUp.facing = lastAttackDirection;
  return windUp;
}

void EnemyActions::CheckForHit() {
  if (!lastAttack) return;
  blowLanded_ = true;
  const DamageObject& attack = *lastAttack;
  const Vector3 centre = transform().position() + kUp * attack.collHeight +
                         kRight * (attack.collDistance * DirectionSign(currentDirection));
  const Vector3 halfExtents(attack.CollSize * 0.5f, attack.CollSize * 0.5f, hitZRange * 0.5f);
  std::vector<IDamagable<DamageObject>*> struck;
  for (platform::Collider* collider :
       platform::Physics::OverlapBox(centre, halfExtents, platform::math::Identity(), HitLayerMask)) {
    auto* receiver = collider->gameObject().GetComponent<IDamagable<DamageObject>>();
    if (!receiver || receiver == static_cast<IDamagable<DamageObject>*>(this)) continue;
    // A unit with several colliders is still struck once.
    if (std::find(struck.begin(), struck.end(), receiver) != struck.end()) continue;
    struck.push_back(receiver);
  }
  for (IDamagable<DamageObject>* receiver : struck) receiver->Hit(attack, lastAttackDirection);
}

// --- being hit --------------------------------------------------------------------------------

void EnemyActions::StopSequences() {
  // This also cancels the pending Ready that would have ended the current state, so a caller must
  // provide a new way out of it.
  CancelInvoke();
  StopAllCoroutines();
  if (unitAnimator) unitAnimator->StopAllCoroutines();
}

void EnemyActions::PlaySound(const std::string& name) {
  GlobalAudioPlayer::PlaySFXAtPosition(name, transform().position());
}

void EnemyActions::Hit(const DamageObject& damageObject, DIRECTION damageDirection) {
  if (!InList(HitableStates, enemyState)) return;
  if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED && !damageObject.isGroundAttack) return;

  StopSequences();
  Move(Vector3(0.0f), 0.0f);
  lastAttackTime = 0.0f;

  const Vector3 attackerPosition = damageObject.GetInflictorPosition();
  const Vector3 hitPosition = damageObject.isProyectile
                                  ? attackerPosition
                                  : damageObject.GetColliderPosition(damageDirection) + attackerPosition;

  if (!damageObject.DefenceOverride && InList(defendableStates, enemyState) &&
      static_cast<float>(platform::Random::Range(0, 100)) < defendChance) {
    Defend(hitPosition);
    return;
  }

  PlaySound(damageObject.hitSFX);
  if (unitAnimator) {
    unitAnimator->ShowEffect("hit blue", hitPosition);
    unitAnimator->ShowBloodEffect(hitPosition);
  }

  if (healthSystem) {
    healthSystem->SubstractHealth(damageObject.damage);
    if (healthSystem->CurrentHp <= 0) {
      lastHit = damageObject;
      return;
    }
  }

  if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED) {
    StopSequences();
    enemyState = UNITSTATE::GROUNDHIT;
    StartCoroutine(GroundHit());
    return;
  }

  TurnToDir(attackerPosition.x <= transform().position().x ? DIRECTION::Left : DIRECTION::Right);
  if (damageObject.knockDown) {
    StartCoroutine(KnockDownSequence(damageObject.inflictor));
    return;
  }
  if (knockBackByHit && unitAnimator) unitAnimator->Hit();
  enemyState = UNITSTATE::HIT;
  if (platform::GameObject* attacker = damageObject.inflictor.get()) LookAtTarget(attacker->transform());
  if (enemyTactic != ENEMYTACTIC::ENGAGE) EnemyManager::SetAgressive(&gameObject());
  Invoke("Ready", hitRecoveryTime);
}

void EnemyActions::Defend(const Vector3& hitPosition) {
  Move(Vector3(0.0f), 0.0f);
  // A block during a block keeps the state from before the first one, or the enemy would
  // stay on guard for good.
  if (enemyState != UNITSTATE::DEFEND) stateBeforeDefend_ = enemyState;
  enemyState = UNITSTATE::DEFEND;
  if (unitAnimator) {
    unitAnimator->ShowDefendEffect(hitPosition);
    unitAnimator->Defend();
    unitAnimator->SetDirection(currentDirection);
  }
  PlaySound("DefendHit");
  // Hit on the walk, the enemy guards for kDefendDuration and then walks on. A second block
  // cancels this wait through StopSequences and starts a full new one.
  StartCoroutine(ReturnToStateAfter(kDefendDuration, stateBeforeDefend_));
}

platform::Coroutine EnemyActions::ReturnToStateAfter(float seconds, UNITSTATE state) {
  co_await platform::WaitForSeconds{seconds};
  // The block cancelled the attack's own end, so an interrupted attack ends here.
  if (state == UNITSTATE::ATTACK) {
    Ready();
  } else {
    enemyState = state;
  }
}

platform::Coroutine EnemyActions::KnockDownSequence(platform::WeakRef<platform::GameObject> inflictor) {
  enemyState = UNITSTATE::KNOCKDOWN;
  co_await platform::NextFixedUpdate{};

  platform::GameObject* attacker = inflictor.get();
  const DIRECTION d =
      attacker && attacker->transform().position().x <= transform().position().x ? DIRECTION::Left : DIRECTION::Right;
  TurnToDir(d);
  if (unitAnimator) unitAnimator->KnockDownUp();

  // Without a body there is no flight to wait for.
  if (enemyRigidBody) {
    const KnockdownFlight flight{gameObject().name(), [this] { return IsGrounded(); },
                                 [this] { return enemyRigidBody->velocity.y; },
                                 [this](const Vector3& v) { SetVelocity(v); },
                                 [this] {
                                   if (unitAnimator) unitAnimator->KnockDownDown();
                                 }};
    co_await flight.Fly(Vector3(-DirectionSign(d) * KnockbackForce, KnockdownUpForce, 0.0f));
  }

  if (unitAnimator) {
    unitAnimator->KnockDownEnd();
    unitAnimator->MovementSpeed(0.0f);
    unitAnimator->ShowDustEffectLand();
  }
  PlaySound("Drop");
  enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
  Move(Vector3(0.0f), 0.0f);

  if (enemyRigidBody) {
    const LandingSlide slide{LandingSlide::Clock::PhysicsStep, [this] { return enemyRigidBody->velocity; },
                             [this](const Vector3& v) { SetVelocity(v); }};
    co_await slide.Slide(scene().gravity().y);
  }

  co_await platform::WaitForSeconds{KnockdownTimeout};
  enemyState = UNITSTATE::STANDUP;
  if (unitAnimator) unitAnimator->StandUp();
  Invoke("Ready", standUpTime);
}

platform::Coroutine EnemyActions::GroundHit() {
  CancelInvoke();
  PlaySound("EnemyGroundPunchHit");
  if (unitAnimator) unitAnimator->GroundHit();
  co_await platform::WaitForSeconds{KnockdownTimeout};
  // Death starts this coroutine too, for an enemy killed on the ground, after setting isDead; the
  // check keeps the corpse lying.
  if (isDead) co_return;
  if (unitAnimator) unitAnimator->StandUp();
  Invoke("Ready", standUpTime);
}

// --- dying --------------------------------------------------------------------------------------

void EnemyActions::MarkDead() { isDead = true; }

void EnemyActions::Revive() { isDead = false; }

void EnemyActions::LieDead() { enemyState = UNITSTATE::DEATH; }

// --- root motion ------------------------------------------------------------------------------

void EnemyActions::LateUpdate() {
  // If the figure is the enemy's own object, there is no child offset to hand over, and clearing
  // it would move the enemy itself.
  if (!unitAnimator || !unitAnimator->CanApplyRootMotion() || !GFX || GFX.get() == &gameObject()) return;
  const Vector3 offset = GFX->transform().localPosition();
  if (offset == Vector3(0.0f)) return;
  // The offset passes from the figure to the whole object, so the colliders follow the animation.
  // Left in place, it would be added again next frame.
  GFX->transform().SetLocalPosition(Vector3(0.0f));
  // The animated drift is in the figure's own frame, where +x is the way it faces.
  transform().Translate(Vector3(offset.x * DirectionSign(currentDirection), offset.y, offset.z));
}

}  // namespace game
