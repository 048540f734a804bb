#pragma once
#include <cstdint>

#include "combat/DamageObject.h"
#include "combat/IDamagable.h"
#include "platform/Component.h"

namespace game {

// A practice target for the training ground: takes every blow, never falls, and reports the
// damage it took. A pause of `resetAfter` seconds without a hit starts a new tally, so each
// combo is read on its own.
class TrainingDummy : public platform::Component, public IDamagable<DamageObject> {
 public:
  float resetAfter = 2.0f;

  std::int32_t hits = 0;         // blows in the current tally
  std::int32_t damageTaken = 0;  // damage in the current tally
  std::int32_t lastDamage = 0;
  std::int32_t totalHits = 0;  // since the dummy was set up
  std::int32_t totalDamage = 0;
  float lastHitTime = 0.0f;

  void Deserialize(platform::FieldReader& fields) override;
  void Hit(const DamageObject& damageObject, DIRECTION damageDirection) override;
};

}  // namespace game
