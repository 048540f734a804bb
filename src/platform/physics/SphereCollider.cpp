/*
 * Turns a sphere's local centre and radius into a world shape, and reads its radius after the
 * fields shared by all colliders.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/Transform.h"
#include "platform/resources/FieldReader.h"

namespace platform {

WorldShape SphereCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  // A mirrored axis still counts by its size: scale (1, -3, 2) turns radius 0.5 into 1.5.
  const Vector3 s = glm::abs(t.lossyScale());
  const Vector3 c = center == Vector3(0.0f) ? t.position() : t.TransformPoint(center);
  return WorldShape::Sphere(c, radius * std::max({s.x, s.y, s.z}));
}

void SphereCollider::Deserialize(FieldReader& fields) {
  Collider::Deserialize(fields);
  fields.Read("radius", radius);
  if (!(radius >= 0.0f)) fields.Fail("radius", "a sphere's radius cannot be negative");
}

}  // namespace platform
