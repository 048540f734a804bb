#pragma once
#include <array>

#include "platform/Math.h"
#include "platform/physics/Bounds.h"

namespace platform {

// A collider or query volume in world space. A sphere is a capsule whose two end points meet,
// so every test deals with two kinds only.
struct WorldShape {
  enum class Kind { Box, Capsule };

  Kind kind = Kind::Capsule;
  // Box: oriented box around `center`, unit `axes`, half sizes along them.
  Vector3 center{0.0f};
  std::array<Vector3, 3> axes{Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
  Vector3 halfExtents{0.0f};
  // Capsule: the segment between the centres of its end caps, and the radius.
  Vector3 p0{0.0f};
  Vector3 p1{0.0f};
  float radius = 0.0f;

  static WorldShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
  static WorldShape Capsule(const Vector3& p0, const Vector3& p1, float radius);
  static WorldShape Sphere(const Vector3& center, float radius) { return Capsule(center, center, radius); }

  // Inline: the physics step and the queries call these millions of times a second.
  Bounds bounds() const {
    if (kind == Kind::Capsule) {
      return Bounds::FromMinMax(glm::min(p0, p1) - Vector3(radius), glm::max(p0, p1) + Vector3(radius));
    }
    Bounds b;
    b.center = center;
    for (int i = 0; i < 3; ++i) b.extents += glm::abs(axes[i]) * halfExtents[i];
    return b;
  }
  void Translate(const Vector3& delta) {
    center += delta;
    p0 += delta;
    p1 += delta;
  }
  // Box only: a world point in the box's frame, and back.
  Vector3 ToLocal(const Vector3& world) const { return LocalDirection(world - center); }
  Vector3 ToWorld(const Vector3& local) const { return center + WorldDirection(local); }
  Vector3 LocalDirection(const Vector3& world) const {
    return Vector3(glm::dot(world, axes[0]), glm::dot(world, axes[1]), glm::dot(world, axes[2]));
  }
  Vector3 WorldDirection(const Vector3& local) const {
    return axes[0] * local.x + axes[1] * local.y + axes[2] * local.z;
  }
};

}  // namespace platform
