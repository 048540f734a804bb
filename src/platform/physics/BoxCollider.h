#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A box of `size` around `center`, turned and scaled with its object.
class BoxCollider : public Collider {
 public:
  Vector3 size{1.0f};

  WorldShape worldShape() const override;
  void Deserialize(FieldReader& fields) override;
};

}  // namespace platform
