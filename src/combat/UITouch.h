#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/PointerHandlers.h"

namespace game {

class InputManager;

// A tap-and-hold button: a press sends the tap action at once and, once held for holdTime,
// the hold action too; releasing ends whichever began.
class UITouch : public platform::Component, public platform::IPointerDownHandler, public platform::IPointerUpHandler {
 public:
  std::string tapActionDown;
  std::string tapActionUp;
  std::string holdActionDown;
  std::string holdActionUp;
  float holdTime = 0.5f;
  float currentHoldTime = 0.0f;
  bool isPointerDown = false;
  bool isHolding = false;
  platform::WeakRef<InputManager> inputmanager;

  void Deserialize(platform::FieldReader& fields) override;
  void Awake() override;
  void Update() override;

  void OnPointerDown(const platform::PointerEventData& event) override;
  void OnPointerUp(const platform::PointerEventData& event) override;
  void ResetTouch();

 private:
  void Send(const std::string& action, bool pressed);
  InputManager* authoredInputManager_ = nullptr;
};

}  // namespace game
