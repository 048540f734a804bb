/*
 * Turns punch, kick and direction input into attacks, finds what they strike, and handles the held
 * weapon and item pickup. An attack starts in DoAttack or UseCurrentWeapon, which copy its record
 * into lastAttack. CheckForHit later tests that copy against a box in front of the fighter, and
 * Ready ends the attack or starts the queued next one. The two combo chains share attackNum and
 * lastAttack, while the continue flags hold at most one queued follow-up. Awake must run before
 * hits are counted, and Init before attacks can animate or find targets.
 */
#include "combat/PlayerCombat.h"

#include <algorithm>
#include <any>
#include <limits>

#include "combat/EnemyRoster.h"
#include "combat/EnergySystem.h"
#include "combat/HealthSystem.h"
#include "combat/InputManager.h"
#include "combat/KnockdownFlight.h"
#include "combat/UnitAnimator.h"
#include "combat/UnitState.h"
#include "effects/CameraEffects.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/input/InputNames.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/Prefab.h"
#include "services/GlobalAudioPlayer.h"

namespace game {
namespace {

using platform::Vector3;
using platform::actions::kKick;
using platform::actions::kPunch;

const char* const kLowPunch = "LowPunch";
const char* const kLowKick = "LowKick";
const char* const kWeaponAttack = "WeaponAttack";

// Hands the nested object under the key to the record's own Deserialize.
void ReadRecord(platform::FieldReader& fields, const char* key, DamageObject& record) {
  fields.ReadObject(key, [&record](platform::FieldReader& r) { record.Deserialize(r); });
}

// A missing key leaves the chain as it was. A present key replaces it entirely, so records are
// never appended to an earlier chain, and an empty list leaves an empty chain.
void ReadChain(platform::FieldReader& fields, const char* key, std::vector<DamageObject>& chain) {
  if (!fields.Has(key)) return;
  chain.clear();
  fields.ReadEach(key, [&chain](platform::FieldReader& r) {
    chain.emplace_back();
    chain.back().Deserialize(r);
  });
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so an argument
// of another type counts as no object.
platform::GameObject* ObjectArgument(const std::any& argument) {
  if (auto* const* object = std::any_cast<platform::GameObject*>(&argument)) return *object;
  return nullptr;
}

}  // namespace

PlayerCombat::PlayerCombat() {
  // Ready and PickupItem are also started through Invoke under these same strings, so a renamed
  // entry has to be renamed in those calls too.
  Expose("Ready", [this] { Ready(); });
  Expose("CheckForHit", [this] { CheckForHit(); });
  Expose("PickupItem", [this] { PickupItem(); });
  ExposeWithArgument("ItemInRange", [this](const std::any& a) { ItemInRange(ObjectArgument(a)); });
  ExposeWithArgument("ItemOutOfRange", [this](const std::any& a) { ItemOutOfRange(ObjectArgument(a)); });
}

void PlayerCombat::Deserialize(platform::FieldReader& fields) {
  // The authored bone is only kept here; Awake copies it into weaponBone, which the rest of the
  // code reads.
  fields.ReadReference("weaponBone", authoredWeaponBone_);
  ReadChain(fields, "PunchCombo", PunchCombo);
  ReadChain(fields, "KickCombo", KickCombo);
  ReadRecord(fields, "JumpKickData", JumpKickData);
  ReadRecord(fields, "GroundPunchData", GroundPunchData);
  ReadRecord(fields, "GroundKickData", GroundKickData);
  ReadRecord(fields, "RunningPunch", RunningPunch);
  ReadRecord(fields, "RunningKick", RunningKick);
  ReadRecord(fields, "LowPunchData", LowPunchData);
  ReadRecord(fields, "LowKickData", LowKickData);
  fields.Read("blockAttacksFromBehind", blockAttacksFromBehind);
  fields.Read("comboContinueOnHit", comboContinueOnHit);
  fields.Read("resetComboChainOnChangeCombo", resetComboChainOnChangeCombo);
  fields.Read("invulnerableDuringJump", invulnerableDuringJump);
  fields.Read("hitRecoveryTime", hitRecoveryTime, platform::Range::NotNegative());
  fields.Read("hitThreshold", hitThreshold, platform::Range::NotNegative());
  fields.Read("GroundAttackDistance", GroundAttackDistance, platform::Range::NotNegative());
  // At least one hit is required for a knockdown count, whereas the times and distances around it
  // may be zero.
  fields.Read("knockdownHitCount", knockdownHitCount, platform::Range::AtLeast(1));
  fields.Read("hitKnockDownResetTime", hitKnockDownResetTime, platform::Range::NotNegative());
  fields.Read("KnockdownTimeout", KnockdownTimeout, platform::Range::NotNegative());
  KnockdownFlight::ReadLaunch(fields, KnockdownUpForce, KnockbackForce);
  fields.Read("KnockdownStandUpTime", KnockdownStandUpTime, platform::Range::NotNegative());
  fields.Read("knockdownVoiceSFX", knockdownVoiceSFX);
  fields.Read("hitVoiceSFX", hitVoiceSFX);
  fields.Read("deathVoiceSFX", deathVoiceSFX);
  fields.Read("defenceHitSFX", defenceHitSFX);
  fields.Read("dropSFX", dropSFX);
}

// --- set-up -------------------------------------------------------------------------------------

void PlayerCombat::Awake() {
  if (authoredWeaponBone_) weaponBone.Set(authoredWeaponBone_);
  healthSystem = GetComponent<HealthSystem>();
  energySystem = GetComponent<game::EnergySystem>();
  if (energySystem) energySystem->Init();
  // A combo system that is already set is kept. UpdateCombo and ResetCombo use the pointer without
  // a null check, so it must exist before the first CheckForHit.
  if (!comboSystem) comboSystem = std::make_unique<ComboSystem>();
}

void PlayerCombat::OnEnable() {
  // Both handlers capture this, so the subscriptions are held as members and dropped in OnDisable.
  // A disabled fighter then no longer reacts to input.
  inputSub_ = InputManager::onInputEvent.Subscribe(
      [this](const std::string& action, BUTTONSTATE buttonState, const ResponseCallback& callback) {
        OnInputEvent(action, buttonState, callback);
      });
  directionSub_ = InputManager::onDirectionInputEvent.Subscribe(
      [this](platform::Vector2 inputVector, bool doubleTap, VerticalSteer) {
        OnDirectionInputEvent(inputVector, doubleTap);
      });
  InitRecords();
  // An empty chain is only worth a warning, because the attack code checks the chain size before
  // it indexes.
  if (PunchCombo.empty()) platform::Log::Warning("PlayerCombat: no punch combo authored on " + gameObject().name());
  if (KickCombo.empty()) platform::Log::Warning("PlayerCombat: no kick combo authored on " + gameObject().name());
}

void PlayerCombat::OnDisable() {
  inputSub_.Reset();
  directionSub_.Reset();
}

void PlayerCombat::InitRecords() {
  for (DamageObject& record : PunchCombo) record.Init();
  for (DamageObject& record : KickCombo) record.Init();
  for (DamageObject* record :
       {&JumpKickData, &GroundPunchData, &GroundKickData, &RunningPunch, &RunningKick, &LowKickData, &LowPunchData}) {
    record->Init();
  }
}

// A missing animator, state component or rigidbody is logged and set-up continues. Later code
// checks these pointers: without a state component no input starts an attack, and without a
// rigidbody velocities are dropped.
void PlayerCombat::Init(ExplosionManagerGateway gateway, game::StaminaSystem* stamina, CameraEffects* camera) {
  const std::string& name = gameObject().name();
  cameraEffects = camera;
  unitAnimator = GetComponentInChildren<UnitAnimator>();
  if (unitAnimator) {
    unitAnimator->Init(this, gateway);
  } else {
    platform::Log::Error("No player animator found inside " + name);
  }
  staminaSystem = stamina;
  playerState = GetComponent<UnitState>();
  if (!playerState) platform::Log::Error("No playerState component found on " + name);
  rb = GetComponent<platform::Rigidbody>();
  if (!rb) platform::Log::Error("No rigidbody component found on " + name);

  EnemyLayer = platform::Layers::NameToLayer("Enemy");
  DestroyableObjectLayer = platform::Layers::NameToLayer("DestroyableObject");
  EnvironmentLayer = platform::Layers::NameToLayer("Environment");
  // TargetsInBox searches with this mask, so attacks reach enemies and destroyable objects but not
  // the environment layer.
  HitLayerMask = platform::Layers::Mask(EnemyLayer) | platform::Layers::Mask(DestroyableObjectLayer);

  // Airborne states join the hittable ones only when jumping gives no protection. The lookup keeps
  // a second Init from adding them twice.
  if (!invulnerableDuringJump) {
    for (UNITSTATE airborne : {UNITSTATE::JUMPING, UNITSTATE::JUMPKICK}) {
      if (std::find(HitableStates.begin(), HitableStates.end(), airborne) == HitableStates.end()) {
        HitableStates.push_back(airborne);
      }
    }
  }
  // A fighter that has not been steered yet attacks the way its body faces.
  if (currentDirection != DIRECTION::Right && currentDirection != DIRECTION::Left) {
    const Vector3 forward = transform().forward();
    currentDirection = forward.z < 0.0f ? DIRECTION::Left : DIRECTION::Right;
  }
}

// --- the frame ----------------------------------------------------------------------------------

void PlayerCombat::Update() {
  // The grounded flag is refreshed once a frame, and attack selection reads this copy. Without an
  // animator it keeps its last value.
  if (unitAnimator) isGrounded = unitAnimator->IsGrounded();
  Defend(InputManager::defendKeyDown);
}

// A requested velocity is written to the body once, at the next physics step, and then physics has
// control again. If SetVelocity is called several times before that step, the last value wins.
void PlayerCombat::FixedUpdate() {
  if (!updateVelocity) return;
  if (rb) rb->velocity = fixedVelocity;
  updateVelocity = false;
}

// Moves the animated child's offset onto the fighter's root and then zeroes the child. Without
// that reset the same offset would be added again on the next call.
void PlayerCombat::OnAnimatorMove() {
  if (!unitAnimator || !unitAnimator->CanApplyRootMotion()) return;
  platform::Transform& driver = unitAnimator->transform();
  if (&driver == &transform()) return;  // the motion already moved the fighter itself
  const Vector3 offset = driver.localPosition();
  if (offset == Vector3(0.0f)) return;
  // The clip's +x is the facing; up and depth are the same whichever way the fighter looks.
  transform().Translate(Vector3(offset.x * DirectionSign(currentDirection), offset.y, offset.z));
  driver.SetLocalPosition(Vector3(0.0f));
}

// --- attack selection ---------------------------------------------------------------------------

void PlayerCombat::OnInputEvent(const std::string& action, BUTTONSTATE buttonState, const ResponseCallback&) {
  // The state component is tested first because state() answers IDLE without one, which could
  // otherwise let the list check pass.
  if (!playerState || isDead || !InList(AttackStates)) return;
  const bool press = buttonState == BUTTONSTATE::PRESS;
  const bool punch = action == kPunch;
  const bool kick = action == kKick;

  if (press && TryAttackBeforeChain(punch, kick)) return;

  // Any event that gets here, whatever its action or button state, may restart the chain.
  if (resetComboChainOnChangeCombo && action != lastAttackInput) attackNum = -1;
  // An attackNum of -1 means the chain starts over: ChainIndex and ContinueChain both add one to
  // it and arrive at record 0.
  if (!press) return;

  if (!isGrounded) {
    if (punch || kick) JumpKick();
  } else if (punch) {
    PunchOnGround();
  } else if (kick) {
    KickOnGround();
  }
}

// Running attacks, picking up, the weapon, and attacks on an enemy lying on the ground: all
// need the ground, and all come before the combo chains.
bool PlayerCombat::TryAttackBeforeChain(bool punch, bool kick) {
  // The order of the tests sets the priority: a running attack beats a pickup, a pickup beats a
  // weapon swing, and a swing beats a ground attack. Returning true uses up the press, even when
  // the chosen record has no trigger and nothing starts.
  if (!isGrounded || !(punch || kick)) return false;
  const UNITSTATE s = state();
  if (s == UNITSTATE::RUN) {
    if (unitAnimator) unitAnimator->Run(false);
    if (punch) StartIfTriggered(RunningPunch, UNITSTATE::ATTACK, kPunch);
    if (kick) StartIfTriggered(RunningKick, UNITSTATE::ATTACK, kKick);
    return true;
  }
  // A fighter who already holds a weapon swings it rather than picking up the item at his feet.
  if (punch && HasItemInRange() && !IsUsingAWeapon()) {
    InteractWithItem();
    return true;
  }
  if (punch && IsUsingAWeapon()) {
    UseCurrentWeapon();
    return true;
  }
  // During a standing punch this branch is skipped, so that the press can queue the next punch of
  // the chain even with an enemy lying nearby. The kick branch below does the same for kicks.
  if (punch && s != UNITSTATE::PUNCH && EnemyDownNearby()) {
    StartIfTriggered(GroundPunchData, UNITSTATE::GROUNDPUNCH, kPunch);
    return true;
  }
  if (kick && s != UNITSTATE::KICK && EnemyDownNearby()) {
    StartIfTriggered(GroundKickData, UNITSTATE::GROUNDKICK, kKick);
    return true;
  }
  return false;
}

void PlayerCombat::StartIfTriggered(DamageObject& record, UNITSTATE next, const std::string& input) {
  if (!record.animTrigger.empty()) DoAttack(record, next, input);
}

void PlayerCombat::PunchOnGround() {
  const UNITSTATE s = state();
  if (s == UNITSTATE::CROUCH) {
    DoAttack(LowPunchData, UNITSTATE::CROUCH, kLowPunch);
    return;
  }
  // With no punch or kick under way the press starts an attack at once. An empty chain gives index
  // 0, which fails the size test, so nothing is read from it.
  if (s != UNITSTATE::PUNCH && s != UNITSTATE::KICK) {
    attackNum = ChainIndex(PunchCombo, continuePunchCombo);
    if (attackNum < static_cast<int>(PunchCombo.size()))
      StartIfTriggered(PunchCombo[attackNum], UNITSTATE::PUNCH, kPunch);
    return;
  }
  // A punch pressed during a punch is queued for Ready instead of cutting the current one short.
  // In a chain of three, a press during record 1 is queued (1 < 2), but one during record 2 is
  // not. The cast to int matters: an empty chain gives -1 rather than a huge unsigned number. A
  // punch pressed during a kick is not queued.
  if (s == UNITSTATE::PUNCH && !continuePunchCombo && attackNum < static_cast<int>(PunchCombo.size()) - 1) {
    continuePunchCombo = true;
    continueKickCombo = false;
  }
}

void PlayerCombat::KickOnGround() {
  const UNITSTATE s = state();
  if (s == UNITSTATE::CROUCH) {
    DoAttack(LowKickData, UNITSTATE::CROUCH, kLowKick);
    return;
  }
  if (s != UNITSTATE::KICK && s != UNITSTATE::PUNCH) {
    attackNum = ChainIndex(KickCombo, continueKickCombo);
    // Unlike a punch, a kick without a trigger name still runs (without an animation).
    if (attackNum < static_cast<int>(KickCombo.size())) DoAttack(KickCombo[attackNum], UNITSTATE::KICK, kKick);
    return;
  }
  // Mirrors the punch queue. Setting one flag and clearing the other keeps Ready from having to
  // choose between two follow-ups.
  if (s == UNITSTATE::KICK && !continueKickCombo && attackNum < static_cast<int>(KickCombo.size()) - 1) {
    continueKickCombo = true;
    continuePunchCombo = false;
  }
}

void PlayerCombat::JumpKick() {
  if (JumpKickData.animTrigger.empty()) return;
  // The state must be JUMPKICK before the sequence starts, as its loop runs only while that state
  // lasts.
  DoAttack(JumpKickData, UNITSTATE::JUMPKICK, kKick);
  // Each sequence keeps its own list of struck targets, so two running side by side could hit the
  // same enemy twice.
  if (IsRunning(jumpKickSequence_)) StopCoroutine(jumpKickSequence_);
  jumpKickSequence_ = StartCoroutine(JumpKickSequence());
}

// The next record of a chain while the last attack's window is open, else the first.
int PlayerCombat::ChainIndex(const std::vector<DamageObject>& chain, bool continuationQueued) const {
  // An attack begun at 10.0 with a duration of 0.5 and a reset time of 0.5 keeps the window open
  // until just before 11.0. A press in that time moves from record 0 to record 1; a later press,
  // or one after the last record, gives 0. lastAttack may come from the other chain or a weapon,
  // as the window does not check its kind.
  const bool windowOpen =
      lastAttack && platform::Time::time() < lastAttackTime + lastAttack->duration + lastAttack->comboResetTime;
  if (windowOpen && !continuationQueued && attackNum < static_cast<int>(chain.size()) - 1) return attackNum + 1;
  return 0;
}

bool PlayerCombat::EnemyDownNearby() const {
  // Both roster hooks can be unset, in which case no enemy counts as down.
  if (!EnemyRoster::ActiveEnemies || !EnemyRoster::IsKnockedDownGrounded) return false;
  const platform::GameObject* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const platform::GameObject* enemy : EnemyRoster::ActiveEnemies()) {
    if (!enemy || !IsFacingTarget(enemy)) continue;
    const float distance = platform::math::Distance(enemy->transform().position(), transform().position());
    if (distance < GroundAttackDistance && distance < nearestDistance) {
      nearest = enemy;
      nearestDistance = distance;
    }
  }
  // Only the nearest enemy in front is asked whether it is down. With one standing at distance 1
  // and another lying at distance 2, the answer is false even if both are within reach.
  return nearest && EnemyRoster::IsKnockedDownGrounded(*nearest);
}

bool PlayerCombat::HasItemInRange() const {
  // The reference can outlive the item's usefulness: an item destroyed or switched off since it
  // was announced no longer counts.
  const platform::GameObject* item = itemInRange.get();
  return item && !item->destroyed() && item->activeInHierarchy();
}

void PlayerCombat::OnDirectionInputEvent(platform::Vector2 inputVector, bool) {
  // Purely vertical steering keeps the old facing. Only the stored direction changes here; the
  // body turns when an attack starts or UpdateDirection is called.
  if (!playerState || isDead || !InList(UnitState::kMovementStates) || inputVector.x == 0.0f) return;
  currentDirection = inputVector.x > 0.0f ? DIRECTION::Right : DIRECTION::Left;
}

// --- attacking ----------------------------------------------------------------------------------

void PlayerCombat::DoAttack(DamageObject& record, UNITSTATE next, const std::string& input) {
  // A record without a trigger name plays no animation (the controller has no parameter 0).
  if (unitAnimator && record.AnimTriggerHash() != 0) unitAnimator->SetAnimatorTrigger(record.AnimTriggerHash());
  SetState(next);
  // The inflictor is set before the record is copied, so that the copy handed to targets names
  // this fighter.
  record.inflictor.Set(&gameObject());
  lastAttack = record;
  lastAttackTime = platform::Time::time();
  lastAttackInput = input;
  // The direction is frozen for CheckForHit, so steering after the start does not move the hit box
  // to the other side.
  lastAttackDirection = currentDirection;
  TurnToDir(currentDirection);
  // A grounded attack stops the fighter, while one in the air keeps its momentum.
  if (isGrounded) SetVelocity(Vector3(0.0f));
  if (next != UNITSTATE::JUMPKICK) {
    // One attack, one end: a stale timer from the attack before must not cut this one short.
    CancelInvoke("Ready");
    Invoke("Ready", record.duration);
  }
}

void PlayerCombat::Ready() {
  if (!playerState || isDead) return;
  // When combos depend on hitting, a miss drops the queued follow-up. Moving the last attack back
  // to time zero also makes the chain window lapse, once the clock is past that attack's duration
  // and reset time, so the next press starts at record 0.
  if (comboContinueOnHit && !targetHit) {
    continuePunchCombo = false;
    continueKickCombo = false;
    lastAttackTime = 0.0f;
  }
  if (continuePunchCombo) {
    ContinueChain(PunchCombo, UNITSTATE::PUNCH, kPunch);
  } else if (continueKickCombo) {
    ContinueChain(KickCombo, UNITSTATE::KICK, kKick);
  } else {
    SetState(UNITSTATE::IDLE);
  }
}

void PlayerCombat::ContinueChain(std::vector<DamageObject>& chain, UNITSTATE next, const std::string& input) {
  // The flags are cleared before the next attack begins, so a press during that attack can queue
  // another one.
  continuePunchCombo = false;
  continueKickCombo = false;
  // The index wraps around: in a chain of three it goes 0, 1, 2 and back to 0.
  attackNum = attackNum + 1 < static_cast<int>(chain.size()) ? attackNum + 1 : 0;
  // The empty test must come first, since index 0 does not exist in an empty chain. A kick without
  // a trigger also ends the chain here, although KickOnGround would start one.
  if (chain.empty() || chain[attackNum].animTrigger.empty()) {
    SetState(UNITSTATE::IDLE);
    return;
  }
  DoAttack(chain[attackNum], next, input);
}

// Lists each struck object once, together with its damage receiver. The receiver is null for
// objects that cannot take damage, so callers must check it.
std::vector<std::pair<platform::GameObject*, IDamagable<DamageObject>*>> PlayerCombat::TargetsInBox(
    const DamageObject& attack, DIRECTION facing) const {
  std::vector<std::pair<platform::GameObject*, IDamagable<DamageObject>*>> targets;
  const Vector3 centre = transform().position() + attack.GetColliderPosition(facing);
  for (platform::Collider* collider :
       platform::Physics::OverlapBox(centre, attack.GetBoxHitSize(), platform::math::Identity(), HitLayerMask)) {
    platform::GameObject* object = &collider->gameObject();
    // A unit with several colliders is still one target.
    const bool listed =
        std::any_of(targets.begin(), targets.end(), [object](const auto& t) { return t.first == object; });
    if (!listed) targets.emplace_back(object, object->GetComponent<IDamagable<DamageObject>>());
  }
  return targets;
}

void PlayerCombat::CheckForHit() {
  if (!lastAttack) return;
  const DamageObject attack = *lastAttack;  // a hit may start something that replaces lastAttack
  bool struck = false;
  for (const auto& [object, receiver] : TargetsInBox(attack, lastAttackDirection)) {
    if (!receiver) continue;
    receiver->Hit(attack, lastAttackDirection);
    struck = true;
  }
  // Ready reads this result when it decides whether a combo may go on.
  targetHit = struck;
  if (!struck) ResetCombo();
  // A missed swing ends here. A swing that lands reports to the weapon once, however many targets
  // it struck, and then counts towards the combo like other attacks.
  if (lastAttackInput == kWeaponAttack) {
    if (!struck) return;
    if (currentWeapon) currentWeapon->OnHitSomething();
  }
  if (struck) {
    UpdateCombo();
    // Energy is added once per hit check: striking two enemies with an attack of 10 damage passes
    // on 10, not 20.
    UpdateEnergySystem(attack.damage);
  }
}

// A jump kick tests its box every frame instead of at a single hit frame, starting after a short
// delay and ending when the state changes or lastAttack is gone. The list limits it to one hit per
// target, and its weak references stay valid to compare if a target is destroyed meanwhile.
platform::Coroutine PlayerCombat::JumpKickSequence() {
  if (unitAnimator) unitAnimator->JumpKickActive(true);
  std::vector<platform::WeakRef<platform::GameObject>> alreadyHit;
  co_await platform::WaitForSeconds{kJumpKickStartDelay};
  while (state() == UNITSTATE::JUMPKICK && lastAttack) {
    // Works on a copy, because a hit may replace lastAttack while the loop is still using it.
    const DamageObject attack = *lastAttack;
    for (const auto& [object, receiver] : TargetsInBox(attack, currentDirection)) {
      const bool hitBefore = std::any_of(alreadyHit.begin(), alreadyHit.end(),
                                         [target = object](const auto& ref) { return ref.get() == target; });
      if (hitBefore) continue;
      alreadyHit.emplace_back(object);
      if (!receiver) continue;
      receiver->Hit(attack, lastAttackDirection);
      ShakeCamera(kHitShake);
    }
    co_await platform::NextFrame{};
  }
}

// --- facing, motion and counters ----------------------------------------------------------------

void PlayerCombat::UpdateDirection(DIRECTION dir) {
  currentDirection = dir;
  TurnToDir(dir);
}

void PlayerCombat::TurnToDir(DIRECTION dir) {
  // Looking along world forward times the facing; a facing never set leaves the body as it is.
  if (dir != DIRECTION::Right && dir != DIRECTION::Left) return;
  // Right is yaw 0, which looks along world +z. This agrees with Init, which reads a negative
  // forward z as Left.
  const float yaw = dir == DIRECTION::Right ? 0.0f : 180.0f;
  transform().SetRotation(platform::math::Euler(Vector3(0.0f, yaw, 0.0f)));
}

bool PlayerCombat::IsFacingTarget(const platform::GameObject* target) const {
  if (!target) return false;
  const float targetX = target->transform().position().x;
  const float ownX = transform().position().x;
  // Facing is judged on x alone, so a target at exactly the same x is never in front, whichever
  // way the fighter looks.
  return (targetX < ownX && currentDirection == DIRECTION::Left) ||
         (targetX > ownX && currentDirection == DIRECTION::Right);
}

void PlayerCombat::SetVelocity(const Vector3& velocity) {
  fixedVelocity = velocity;
  updateVelocity = true;
}

void PlayerCombat::ShakeCamera(float intensity) {
  if (CameraEffects* camera = cameraEffects.get()) camera->Shake(intensity);
}

void PlayerCombat::UpdateCombo() { comboSystem->UpdateCombo(); }

void PlayerCombat::ResetCombo() { comboSystem->ResetCombo(); }

void PlayerCombat::UpdateEnergySystem(int damage) {
  if (energySystem) energySystem->AddEnergy(damage);
}

// --- weapons and items --------------------------------------------------------------------------

void PlayerCombat::EquipWeapon(const Weapon& weapon) {
  // The fighter holds his own copy of the weapon. The hand model is cleared first, so a weapon
  // without a hand prefab is equipped with no model instead of one carried over from the source.
  currentWeapon = weapon;
  currentWeapon->damageObject.Init();
  currentWeapon->playerHandModel = nullptr;
  if (!currentWeapon->playerHandPrefab) return;
  platform::GameObject* bone = weaponBone.get();
  if (!bone) {
    platform::Log::Warning("PlayerCombat: no weaponBone on " + gameObject().name() +
                           "; the weapon is held at the body");
    bone = &gameObject();
  }
  platform::Transform& hand = bone->transform();
  currentWeapon->playerHandModel =
      scene().Instantiate(*currentWeapon->playerHandPrefab, hand.position(), hand.rotation(), &hand);
}

void PlayerCombat::UseCurrentWeapon() {
  if (!currentWeapon) return;
  Weapon& weapon = *currentWeapon;
  SetState(UNITSTATE::USEWEAPON);
  TurnToDir(currentDirection);
  SetVelocity(Vector3(0.0f));

  // This label is how CheckForHit recognises a weapon swing.
  lastAttackInput = kWeaponAttack;
  lastAttackTime = platform::Time::time();
  weapon.damageObject.inflictor.Set(&gameObject());
  lastAttack = weapon.damageObject;
  lastAttackDirection = currentDirection;

  const DamageObject& attack = weapon.damageObject;
  if (unitAnimator && !attack.animTrigger.empty()) unitAnimator->SetAnimatorTrigger(attack.AnimTriggerHash());
  PlaySFX(weapon.useSound);
  CancelInvoke("Ready");
  Invoke("Ready", attack.duration);

  // A weapon that wears with use is charged now, even if the swing misses, and its count is tested
  // afterwards. Removal waits for the attack's duration, so CheckForHit can still find the weapon
  // during the swing.
  if (weapon.degenerateType == DEGENERATETYPE::DEGENERATEONUSE) {
    weapon.useWeapon();
    if (weapon.timesToUse == 0) StartCoroutine(DestroyWeaponAfter(attack.duration));
  } else if (weapon.timesToUse == 1) {
    // The attack started with one use left is its last, hit or miss.
    StartCoroutine(DestroyWeaponAfter(attack.duration));
  }
}

platform::Coroutine PlayerCombat::DestroyWeaponAfter(float delay) {
  co_await platform::WaitForSeconds{delay};
  // The weapon may already have been removed during the wait.
  if (!currentWeapon) co_return;
  Weapon& weapon = *currentWeapon;
  if (weapon.degenerateType == DEGENERATETYPE::DEGENERATEONUSE) PlaySFX(weapon.breakSound);
  // Removal waits for the end of the frame, so the debris still finds the hand model.
  if (platform::GameObject* model = weapon.playerHandModel.get()) scene().Destroy(model);
  weapon.BreakWeapon();
  if (platform::GameObject* holder = weapon.weaponParent.get()) scene().Destroy(holder);
  // The reset comes last because weapon refers to the object inside currentWeapon.
  currentWeapon.reset();
}

void PlayerCombat::ItemInRange(platform::GameObject* item) { itemInRange = item; }

void PlayerCombat::ItemOutOfRange(platform::GameObject* item) {
  // Only the remembered item can clear the slot. If the fighter enters B's range and then leaves
  // A's, B stays available.
  if (item && itemInRange.get() == item) itemInRange = nullptr;
}

void PlayerCombat::InteractWithItem() {
  if (!HasItemInRange()) return;
  if (unitAnimator) unitAnimator->Pickup();
  SetState(UNITSTATE::PICKUPITEM);
  SetVelocity(Vector3(0.0f));
  CancelInvoke("Ready");
  // Two timers run from here: one ends the pickup state, the other performs the grab. Clearing the
  // old Ready timer first keeps an earlier attack from ending the pickup too soon.
  Invoke("Ready", kPickupDuration);
  Invoke("PickupItem", kPickupGrabTime);
}

void PlayerCombat::PickupItem() {
  // The item is looked up again at the moment of the grab, so one that has gone out of range by
  // then is not picked up.
  if (platform::GameObject* item = itemInRange.get()) item->SendMessage("OnPickup", &gameObject());
}

// --- helpers ------------------------------------------------------------------------------------

UNITSTATE PlayerCombat::state() const { return playerState ? playerState->currentState() : UNITSTATE::IDLE; }

// Without a state component the change is silently dropped.
void PlayerCombat::SetState(UNITSTATE next) {
  if (playerState) playerState->SetState(next);
}

bool PlayerCombat::InList(const std::vector<UNITSTATE>& states) const {
  return std::find(states.begin(), states.end(), state()) != states.end();
}

void PlayerCombat::PlaySFX(const std::string& name) const {
  if (!name.empty()) GlobalAudioPlayer::PlaySFX(name);
}

}  // namespace game
