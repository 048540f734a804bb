#pragma once
#include <memory>

#include "combat/DIRECTION.h"
#include "combat/DamageObject.h"
#include "platform/Component.h"

namespace platform {
class Prefab;
}

namespace game {

// A shot in flight along the stage. Hurts the first enemies it passes through; everything not
// tagged "Enemy" lets it pass.
class Projectile : public platform::Component {
 public:
  float speed = 10.0f;
  DIRECTION direction{0};  // set by whoever fires it, before its first frame
  bool destroyOnHit = false;
  std::shared_ptr<const platform::Prefab> EffectOnSpawn;
  DamageObject damage;

  void Deserialize(platform::FieldReader& fields) override;
  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace game
