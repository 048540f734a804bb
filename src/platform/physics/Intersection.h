#pragma once
#include "platform/Math.h"
#include "platform/physics/WorldShape.h"

namespace platform::intersection {

struct ClosestPoints {
  Vector3 onA{0.0f};
  Vector3 onB{0.0f};
  float distanceSquared = 0.0f;
};

struct RayHit {
  float distance = 0.0f;
  Vector3 normal{0.0f};
};

ClosestPoints SegmentSegment(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1);
// Nearest points of a segment and a solid box; distance 0 when the segment enters the box.
ClosestPoints SegmentBox(const Vector3& a0, const Vector3& a1, const WorldShape& box);

// Shapes that only touch overlap.
bool Overlap(const WorldShape& a, const WorldShape& b);
// The shortest move of `moving` out of `fixed`: `normal` points away from `fixed`. False when
// they do not interpenetrate.
bool Penetration(const WorldShape& moving, const WorldShape& fixed, Vector3& normal, float& depth);
// First surface along a unit direction within maxDistance. A ray that starts inside a shape
// does not hit that shape, so a probe from inside a unit never reports the unit itself.
bool Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance, RayHit& hit);

}  // namespace platform::intersection
