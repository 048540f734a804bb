#pragma once
#include "platform/Math.h"

namespace platform {

// An axis-aligned box in world space, kept as centre and half size.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  Bounds() = default;
  Bounds(const Vector3& middle, const Vector3& size) : center(middle), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& min, const Vector3& max);

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }

  // Points on the surface count as inside, and boxes that only touch intersect.
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // Grows every side by `amount`.
  void Expand(float amount);
};

}  // namespace platform
