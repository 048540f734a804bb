#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A box of `size` around `center`, turned and scaled with its object.
class BoxCollider final : public Collider {
 public:
  Vector3 size{1.0f};

  void Deserialize(FieldReader& fields) override;

 protected:
  ShapeKey shapeKey() const override { return {center.x, center.y, center.z, size.x, size.y, size.z, 0.0f}; }
  WorldShape ComputeWorldShape() const override;
};

}  // namespace platform
