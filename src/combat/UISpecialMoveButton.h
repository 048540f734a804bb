#pragma once
#include "combat/UIButton.h"
#include "platform/GameObject.h"

namespace platform {
class Selectable;
}

namespace game {

// The on-screen special-move button: greys its control out when pressed and brings it back on
// any answer from the fighter, the end of the move or the empty answer of an unpaid press.
class UISpecialMoveButton : public UIButton {
 public:
  platform::WeakRef<platform::Selectable> specialMoveButton;

  UISpecialMoveButton();
  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;

  void OnPointerDown(const platform::PointerEventData& event) override;
  void OnButtonCallback(const CallbackResponse* callbackResponse);

 private:
  void SetInteractable(bool interactable);

  platform::Selectable* authoredButton_ = nullptr;
};

}  // namespace game
