#pragma once
#include "platform/Component.h"

namespace game {

// Switches its object off a fixed time after each activation, which hands a pooled effect
// back to its pool. The delay is the subclass's authored field.
class HideAfterDelay : public platform::Component {
 public:
  HideAfterDelay();

  void OnEnable() override;
  void OnDisable() override;
  void HideMe();

 protected:
  virtual float Delay() const = 0;
};

}  // namespace game
