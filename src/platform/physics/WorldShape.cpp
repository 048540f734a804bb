/*
 * Builds the two kinds of world volume, each leaving the other kind's own fields at their
 * defaults.
 */
#include "platform/physics/WorldShape.h"

namespace platform {

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  // mat3_cast yields unit axes only from a unit quaternion, and ToLocal needs them.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  s.axes = {m[0], m[1], m[2]};
  // A negative half size would shrink bounds().
  s.halfExtents = glm::abs(halfExtents);
  return s;
}

WorldShape WorldShape::Capsule(const Vector3& p0, const Vector3& p1, float radius) {
  WorldShape s;
  s.kind = Kind::Capsule;
  s.p0 = p0;
  s.p1 = p1;
  s.center = (p0 + p1) * 0.5f;
  s.radius = radius;
  return s;
}

}  // namespace platform
