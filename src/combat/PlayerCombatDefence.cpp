// The defensive half of PlayerCombat: being hit, blocking, the stun, the knockdown sequence,
// the defend stance, death and the ground test.
#include "combat/EnemyRoster.h"
#include "combat/HealthSystem.h"
#include "combat/PlayerCombat.h"

#include "combat/KnockdownFlight.h"
#include "combat/LandingSlide.h"
#include "combat/Rumble.h"
#include "combat/StaminaSystem.h"
#include "combat/UnitAnimator.h"
#include "combat/UnitState.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using platform::Vector3;

// --- being hit ----------------------------------------------------------------------------------

bool PlayerCombat::CanBeHit() const {
  // The window is measured from the last hit that got through, because Block leaves LastHitTime
  // alone. With hitThreshold 0.2, a hit at 10.0 shuts out others until 10.2. KNOCKDOWN and STANDUP
  // are not in the default HitableStates, so a fighter on the floor can't be hit again.
  return playerState && platform::Time::time() >= LastHitTime + hitThreshold && InList(HitableStates);
}

void PlayerCombat::Hit(const DamageObject& record, DIRECTION direction) {
  if (!CanBeHit()) return;
  // Drops a Ready still pending from an earlier stun, which would otherwise end the new stun too
  // soon.
  CancelInvoke();

  const Vector3 hitPoint = record.GetColliderPosition(direction) + record.GetInflictorPosition();
  const bool facesAttacker = IsFacingTarget(record.inflictor.get());
  // A blocked hit returns before the damage, the knockdown count and the combo reset, so it costs
  // no health.
  if (state() == UNITSTATE::DEFEND && !record.DefenceOverride && (facesAttacker || blockAttacksFromBehind)) {
    Block(hitPoint);
    return;
  }

  if (unitAnimator) unitAnimator->Defend(false);
  const float now = platform::Time::time();
  // Must run before LastHitTime is overwritten. With a reset time of 2, hits at 10.0, 11.0 and
  // 12.5 count 1, 2, 3, while a gap of 2 seconds or more starts again at 1.
  hitKnockDownCount = now - LastHitTime < static_cast<float>(hitKnockDownResetTime) ? hitKnockDownCount + 1 : 1;
  LastHitTime = now;
  ResetCombo();

  if (unitAnimator) {
    unitAnimator->ShowHitEffect(hitPoint);
    unitAnimator->ShowBloodEffect(hitPoint);
  }
  ShakeCamera(kHitShake);
  Rumble::Pulse(Rumble::kHitTaken);

  if (healthSystem) {
    healthSystem->SubstractHealth(record.damage);
    if (healthSystem->CurrentHp == 0) return;  // the health system has called Death
  }
  if (isDead) return;

  // A stun needs all three conditions, so a hit in the air knocks the fighter down whatever the
  // count. So does a missing capsule, since IsGrounded is then false.
  if (hitKnockDownCount < knockdownHitCount && IsGrounded() && !record.knockDown) {
    Stun(record);
  } else {
    KnockDown(record);
  }
}

void PlayerCombat::Block(const Vector3& hitPoint) {
  if (unitAnimator) unitAnimator->ShowDefendEffect(hitPoint);
  PlaySFX(defenceHitSFX);
}

void PlayerCombat::Stun(const DamageObject& record) {
  if (unitAnimator) unitAnimator->Hit();
  SetVelocity(Vector3(0.0f));
  SetState(UNITSTATE::HIT);
  PlaySFX(record.hitSFX);
  PlaySFX(hitVoiceSFX);
  // Ready ends the stun; until then the state stays HIT unless another hit or Death cancels the
  // call.
  Invoke("Ready", hitRecoveryTime);
}

void PlayerCombat::KnockDown(const DamageObject& record) {
  hitKnockDownCount = 0;
  Rumble::Pulse(Rumble::kKnockdown);
  // Two sequences at once would both write the state and velocity, and the older could stand the
  // fighter up in mid-flight.
  if (IsRunning(knockDownSequence_)) StopCoroutine(knockDownSequence_);
  knockDownSequence_ = StartCoroutine(KnockDownSequence(record.inflictor));
  PlaySFX(record.hitSFX);
  PlaySFX(knockdownVoiceSFX);
}

