#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A ball around `center`; a stretched object scales the radius by its largest axis.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  WorldShape worldShape() const override;
  void Deserialize(FieldReader& fields) override;
};

}  // namespace platform
