#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

enum class ForceMode {
  Force,           // newtons, over the next step
  Acceleration,    // metres per second squared, over the next step, whatever the mass
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

// A body moved by the physics step: gravity, its velocity, push-out from static colliders
// and, with contactLayers, from other bodies. Whatever sets the velocity between steps is applied by the next step.
// Colliders on this object and its children belong to the body.
class Rigidbody final : public Component {
 public:
  Vector3 velocity{0.0f};
  Vector3 angularVelocity{0.0f};  // radians per second about each world axis
  float mass = 1.0f;
  bool useGravity = true;
  // Moved only by whoever sets its transform; other bodies treat it as a wall.
  bool isKinematic = false;
  // Angular velocity then leaves the rotation alone (units turn by code, never by tumbling).
  bool freezeRotation = false;
  // Layers of the other bodies that this one stands apart from. A pair pushes only when each
  // names the other's layer, so a unit that leaves the layer (a corpse) stops pushing.
  int contactLayers = 0;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  Vector3 position() const;

  void Deserialize(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // Integrates pending forces into the velocity; called once per step.
  void ApplyPendingForces(float dt);
  void ClearPendingForces();

  Vector3 pendingAcceleration_{0.0f};
  Vector3 pendingVelocityChange_{0.0f};
  Vector3 contactShift_{0.0f};     // how far the contact pass of the current step moved it
  Vector3 contactPosition_{0.0f};  // where the contact pass has moved it so far, while contactHeld_
  bool contactHeld_ = false;
  // What stands still around it, as slots of its physics world in registration order: good while
  // nothing still has been placed or removed since (the world's stillVersion_) and what is asked
  // stays inside the region. Kept here, not in a table of the world: a crowd asks several times
  // a step for each body.
  struct StillNearby {
    std::uint64_t version = 0;  // 0: never gathered
    Vector3 regionMin{0.0f};
    Vector3 regionMax{0.0f};
    std::vector<int> slots;
  };
  mutable StillNearby stillNearby_;
  bool moved_ = false;  // the step has moved it since its colliders were last placed
};

}  // namespace platform
