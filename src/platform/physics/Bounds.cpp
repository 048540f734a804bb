#include "platform/physics/Bounds.h"

namespace platform {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
  Bounds b;
  b.center = (min + max) * 0.5f;
  b.extents = (max - min) * 0.5f;
  return b;
}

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

void Bounds::Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

void Bounds::Expand(float amount) { extents += Vector3(amount); }

}  // namespace platform
