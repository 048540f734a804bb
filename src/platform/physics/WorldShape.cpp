/*
 * Builds boxes and capsules in world space, measures their axis-aligned bounds, and converts
 * points and directions to and from a box's frame.
 */
#include "platform/physics/WorldShape.h"

namespace platform {

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  // The matrix columns are the box's axes; normalizing first keeps them unit length, which
  // LocalDirection and bounds rely on.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  s.axes = {m[0], m[1], m[2]};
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

Bounds WorldShape::bounds() const {
  if (kind == Kind::Capsule) {
    return Bounds::FromMinMax(glm::min(p0, p1) - Vector3(radius), glm::max(p0, p1) + Vector3(radius));
  }
  Bounds b;
  b.center = center;
  // Each axis adds its reach along x, y and z. A box with half sizes 1 turned 45 degrees about z
  // reaches 0.707 + 0.707 = 1.414 along x.
  for (int i = 0; i < 3; ++i) b.extents += glm::abs(axes[i]) * halfExtents[i];
  return b;
}

void WorldShape::Translate(const Vector3& delta) {
  // All three points move whatever the kind, so a capsule's centre stays midway between its ends.
  center += delta;
  p0 += delta;
  p1 += delta;
}

Vector3 WorldShape::ToLocal(const Vector3& world) const { return LocalDirection(world - center); }

Vector3 WorldShape::ToWorld(const Vector3& local) const { return center + WorldDirection(local); }

Vector3 WorldShape::LocalDirection(const Vector3& world) const {
  return Vector3(glm::dot(world, axes[0]), glm::dot(world, axes[1]), glm::dot(world, axes[2]));
}

Vector3 WorldShape::WorldDirection(const Vector3& local) const {
  return axes[0] * local.x + axes[1] * local.y + axes[2] * local.z;
}

}  // namespace platform
