/*
 * On each fixed step, puts player and enemy units that have left the bound stage's street back
 * inside it.
 */
#include "enemies/StreetLimits.h"

#include "enemies/Stage.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "progress/Constants.h"

namespace game {

void StreetLimits::Unbind(const Stage* stage) {
  // A stage disabled after another was bound must not clear the newer binding.
  if (stage_ == stage) stage_ = nullptr;
}

void StreetLimits::FixedStep(float) {
  if (!stage_) return;
  for (const char* tag : {Constants::PlayerTag, Constants::EnemyTag}) {
    for (platform::GameObject* unit : scene_->FindGameObjectsWithTag(tag)) KeepInside(*unit);
  }
}

void StreetLimits::KeepInside(platform::GameObject& unit) const {
  const auto* capsule = unit.GetComponent<platform::CapsuleCollider>();
  platform::Transform& t = unit.transform();
  const platform::Vector3 at = t.position();
  const platform::Vector3 inside = stage_->InsideStreet(at, capsule ? capsule->radius : 0.0f);
  if (inside == at) return;
  t.SetPosition(inside);
  // Stopped at the wall: whatever still carries the body outwards would push it out again.
  if (auto* body = unit.GetComponent<platform::Rigidbody>()) {
    // The correction points inwards, so a negative product means outward speed: moved from x 12 to
    // 10 at velocity 3, -2 * 3 is -6 and x stops. Inward speed is kept.
    if ((inside.x - at.x) * body->velocity.x < 0.0f) body->velocity.x = 0.0f;
    if ((inside.z - at.z) * body->velocity.z < 0.0f) body->velocity.z = 0.0f;
  }
}

}  // namespace game