// Takes the inflictor as a weak reference by value, because the sequence outlives the Hit call and
// the attacker may be destroyed meanwhile.
platform::Coroutine PlayerCombat::KnockDownSequence(platform::WeakRef<platform::GameObject> inflictor) {
  SetState(UNITSTATE::KNOCKDOWN);
  if (unitAnimator) unitAnimator->StopAllCoroutines();
  co_await platform::NextFixedUpdate{};

  const platform::GameObject* attacker = inflictor.get();
  // The fighter turns towards the attacker: one at x 5 against a fighter at x 3 gives Right. An
  // equal x or a vanished attacker gives Left.
  const DIRECTION dir =
      attacker && attacker->transform().position().x > transform().position().x ? DIRECTION::Right : DIRECTION::Left;
  currentDirection = dir;
  TurnToDir(dir);
  if (unitAnimator) unitAnimator->KnockDownUp();

  // Without a body or a capsule to test the ground with there is no flight to wait for.
  if (rb && GetComponent<platform::CapsuleCollider>()) {
    const KnockdownFlight flight{gameObject().name(), [this] { return IsGrounded(); },
                                 [this] { return rb->velocity.y; }, [this](const Vector3& v) { SetVelocity(v); },
                                 [this] {
                                   if (unitAnimator) unitAnimator->KnockDownDown();
                                 }};
    // The minus sign throws the body backwards, against the facing just set.
    co_await flight.Fly(Vector3(-DirectionSign(dir) * KnockbackForce, KnockdownUpForce, 0.0f));
  }

  if (unitAnimator) unitAnimator->KnockDownEnd();
  ShakeCamera(kLandingShake);
  if (unitAnimator) unitAnimator->ShowDustEffectLand();
  PlaySFX(dropSFX);
  if (rb) {
    const LandingSlide slide{LandingSlide::Clock::Frame, [this] { return rb->velocity; },
                             [this](const Vector3& v) { SetVelocity(v); }};
    co_await slide.Slide(scene().gravity().y);
  }

  co_await platform::WaitForSeconds{KnockdownTimeout};
  if (unitAnimator) unitAnimator->StandUp();
  SetState(UNITSTATE::STANDUP);
  co_await platform::WaitForSeconds{KnockdownStandUpTime};
  SetState(UNITSTATE::IDLE);
}

void PlayerCombat::Defend(bool defend) {
  if (!playerState || isDead || !InList(DefendStates)) return;
  // Without a stamina system the fighter counts as exhausted and cannot defend.
  const bool hasStamina = staminaSystem && staminaSystem->HasStamina();
  if (hasStamina) {
    if (unitAnimator) unitAnimator->Defend(defend);
    if (defend) {
      TurnToDir(currentDirection);
      SetVelocity(Vector3(0.0f));
      SetState(UNITSTATE::DEFEND);
      if (unitAnimator) unitAnimator->Run(false);
    } else if (state() == UNITSTATE::DEFEND) {
      SetState(UNITSTATE::IDLE);
    }
    return;
  }
  // Out of stamina, the guard drops even while the button is held. A crouching fighter stays
  // crouched and loses only the defend pose.
  if (state() == UNITSTATE::DEFEND) {
    SetState(UNITSTATE::IDLE);
    if (unitAnimator) unitAnimator->Defend(false);
  } else if (state() == UNITSTATE::CROUCH) {
    if (unitAnimator) unitAnimator->Defend(false);
  }
}

void PlayerCombat::Death() {
  if (isDead) return;
  // Set before the callbacks below, so a handler that calls Death again returns at once.
  isDead = true;
  // Ends a running knockdown, which would otherwise go on to set STANDUP and IDLE on a dead
  // fighter.
  StopAllCoroutines();
  if (unitAnimator) unitAnimator->StopAllCoroutines();
  CancelInvoke();
  SetVelocity(Vector3(0.0f));
  PlaySFX(deathVoiceSFX);
  if (unitAnimator) unitAnimator->Die();
  if (EnemyRoster::PlayerHasDied) EnemyRoster::PlayerHasDied();
  onPlayerHasDied.Raise();
}

bool PlayerCombat::IsGrounded() const {
  const auto* capsule = GetComponent<platform::CapsuleCollider>();
  if (!capsule) return false;
  const Vector3 origin = transform().position() + capsule->center;
  // Half the capsule's height plus the margin: with a half height of 0.9 the ray is 1.0 long and,
  // from a centred capsule, finds ground up to 0.1 below the feet.
  const float length = capsule->bounds().extents.y + kGroundRayMargin;
  // Trigger volumes are no floor to stand on.
  return platform::Physics::Raycast(origin, Vector3(0.0f, -1.0f, 0.0f), length,
                                    platform::Layers::Mask(EnvironmentLayer), nullptr,
                                    platform::QueryTriggerInteraction::Ignore);
}

}  // namespace game
