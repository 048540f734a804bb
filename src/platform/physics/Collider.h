#pragma once
#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/WorldShape.h"

namespace platform {

class Rigidbody;

// A volume that follows its object's position, rotation and scale. Solid colliders stop bodies;
// triggers report OnTriggerEnter/OnTriggerExit instead, when a body's collider (or a body's
// trigger) touches them — see PhysicsWorld. Only active, enabled colliders are known to the
// physics world and to the queries.
class Collider : public Component {
 public:
  Vector3 center{0.0f};  // in the object's local space
  bool isTrigger = false;

  // World axis-aligned box around the volume, as it stands now.
  Bounds bounds() const { return worldShape().bounds(); }
  // The volume in world space, as it stands now. Worked out again only once a transform from
  // this one up, or a field of the collider, has changed: queries read it many times a frame.
  WorldShape worldShape() const;
  // The body this collider moves with: the first Rigidbody on this object or a parent, if it
  // is active and enabled.
  Rigidbody* attachedRigidbody() const;

  void Deserialize(FieldReader& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The fields that size and place the volume on its object.
  using ShapeKey = std::array<float, 7>;
  virtual ShapeKey shapeKey() const = 0;
  virtual WorldShape ComputeWorldShape() const = 0;

 private:
  friend class PhysicsWorld;
  int slot_ = -1;                      // place in the physics world while registered
  mutable std::uint64_t shapeAt_ = 0;  // Transform::Now() when shape_ was worked out; 0: never
  mutable ShapeKey shapeKey_{};
  mutable WorldShape shape_;
};

}  // namespace platform
