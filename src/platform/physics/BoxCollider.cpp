/*
 * Builds the world-space box from the object's transform and loads the size, turning down negative
 * values.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/Transform.h"
#include "platform/resources/FieldReader.h"

namespace platform {

WorldShape BoxCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  const Vector3 c = center == Vector3(0.0f) ? t.position() : t.TransformPoint(center);
  // The absolute scale keeps mirrored objects positive: size 2 at scale -3 gives a half extent of
  // 3.
  return WorldShape::Box(c, t.rotation(), size * glm::abs(t.lossyScale()) * 0.5f);
}

void BoxCollider::Deserialize(FieldReader& fields) {
  Collider::Deserialize(fields);
  fields.Read("size", size);
  if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) fields.Fail("size", "a box cannot have a negative size");
}

}  // namespace platform
