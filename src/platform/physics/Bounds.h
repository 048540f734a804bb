#pragma once
#include "platform/Math.h"

namespace platform {

// An axis-aligned box in world space, kept as centre and half size.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  Bounds() = default;
  Bounds(const Vector3& middle, const Vector3& size) : center(middle), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds b;
    b.center = (min + max) * 0.5f;
    b.extents = (max - min) * 0.5f;
    return b;
  }

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }

  // Points on the surface count as inside, and boxes that only touch intersect.
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  // Here, not in the source: the physics step makes these a few million times a second.
  void Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }
  void Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
  }
  // Grows every side by `amount`.
  void Expand(float amount) { extents += Vector3(amount); }
};

}  // namespace platform
