/*
 * Ties one enemy's components together at release: Init scales health and score to the level,
 * passes on the explosion gateway and the name, and routes emptied health to the AI's Death. Init
 * caches the sibling components; GetScore, Hit and Stop look up a part that is not cached yet, so
 * they do not depend on it having run.
 */
#include "enemies/MyEnemy.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "combat/HealthSystem.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyScore.h"
#include "platform/Log.h"
#include "platform/Math.h"

namespace game {

void MyEnemy::FindParts() {
  // Looks up only what is still null, so later releases reuse the pointers.
  if (!enemyHealthSystem) enemyHealthSystem = GetComponent<HealthSystem>();
  if (!enemyAI) enemyAI = GetComponent<EnemyAI>();
  if (!enemyActions) enemyActions = GetComponent<EnemyActions>();
  if (!enemyScore) enemyScore = GetComponent<EnemyScore>();
}

void MyEnemy::Init(int enemyLevel, ExplosionManagerGateway explosionManagerGateway, const std::string& enemyName) {
  FindParts();
  if (!enemyHealthSystem || !enemyActions || !enemyScore) {
    platform::Log::Error("MyEnemy on " + gameObject().name() +
                         " lacks a HealthSystem, an EnemyActions or an EnemyScore; the missing parts are skipped");
  }
  if (enemyHealthSystem) {
    enemyHealthSystem->Init(GetHpForLevel(enemyLevel));
    // Replaces the handler of an earlier release: one death per emptied health.
    EnemyAI* ai = enemyAI;
    enemyHealthSystem->onHealthEmpty = [ai] {
      if (ai) ai->Death();
    };
  }
  if (enemyActions) {
    enemyActions->Init(explosionManagerGateway);
    enemyActions->enemyName = enemyName;
  }
  if (enemyScore) enemyScore->Init(enemyLevel);
}

int32_t MyEnemy::GetHpForLevel(int enemyLevel) const {
  if (IsABoss()) {
    // Wide arithmetic: a runaway level must not wrap into negative hit points.
    const int64_t level = enemyLevel;
    // Level 3 gives 52. Level 1290 gives 2146689025, just under the int32 limit, and level 1291 is
    // capped.
    const int64_t hp = level * level * level + 25;
    return static_cast<int32_t>(std::min<int64_t>(hp, std::numeric_limits<int32_t>::max()));
  }
  const float level = static_cast<float>(enemyLevel);
  const float s = std::sin(level);
  // The sine makes growth uneven: level 1 gives 9, levels 2, 3 and 4 each give 11, and level 5
  // gives 13.
  return platform::math::RoundToInt((s + s) + 2.0f * level + 5.0f);
}

int32_t MyEnemy::GetScore() const {
  auto* score = enemyScore ? enemyScore : GetComponent<EnemyScore>();
  if (!score) return 0;
  // A rolled score of 6 counts as 30 for a boss.
  return IsABoss() ? score->Score() * 5 : score->Score();
}

void MyEnemy::Hit(const DamageObject& damageObject) {
  if (auto* actions = enemyActions ? enemyActions : GetComponent<EnemyActions>()) {
    actions->Hit(damageObject, DIRECTION::Left);
  }
}

void MyEnemy::Stop() {
  if (auto* ai = enemyAI ? enemyAI : GetComponent<EnemyAI>()) ai->enableAI = false;
}

void MyEnemy::SetInitialHealthValues(HealthSystem* hs, int32_t maxHealth) {
  if (!hs) return;
  hs->MaxHp = maxHealth;
  hs->CurrentHp = maxHealth;
}

}  // namespace game
