/*
 * Compares boxes axis by axis with no tolerance: centres 3 apart with half sizes 1 and 2 still
 * intersect, and a negative extent contains no point.
 */
#include "platform/physics/Bounds.h"

namespace platform {

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 d = glm::abs(center - other.center);
  const Vector3 reach = extents + other.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

}  // namespace platform
