#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A ball around `center`; a stretched object scales the radius by its largest axis.
class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

  void Deserialize(FieldReader& fields) override;

 protected:
  ShapeKey shapeKey() const override { return {center.x, center.y, center.z, radius, 0.0f, 0.0f, 0.0f}; }
  WorldShape ComputeWorldShape() const override;
};

}  // namespace platform
