#pragma once
#include "effects/HideAfterDelay.h"

namespace game {

// Same job as SelfDestruct under the name older effect blueprints use.
class destroyMe : public HideAfterDelay {
 public:
  float deathtimer = 10.0f;

  void Deserialize(platform::FieldReader& fields) override;

 protected:
  float Delay() const override { return deathtimer; }
};

}  // namespace game
