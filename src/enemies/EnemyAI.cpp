#include "enemies/EnemyAI.h"

#include "combat/UnitAnimator.h"
#include "enemies/DifficultyTuning.h"
#include "enemies/EnemyManager.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"

namespace game {

void EnemyAI::Update() {
  if (!target || !enableAI) {
    Ready();
    return;
  }
  UpdateRange();
  if (IsDead()) return;
  if (InList(ActiveAIStates, EnemyState()) && TargetSpotted()) {
    UpdateAI();
  } else {
    LookOutForTarget();
  }
}

void EnemyAI::UpdateAI() {
  platform::GameObject* t = target.get();
  if (!t) return;
  LookAtTarget(t->transform());

  if (Range() == RANGE::ATTACKRANGE && !CliffSpotted()) {
    // Bodies do not pass through each other, so one pressed level with its target (against a
    // wall, or shoved there) steps back to where its blows can land instead of swinging at air.
    if (TooCloseToStrike() && StepBack()) return;
    if (platform::Time::time() - LastAttackTime() > AttackInterval()) {
      Attack();
    } else {
      Ready();
    }
    return;
  }

  if (Range() == RANGE::ATTACKRANGE) {
    // At the edge of a cliff an engaged enemy holds; the others keep their distance.
    switch (enemyTactic) {
      case ENEMYTACTIC::ENGAGE: break;
      case ENEMYTACTIC::KEEPCLOSEDISTANCE: WalkTo(closeRangeDistance, 0.0f); break;
      case ENEMYTACTIC::KEEPMEDIUMDISTANCE: WalkTo(midRangeDistance, RangeMarging); break;
      case ENEMYTACTIC::KEEPFARDISTANCE: WalkTo(farRangeDistance, RangeMarging); break;
      case ENEMYTACTIC::STANDSTILL: Ready(); break;
    }
    return;
  }

  switch (enemyTactic) {
    case ENEMYTACTIC::ENGAGE: WalkTo(attackRangeDistance, 0.0f); break;
    case ENEMYTACTIC::KEEPCLOSEDISTANCE: WalkTo(closeRangeDistance, RangeMarging); break;
    case ENEMYTACTIC::KEEPMEDIUMDISTANCE: WalkTo(midRangeDistance, RangeMarging); break;
    case ENEMYTACTIC::KEEPFARDISTANCE: WalkTo(farRangeDistance, RangeMarging); break;
    case ENEMYTACTIC::STANDSTILL: Ready(); break;
  }
}

void EnemyAI::Death() {
  if (IsDead()) return;
  StopSequences();
  enableAI = false;
  MarkDead();
  if (unitAnimator) unitAnimator->Dead(true);
  Move(platform::Vector3(0.0f), 0.0f);
  EnemyManager::RemoveEnemyFromList(&gameObject());
  gameObject().SetLayer(platform::Layers::Default);
  if (EnemyState() == UNITSTATE::KNOCKDOWNGROUNDED) {
    StartCoroutine(GroundHit());
  } else if (unitAnimator) {
    unitAnimator->Death();
  }
  PlaySound("EnemyDeath");
  LieDead();
  DropLoot();
  DestroyUnit();
}

void EnemyAI::DropLoot() {
  if (!difficulty || !difficulty->healthDrop || !(difficulty->healthDropChance > 0.0f)) return;
  if (platform::Random::Range(0.0f, 1.0f) > difficulty->healthDropChance) return;
  const platform::Vector3 p = transform().position();
  scene().Instantiate(*difficulty->healthDrop, platform::Vector3(p.x, 0.0f, p.z), platform::math::Identity());
}

void EnemyAI::DestroyUnit() { OnUnitDestroy.Raise(&gameObject()); }

void EnemyAI::ResetAI() {
  enableAI = true;
  Revive();
  gameObject().SetLayer(platform::Layers::Enemy);
  // Death took it off the list; back on it, the player's ground attacks and the tactics see it.
  EnemyManager::AddEnemyToList(&gameObject());
  if (unitAnimator) {
    // A reused enemy must not come back with the corpse's pose and flags.
    if (unitAnimator->animator) unitAnimator->animator->Rebind();
    unitAnimator->EnableRenders();
  }
}

}  // namespace game
