#pragma once
#include "combat/DIRECTION.h"

namespace game {

// Whatever an attack can hurt. `damageDirection` is the attacker's facing at the blow.
// Attackers find it among a collider's components: GetComponent<IDamagable<DamageObject>>().
template <typename T>
class IDamagable {
 public:
  virtual ~IDamagable() = default;
  virtual void Hit(const T& damageObject, DIRECTION damageDirection) = 0;
};

}  // namespace game
