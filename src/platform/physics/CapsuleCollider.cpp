/*
 * Builds the capsule's core segment and radius in world space from the object's transform, and
 * loads its fields, turning down negative or NaN sizes.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/Transform.h"
#include "platform/resources/FieldReader.h"

namespace platform {

WorldShape CapsuleCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  const Vector3 s = glm::abs(t.lossyScale());
  const int along = static_cast<int>(direction);
  // The two axes across the capsule: for Y, index 1, these are 2 and 0.
  const float worldRadius = radius * std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
  const float worldHeight = height * s[along];
  // The height includes both round ends, so the radius comes off each half: height 2 and radius
  // 0.5 leave 0.5. A height below the diameter leaves 0, which makes a sphere.
  const float half = std::max(worldHeight * 0.5f - worldRadius, 0.0f);
  Vector3 axis(0.0f);
  axis[along] = 1.0f;
  axis = t.rotation() * axis;
  const Vector3 c = center == Vector3(0.0f) ? t.position() : t.TransformPoint(center);
  return WorldShape::Capsule(c - axis * half, c + axis * half, worldRadius);
}

void CapsuleCollider::Deserialize(FieldReader& fields) {
  Collider::Deserialize(fields);
  fields.Read("radius", radius);
  // Written as a negation so that NaN fails too.
  if (!(radius >= 0.0f)) fields.Fail("radius", "a capsule's radius cannot be negative");
  fields.Read("height", height);
  if (!(height >= 0.0f)) fields.Fail("height", "a capsule's height cannot be negative");
  // Written as an axis name, or as its index 0, 1, 2.
  if (fields.Has("direction") && fields.node().at("direction").is_number_integer()) {
    int index = 1;
    fields.Read("direction", index);
    if (index < 0 || index > 2) fields.Fail("direction", "expected 0, 1 or 2 (the X, Y or Z axis)");
    direction = static_cast<Direction>(index);
  } else {
    fields.ReadEnum("direction", direction, {{"X", Direction::X}, {"Y", Direction::Y}, {"Z", Direction::Z}});
  }
}

}  // namespace platform
