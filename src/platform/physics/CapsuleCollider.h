#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A capsule around `center`: `height` from tip to tip along `direction`, never shorter than
// its diameter. Scale along the axis stretches the height; the larger of the other two scales
// the radius.
class CapsuleCollider final : public Collider {
 public:
  enum class Direction { X = 0, Y = 1, Z = 2 };

  float radius = 0.5f;
  float height = 2.0f;
  Direction direction = Direction::Y;

  void Deserialize(FieldReader& fields) override;

 protected:
  ShapeKey shapeKey() const override {
    return {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0.0f};
  }
  WorldShape ComputeWorldShape() const override;
};

}  // namespace platform
