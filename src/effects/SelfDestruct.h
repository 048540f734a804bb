/*
 * Gives HideAfterDelay an authored delay, 4 by default; the object is switched off, not destroyed.
 */
#pragma once
#include "effects/HideAfterDelay.h"

namespace game {

class SelfDestruct : public HideAfterDelay {
 public:
  float selfdestruct_in = 4.0f;

  void Deserialize(platform::FieldReader& fields) override;

 protected:
  float Delay() const override { return selfdestruct_in; }
};

}  // namespace game
