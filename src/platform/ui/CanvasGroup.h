#pragma once
#include "platform/Component.h"

namespace platform {

// Fades and gates a whole subtree: alpha multiplies every graphic below, interactable false
// turns the selectables below off, blocksRaycasts false lets the pointer pass through.
class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Deserialize(FieldReader& fields) override;

  // The combined state of the groups on `object` and above it.
  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State Combined(const GameObject& object);
  // Applies the enabled groups of one object to the state inherited from above.
  static State Apply(const GameObject& object, State inherited);
};

}  // namespace platform
