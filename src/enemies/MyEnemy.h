#pragma once
#include <cstdint>
#include <string>

#include "effects/ExplosionManagerGateway.h"
#include "platform/Component.h"

namespace game {

class DamageObject;
class EnemyAI;
class EnemyActions;
class EnemyScore;
class HealthSystem;

// The enemy record: gives a released enemy its level, which sets its hit points, its score and
// its displayed name. Enemy and Boss are its two kinds.
class MyEnemy : public platform::Component {
 public:
  HealthSystem* enemyHealthSystem = nullptr;
  EnemyActions* enemyActions = nullptr;
  EnemyAI* enemyAI = nullptr;
  EnemyScore* enemyScore = nullptr;

  void Awake() override { FindParts(); }

  // Called each time the object leaves its pool, before it is made active.
  virtual void Init(int enemyLevel, ExplosionManagerGateway explosionManagerGateway, const std::string& enemyName);
  virtual bool IsABoss() const { return false; }

  int32_t GetHpForLevel(int enemyLevel) const;
  int32_t GetScore() const;
  void Hit(const DamageObject& damageObject);
  void Stop();
  static void SetInitialHealthValues(HealthSystem* hs, int32_t maxHealth);

 protected:
  // The parts live on the same object; an inactive pooled object has not woken yet, so Init
  // looks them up too.
  void FindParts();
};

}  // namespace game
